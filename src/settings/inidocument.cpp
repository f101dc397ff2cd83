#include "settings/inidocument.h"

#include "settings/windows1252.h"

namespace {

constexpr QByteArrayView kUtf8ByteOrderMark("\xEF\xBB\xBF");

[[nodiscard]] bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

[[nodiscard]] QStringView TrimBlanksLeft(QStringView text) {
    qsizetype start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    return text.mid(start);
}

[[nodiscard]] QStringView TrimBlanks(QStringView text) {
    text = TrimBlanksLeft(text);
    qsizetype end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    return text.left(end);
}

[[nodiscard]] QString Fold(QStringView name) {
    return name.toString().toCaseFolded();
}

[[nodiscard]] std::optional<QStringView> SectionNameOf(QStringView line) {
    const QStringView text = TrimBlanksLeft(line);
    if (!text.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = text.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    return TrimBlanks(text.mid(1, close - 1));
}

[[nodiscard]] std::optional<QStringView> KeyNameOf(QStringView line) {
    const QStringView text = TrimBlanksLeft(line);
    if (text.isEmpty() || text[0] == u'[' || text[0] == u';' || text[0] == u'#')
        return std::nullopt;
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0)
        return std::nullopt;
    const QStringView key = TrimBlanks(text.left(equals));
    if (key.isEmpty())
        return std::nullopt;
    return key;
}

// Cuts to a number of characters, counting a surrogate pair as one and never splitting it.
[[nodiscard]] QStringView CutToCharacters(QStringView text, qsizetype characters) {
    qsizetype i = 0;
    for (qsizetype count = 0; i < text.size() && count < characters; ++count) {
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        i += pair ? 2 : 1;
    }
    return text.left(i);
}

[[nodiscard]] QString ValueOfKeyLine(const QString& line, qsizetype maxLength) {
    QStringView value = QStringView(line).mid(line.indexOf(u'=') + 1);
    // The Windows program reads values as C strings; a NUL in a hand-edited file ends it there.
    if (const qsizetype nul = value.indexOf(QChar(u'\0')); nul >= 0)
        value = value.left(nul);
    value = TrimBlanks(value);
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return CutToCharacters(value, maxLength).toString();
}

// What a name or value may hold when written: a NUL would end it for the Windows program and a
// line break would start a new line of the file.
[[nodiscard]] QString Storable(QStringView text) {
    if (const qsizetype nul = text.indexOf(QChar(u'\0')); nul >= 0)
        text = text.left(nul);
    QString result = text.toString();
    result.replace(QLatin1Char('\r'), QLatin1Char(' '));
    result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return result;
}

[[nodiscard]] bool HasNonAscii(QByteArrayView bytes) {
    for (const char b : bytes) {
        if (static_cast<unsigned char>(b) >= 0x80)
            return true;
    }
    return false;
}

// The text of a file (its byte order mark already removed) when the file counts as UTF-8: it is
// valid UTF-8 and either had a byte order mark or holds a non-ASCII character.
[[nodiscard]] std::optional<QString> Utf8TextOf(QByteArrayView bytes, bool byteOrderMark) {
    if (!byteOrderMark && !HasNonAscii(bytes))
        return std::nullopt;
    // Encoding the decoded text again gives the same bytes only for well-formed UTF-8 (no
    // overlong forms, no surrogates, nothing cut off), which is what a UTF-8 file needs to keep
    // its untouched lines byte for byte.
    QString utf8 = QString::fromUtf8(bytes);
    if (utf8.toUtf8() != bytes)
        return std::nullopt;
    return utf8;
}

} // namespace

IniDocument IniDocument::Parse(QByteArrayView bytes) {
    IniDocument document;
    if (bytes.startsWith(kUtf8ByteOrderMark)) {
        document.m_byteOrderMark = kUtf8ByteOrderMark.toByteArray();
        bytes = bytes.sliced(kUtf8ByteOrderMark.size());
    }

    QString text;
    if (auto utf8 = Utf8TextOf(bytes, !document.m_byteOrderMark.isEmpty())) {
        document.m_encoding = Encoding::Utf8;
        text = std::move(*utf8);
    } else {
        text = Windows1252::Decode(bytes);
    }

    bool lineEndSeen = false;
    const QChar* const data = text.constData();
    const qsizetype size = text.size();
    qsizetype start = 0;
    while (start < size) {
        qsizetype end = start;
        while (end < size && data[end] != u'\r' && data[end] != u'\n')
            ++end;
        Line line{text.mid(start, end - start), LineEnd::None};
        start = end;
        if (start < size) {
            if (data[start] == u'\r' && start + 1 < size && data[start + 1] == u'\n') {
                line.end = LineEnd::CrLf;
                start += 2;
            } else {
                line.end = data[start] == u'\r' ? LineEnd::Cr : LineEnd::Lf;
                ++start;
            }
            if (!lineEndSeen) {
                document.m_lineEnd = line.end;
                lineEndSeen = true;
            }
        }

        if (const auto name = SectionNameOf(line.text)) {
            document.m_sectionsByName[Fold(*name)].push_back(document.m_sections.size());
            Section section;
            section.header = std::move(line);
            document.m_sections.push_back(std::move(section));
        } else {
            document.AddLine(document.m_sections.back(), std::move(line));
        }
    }
    return document;
}

void IniDocument::AddLine(Section& section, Line line) {
    const qsizetype index = qsizetype(section.lines.size());
    // Keys before the first section line belong to no section and cannot be looked up.
    if (section.header) {
        if (const auto key = KeyNameOf(line.text)) {
            QString folded = Fold(*key);
            if (!section.keys.contains(folded))
                section.keys.insert(std::move(folded), index);
            section.lastKeyLine = index;
        }
    }
    section.lines.push_back(std::move(line));
}

