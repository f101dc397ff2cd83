// Fuzzes the files of texts, both readers and the writer. Any bytes read as saved sentences give
// the lines a strict decoder finds (UTF-8, after a byte order mark, or else Windows-1252), each
// a non-empty line without control characters or blanks at its ends, and leave the file as it
// was. Read as the history, they give the lines of valid UTF-8 without control characters, or
// the file is set aside under the first free name with exactly its bytes. Whatever either
// reader gives, and any texts at all, write to a file both read back.
//
// Input layout (FuzzedDataProvider): flags, the number of texts to write, the texts (each ended
// by a backslash and one other character), then the file's bytes.
#include "settings/textlistfile.h"
#include "settings/windows1252.h"

#include "fuzzcheck.h"
#include "fuzzfiles.h"

#include <QString>
#include <QStringList>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using Status = TextListFile::ReadResult::Status;
using CodePoints = std::u32string;

const QString kFileName = QStringLiteral("Zeigwort-Verlauf.txt");
const QByteArray kByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");
const QByteArray kEarlierSetAside = QByteArrayLiteral("ein frueher beiseitegelegter Verlauf");

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF; no value otherwise.
[[nodiscard]] std::optional<CodePoints> DecodeUtf8(QByteArrayView bytes) {
    CodePoints result;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int length = 0;
        char32_t point = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            length = 1;
            point = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            point = lead & 0x1F;
            least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            point = lead & 0x0F;
            least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            point = lead & 0x07;
            least = 0x10000;
        } else {
            return std::nullopt;
        }
        if (i + length > bytes.size())
            return std::nullopt;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return std::nullopt;
        result += point;
        i += length;
    }
    return result;
}

[[nodiscard]] bool IsControl(char32_t point) {
    return point < 0x20 || (point >= 0x7F && point <= 0x9F);
}

// Not QString::fromUcs4, which takes a leading U+FEFF for a byte order mark and drops it.
[[nodiscard]] QString ToQString(const CodePoints& points) {
    QString text;
    for (const char32_t point : points) {
        if (QChar::requiresSurrogates(point)) {
            text += QChar(QChar::highSurrogate(point));
            text += QChar(QChar::lowSurrogate(point));
        } else {
            text += QChar(char16_t(point));
        }
    }
    return text;
}

// The history's lines: LF ends a line, a CR before it goes with it; no value when a line holds
// any other control character.
[[nodiscard]] std::optional<QStringList> HistoryOf(const CodePoints& points) {
    QStringList texts;
    CodePoints line;
    for (std::size_t i = 0; i <= points.size(); ++i) {
        if (i < points.size() && points[i] != U'\n') {
            line += points[i];
            continue;
        }
        if (!line.empty() && line.back() == U'\r')
            line.pop_back();
        for (const char32_t point : line) {
            if (IsControl(point))
                return std::nullopt;
        }
        if (!line.empty())
            texts << ToQString(line);
        line.clear();
    }
    return texts;
}

// The sentences' lines: CR LF, CR and LF each end a line; other control characters are blanks,
// blanks at the ends of a line go, and empty lines are dropped.
[[nodiscard]] QStringList SentencesOf(const CodePoints& points) {
    QStringList texts;
    CodePoints line;
    for (std::size_t i = 0; i <= points.size(); ++i) {
        const bool end = i == points.size() || points[i] == U'\n' || points[i] == U'\r';
        if (!end) {
            line += IsControl(points[i]) ? U' ' : points[i];
            continue;
        }
        if (i + 1 < points.size() && points[i] == U'\r' && points[i + 1] == U'\n')
            ++i;
        const auto first = line.find_first_not_of(U' ');
        if (first != CodePoints::npos)
            texts << ToQString(line.substr(first, line.find_last_not_of(U' ') - first + 1));
        line.clear();
    }
    return texts;
}

[[nodiscard]] bool HasControl(const QString& text) {
    for (const char32_t point : text.toUcs4()) {
        if (IsControl(point))
            return true;
    }
    return false;
}

// What the writer promises: valid UTF-8, each text a line ended by LF; a byte order mark only
// before a first text that begins with U+FEFF, which would otherwise be taken for one.
void CheckWritten(const QString& path, qsizetype texts) {
    const std::optional<QByteArray> bytes = FuzzFiles::ReadBytes(path);
    FUZZ_CHECK(bytes.has_value());
    FUZZ_CHECK(DecodeUtf8(*bytes).has_value());
    if (bytes->startsWith(kByteOrderMark))
        FUZZ_CHECK(bytes->sliced(kByteOrderMark.size()).startsWith(kByteOrderMark));
    FUZZ_CHECK(bytes->count('\n') == texts);
    FUZZ_CHECK(bytes->isEmpty() || bytes->endsWith('\n'));
}

// Texts either reader gave are written and read back as they are, by both readers.
void CheckRoundTrip(const QString& directory, const QStringList& texts) {
    FuzzFiles::Empty(directory);
    const QString path = directory + u'/' + kFileName;
    FUZZ_CHECK(TextListFile::Write(path, texts));
    CheckWritten(path, texts.size());
    const TextListFile::ReadResult history = TextListFile::ReadHistory(path);
    FUZZ_CHECK(history.status == Status::Read);
    FUZZ_CHECK(history.texts == texts);
    const TextListFile::ReadResult sentences = TextListFile::ReadSentences(path);
    FUZZ_CHECK(sentences.status == Status::Read);
    FUZZ_CHECK(FuzzFiles::Entries(directory) == QStringList{kFileName});
}

