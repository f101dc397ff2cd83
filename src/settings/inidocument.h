#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>
#include <vector>

// The lines of an INI file as they stand on disk, with the lookups and edits of the settings
// file rules. Lines that are not touched are written back exactly as they were read: same
// bytes, same line ends, comments and unparseable lines included.
//
// Names of sections and keys match without regard to case. A key's first occurrence wins, and
// sections of the same name read as one. Lines with no "=", lines starting with ";" or "#" and
// lines before the first section line are kept but hold no key.
class IniDocument {
public:
    enum class Encoding { Windows1252, Utf8 };

    // At most this many characters of a value are returned.
    static constexpr qsizetype kMaxValueLength = 2047;

    // An empty file: a new file is Windows-1252 with CRLF line ends, as the Windows program
    // writes it.
    IniDocument() = default;

    // Takes any bytes. The file is UTF-8 when it is valid UTF-8 and either starts with a byte
    // order mark or holds a non-ASCII character; otherwise Windows-1252, which decodes every byte.
    [[nodiscard]] static IniDocument Parse(QByteArrayView bytes);

    // The value of the key, white space around it and one pair of enclosing quotes removed,
    // cut at a NUL character and to kMaxValueLength characters; no value when it is absent.
    [[nodiscard]] std::optional<QString> Value(QStringView section, QStringView key) const;

    // Whether a section of that name holds at least one key.
    [[nodiscard]] bool HasKeys(QStringView section) const;

    // Replaces the value where the key stands, or adds the key after the last key of its section,
    // or adds the section at the end. The value is stored as given, except that it ends at a NUL
    // character and line breaks become blanks: a line break cannot be part of a value.
    void SetValue(QStringView section, QStringView key, QStringView value);

    // Removes every section of that name with all its lines; false when there was none.
    bool EraseSection(QStringView section);

    // The file's bytes: those read when nothing changed, and always bytes that Parse reads back
    // as this document (a Windows-1252 document whose bytes would pass for UTF-8 is written as
    // UTF-8).
    [[nodiscard]] QByteArray Serialize() const;
    [[nodiscard]] Encoding TextEncoding() const { return m_encoding; }

private:
    enum class LineEnd : quint8 { None, CrLf, Lf, Cr };

    struct Line {
        QString text;
        LineEnd end = LineEnd::None;
    };

    struct Section {
        std::optional<Line> header; // the lines before the first section line have none
        std::vector<Line> lines;
        QHash<QString, qsizetype> keys; // case-folded key name -> first line holding it
        qsizetype lastKeyLine = -1;
        bool erased = false;
    };

    [[nodiscard]] QByteArray SerializeAs(Encoding encoding) const;
    [[nodiscard]] const std::vector<std::size_t>* SectionsNamed(QStringView section) const;
    void AddLine(Section& section, Line line);
    void UseEncodingFor(QStringView text);

    QByteArray m_byteOrderMark;
    Encoding m_encoding = Encoding::Windows1252;
    LineEnd m_lineEnd = LineEnd::CrLf;
    std::vector<Section> m_sections{Section{}};
    QHash<QString, std::vector<std::size_t>> m_sectionsByName; // case-folded name -> sections
};