const std::vector<std::size_t>* IniDocument::SectionsNamed(QStringView section) const {
    const auto found = m_sectionsByName.constFind(Fold(TrimBlanks(section)));
    return found == m_sectionsByName.cend() ? nullptr : &found.value();
}

std::optional<QString> IniDocument::Value(QStringView section, QStringView key) const {
    const auto* sections = SectionsNamed(section);
    if (!sections)
        return std::nullopt;
    const QString folded = Fold(TrimBlanks(key));
    for (const std::size_t index : *sections) {
        const Section& candidate = m_sections[index];
        const auto found = candidate.keys.constFind(folded);
        if (found != candidate.keys.cend())
            return ValueOfKeyLine(candidate.lines[std::size_t(*found)].text, kMaxValueLength);
    }
    return std::nullopt;
}

bool IniDocument::HasKeys(QStringView section) const {
    const auto* sections = SectionsNamed(section);
    if (!sections)
        return false;
    for (const std::size_t index : *sections) {
        if (!m_sections[index].keys.isEmpty())
            return true;
    }
    return false;
}

void IniDocument::UseEncodingFor(QStringView text) {
    // A character the code page lacks would be lost; UTF-8 holds every character, and the file
    // changes over as a whole so that it stays readable as one encoding.
    if (m_encoding == Encoding::Windows1252 && !Windows1252::CanEncode(text))
        m_encoding = Encoding::Utf8;
}

void IniDocument::SetValue(QStringView section, QStringView key, QStringView value) {
    const QString sectionName = Storable(TrimBlanks(section));
    const QString keyName = Storable(TrimBlanks(key));
    const QString storedValue = Storable(value);
    UseEncodingFor(sectionName);
    UseEncodingFor(keyName);
    UseEncodingFor(storedValue);

    const QString foldedKey = Fold(keyName);
    const QString foldedSection = Fold(sectionName);
    const auto sections = m_sectionsByName.find(foldedSection);
    if (sections != m_sectionsByName.end()) {
        for (const std::size_t index : sections.value()) {
            Section& candidate = m_sections[index];
            const auto found = candidate.keys.constFind(foldedKey);
            if (found == candidate.keys.cend())
                continue;
            // The key's spelling and the spacing around "=" of a hand-edited line stay.
            QString& text = candidate.lines[std::size_t(*found)].text;
            qsizetype valueStart = text.indexOf(u'=') + 1;
            while (valueStart < text.size() && IsBlank(text[valueStart]))
                ++valueStart;
            text = text.left(valueStart) + storedValue;
            return;
        }
        // After the section's last key rather than after its last line: comments and blank lines
        // at the end of a section usually introduce the next one.
        Section& first = m_sections[sections.value().front()];
        const qsizetype position = first.lastKeyLine + 1;
        first.lines.insert(first.lines.begin() + position,
                           Line{keyName + QLatin1Char('=') + storedValue, m_lineEnd});
        // Only lines without keys followed the insertion point, so no stored index moves.
        first.keys.insert(foldedKey, position);
        first.lastKeyLine = position;
        return;
    }

    Section added;
    added.header = Line{QLatin1Char('[') + sectionName + QLatin1Char(']'), m_lineEnd};
    added.lines.push_back(Line{keyName + QLatin1Char('=') + storedValue, m_lineEnd});
    added.keys.insert(foldedKey, 0);
    added.lastKeyLine = 0;
    m_sectionsByName[foldedSection].push_back(m_sections.size());
    m_sections.push_back(std::move(added));
}

bool IniDocument::EraseSection(QStringView section) {
    const auto sections = m_sectionsByName.find(Fold(TrimBlanks(section)));
    if (sections == m_sectionsByName.end())
        return false;
    for (const std::size_t index : sections.value()) {
        Section& erased = m_sections[index];
        erased.erased = true;
        erased.header.reset();
        erased.lines.clear();
        erased.keys.clear();
    }
    m_sectionsByName.erase(sections);
    return true;
}

QByteArray IniDocument::Serialize() const {
    QByteArray out = SerializeAs(m_encoding);
    // Windows-1252 bytes can happen to form valid UTF-8 once an edit has removed the bytes that
    // did not: the value "Ã¤" is the bytes C3 A4, which UTF-8 reads as "ä". Such a file would
    // read back as other characters; written as UTF-8 it reads back as written.
    if (m_encoding == Encoding::Windows1252 &&
        Utf8TextOf(QByteArrayView(out).sliced(m_byteOrderMark.size()), !m_byteOrderMark.isEmpty()))
        return SerializeAs(Encoding::Utf8);
    return out;
}

QByteArray IniDocument::SerializeAs(Encoding encoding) const {
    static constexpr QByteArrayView kLineEnds[] = {"", "\r\n", "\n", "\r"};
    const QByteArrayView fileLineEnd = kLineEnds[int(m_lineEnd)];

    QByteArray out = m_byteOrderMark;
    // Only the last line of a file may lack its line end; one that no longer is the last gets
    // the file's own.
    bool lineEndMissing = false;
    const auto append = [&](const Line& line) {
        if (lineEndMissing)
            out += fileLineEnd;
        if (encoding == Encoding::Utf8)
            out += line.text.toUtf8();
        else
            Windows1252::AppendEncoded(line.text, out);
        out += kLineEnds[int(line.end)];
        lineEndMissing = line.end == LineEnd::None;
    };
    for (const Section& section : m_sections) {
        if (section.erased)
            continue;
        if (section.header)
            append(*section.header);
        for (const Line& line : section.lines)
            append(line);
    }
    return out;
}