void CheckSentences(const QString& directory, const QByteArray& bytes) {
    FuzzFiles::Empty(directory);
    const QString path = directory + u'/' + kFileName;
    FUZZ_CHECK(FuzzFiles::WriteBytes(path, bytes));
    const TextListFile::ReadResult read = TextListFile::ReadSentences(path);
    // People write this file: it is read whatever it holds, and never touched.
    FUZZ_CHECK(read.status == Status::Read);
    FUZZ_CHECK(read.setAsideAs.isEmpty());
    FUZZ_CHECK(FuzzFiles::ReadBytes(path) == bytes);
    FUZZ_CHECK(FuzzFiles::Entries(directory) == QStringList{kFileName});
    for (const QString& text : read.texts) {
        FUZZ_CHECK(!text.isEmpty());
        FUZZ_CHECK(!HasControl(text));
        FUZZ_CHECK(!text.startsWith(u' ') && !text.endsWith(u' '));
    }

    if (bytes.startsWith(kByteOrderMark)) {
        // Whatever follows the mark is UTF-8; where it is valid, it reads as the same text
        // without the mark would.
        if (const auto points = DecodeUtf8(QByteArrayView(bytes).sliced(kByteOrderMark.size())))
            FUZZ_CHECK(read.texts == SentencesOf(*points));
    } else if (const auto points = DecodeUtf8(bytes)) {
        FUZZ_CHECK(read.texts == SentencesOf(*points));
    } else {
        // A file that is not UTF-8 was saved in the Windows code page: every byte a character.
        const QString decoded = Windows1252::Decode(bytes);
        FUZZ_CHECK(read.texts == SentencesOf(CodePoints(decoded.toStdU32String())));
    }
    CheckRoundTrip(directory, read.texts);
}

void CheckHistory(const QString& directory, const QByteArray& bytes, bool earlierSetAside) {
    FuzzFiles::Empty(directory);
    const QString path = directory + u'/' + kFileName;
    const QString firstAside = path + QStringLiteral(".defekt");
    QStringList expectedEntries = {kFileName};
    if (earlierSetAside) {
        FUZZ_CHECK(FuzzFiles::WriteBytes(firstAside, kEarlierSetAside));
        expectedEntries << kFileName + QStringLiteral(".defekt");
    }
    FUZZ_CHECK(FuzzFiles::WriteBytes(path, bytes));
    const TextListFile::ReadResult read = TextListFile::ReadHistory(path);

    QByteArrayView content(bytes);
    if (content.startsWith(kByteOrderMark))
        content = content.sliced(kByteOrderMark.size());
    const std::optional<CodePoints> points = DecodeUtf8(content);
    const std::optional<QStringList> expected = points ? HistoryOf(*points) : std::nullopt;
    if (expected) {
        FUZZ_CHECK(read.status == Status::Read);
        FUZZ_CHECK(read.setAsideAs.isEmpty());
        FUZZ_CHECK(read.texts == *expected);
        FUZZ_CHECK(FuzzFiles::ReadBytes(path) == bytes);
    } else {
        const QString aside = earlierSetAside ? path + QStringLiteral(".defekt-2") : firstAside;
        FUZZ_CHECK(read.status == Status::SetAside);
        FUZZ_CHECK(read.setAsideAs == aside);
        FUZZ_CHECK(read.texts.isEmpty());
        FUZZ_CHECK(FuzzFiles::ReadBytes(aside) == bytes);
        FUZZ_CHECK(!QFile::exists(path));
        expectedEntries.removeOne(kFileName);
        expectedEntries << aside.mid(directory.size() + 1);
    }
    if (earlierSetAside)
        FUZZ_CHECK(FuzzFiles::ReadBytes(firstAside) == kEarlierSetAside);
    FUZZ_CHECK(FuzzFiles::Entries(directory) == FuzzFiles::Sorted(expectedEntries));
    CheckRoundTrip(directory, read.texts);
}

// Any texts, control characters and all, are written so that the history reads them back, each
// one line: never a file it would set aside.
void CheckWrite(const QString& directory, const QStringList& texts) {
    FuzzFiles::Empty(directory);
    const QString path = directory + u'/' + kFileName;
    FUZZ_CHECK(TextListFile::Write(path, texts));
    QStringList kept;
    for (const QString& text : texts) {
        if (!text.isEmpty())
            kept << text;
    }
    CheckWritten(path, kept.size());
    const TextListFile::ReadResult read = TextListFile::ReadHistory(path);
    FUZZ_CHECK(read.status == Status::Read);
    FUZZ_CHECK(read.texts.size() == kept.size());
    for (qsizetype i = 0; i < kept.size(); ++i) {
        FUZZ_CHECK(!HasControl(read.texts[i]));
        if (!HasControl(kept[i]))
            FUZZ_CHECK(read.texts[i] == kept[i]);
    }
    FUZZ_CHECK(FuzzFiles::Entries(directory) == QStringList{kFileName});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    const auto flags = provider.ConsumeIntegral<std::uint8_t>();
    QStringList texts;
    for (int n = provider.ConsumeIntegralInRange(0, 6); n > 0; --n)
        texts << QString::fromStdString(provider.ConsumeRandomLengthString(256));
    const std::string rest = provider.ConsumeRemainingBytesAsString();
    const QByteArray bytes(rest.data(), qsizetype(rest.size()));

    const QString directory = FuzzFiles::WorkDirectory(QStringLiteral("textlist"));
    CheckWrite(directory, texts);
    CheckSentences(directory, bytes);
    CheckHistory(directory, bytes, (flags & 1) != 0);
    return 0;
}
