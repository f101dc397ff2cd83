#include "settings/textlistfile.h"

#include "settings/filestore.h"
#include "settings/windows1252.h"
#include "text/takentext.h"

#include <QStringDecoder>

#include <optional>

namespace {

const QByteArray ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

[[nodiscard]] bool IsControl(QChar character) {
    return character.category() == QChar::Other_Control;
}

[[nodiscard]] QByteArrayView WithoutByteOrderMark(const QByteArray& bytes) {
    QByteArrayView view(bytes);
    if (view.startsWith(ByteOrderMark))
        view = view.sliced(ByteOrderMark.size());
    return view;
}

// The text of the bytes, with what is not UTF-8 as replacement characters. Only one byte order
// mark is skipped, by the caller: a U+FEFF after it is the beginning of the first text (Write
// puts a mark before such a text).
[[nodiscard]] QStringDecoder Utf8Decoder() {
    return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                    QStringDecoder::Flag::ConvertInitialBom);
}

// No value when the bytes are not valid UTF-8.
[[nodiscard]] std::optional<QString> DecodeUtf8(QByteArrayView bytes) {
    QStringDecoder decoder = Utf8Decoder();
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// A byte order mark says UTF-8 whatever follows; without one, bytes that are not UTF-8 come
// from an editor saving in the Windows code page.
[[nodiscard]] QString DecodeLenient(const QByteArray& bytes) {
    if (bytes.startsWith(ByteOrderMark))
        return Utf8Decoder().decode(WithoutByteOrderMark(bytes));
    if (auto text = DecodeUtf8(bytes))
        return *text;
    return Windows1252::Decode(bytes);
}

// A sentence goes into the output text, which holds no control characters: a tab inside a line
// becomes a blank. Any line end an editor may write ends a line.
[[nodiscard]] QStringList SentenceLines(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList sentences;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = OneLineText(line);
        if (!line.isEmpty())
            sentences << line;
    }
    return sentences;
}

// No value when a line holds a control character: this program never writes one.
[[nodiscard]] std::optional<QStringList> HistoryLines(const QString& text) {
    QStringList texts;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        for (QChar character : line) {
            if (IsControl(character))
                return std::nullopt;
        }
        if (!line.isEmpty())
            texts << line;
    }
    return texts;
}

// One text is one line, whatever it holds: a line break or other control character becomes a
// blank, so that the file always reads back.
[[nodiscard]] QString AsLine(const QString& text) {
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& character : line) {
        if (IsControl(character))
            character = QLatin1Char(' ');
    }
    return line;
}

// The file's bytes; none when it is missing or cannot be read, which `result` then says.
[[nodiscard]] std::optional<QByteArray> ReadWhole(const QString& path,
                                                  TextListFile::ReadResult& result) {
    FileContent content = FileStore::Read(path);
    switch (content.status) {
    case FileContent::Status::Missing:
        result.status = TextListFile::ReadResult::Status::Missing;
        return std::nullopt;
    case FileContent::Status::Unreadable:
        result.status = TextListFile::ReadResult::Status::Unreadable;
        return std::nullopt;
    case FileContent::Status::Read:
        break;
    }
    return std::move(content.bytes);
}

} // namespace

namespace TextListFile {

ReadResult ReadSentences(const QString& path) {
    ReadResult result;
    const std::optional<QByteArray> bytes = ReadWhole(path, result);
    if (!bytes)
        return result;
    result.status = ReadResult::Status::Read;
    result.texts = SentenceLines(DecodeLenient(*bytes));
    return result;
}

ReadResult ReadHistory(const QString& path) {
    ReadResult result;
    const std::optional<QByteArray> bytes = ReadWhole(path, result);
    if (!bytes)
        return result;
    if (const auto text = DecodeUtf8(WithoutByteOrderMark(*bytes))) {
        if (auto texts = HistoryLines(*text)) {
            result.status = ReadResult::Status::Read;
            result.texts = std::move(*texts);
            return result;
        }
    }
    // Kept for whoever wants to look at it; the history starts afresh.
    result.setAsideAs = FileStore::SetAside(path);
    result.status =
        result.setAsideAs.isEmpty() ? ReadResult::Status::Unreadable : ReadResult::Status::SetAside;
    return result;
}

bool Write(const QString& path, const QStringList& texts) {
    QByteArray bytes;
    for (const QString& text : texts) {
        if (text.isEmpty())
            continue;
        bytes += AsLine(text).toUtf8();
        bytes += '\n';
    }
    // A first text beginning with U+FEFF would be taken for a mark and lose it.
    if (bytes.startsWith(ByteOrderMark))
        bytes.prepend(ByteOrderMark);
    return FileStore::Replace(path, bytes);
}

} // namespace TextListFile
