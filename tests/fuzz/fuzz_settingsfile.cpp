// Fuzzes the settings file: any bytes read as a file and written back untouched give the same
// bytes; a value written reads back as written and leaves every other value as it was; the
// file object reads and writes what the document does.
//
// Input layout (FuzzedDataProvider): section, key, value, a second section and a second key,
// each ended by a backslash and one other character, then the file's bytes.
#include "core/integerrule.h"
#include "settings/filestore.h"
#include "settings/inidocument.h"
#include "settings/inifile.h"
#include "settings/windows1252.h"

#include "fuzzcheck.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

[[nodiscard]] bool IsIniBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

[[nodiscard]] QString Trimmed(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && IsIniBlank(text[start]))
        ++start;
    while (end > start && IsIniBlank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

[[nodiscard]] bool HasLineBreakOrNul(const QString& text) {
    return text.contains(QChar(u'\r')) || text.contains(QChar(u'\n')) ||
           text.contains(QChar(u'\0'));
}

// Names the program could use: a section name cannot hold "]", a key name cannot hold "=" nor
// start like a section line or a comment.
[[nodiscard]] bool IsUsableSection(const QString& name) {
    return !HasLineBreakOrNul(name) && !name.contains(QChar(u']'));
}

[[nodiscard]] bool IsUsableKey(const QString& name) {
    const QString key = Trimmed(name);
    return !key.isEmpty() && !HasLineBreakOrNul(key) && !key.contains(QChar(u'=')) &&
           !key.startsWith(QChar(u'[')) && !key.startsWith(QChar(u';')) &&
           !key.startsWith(QChar(u'#'));
}

// A value that reads back unchanged: reading removes blanks around it and one pair of quotes.
[[nodiscard]] bool ReadsBackUnchanged(const QString& value) {
    if (HasLineBreakOrNul(value) || Trimmed(value) != value)
        return false;
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return false;
    return value.size() <= IniDocument::kMaxValueLength;
}

[[nodiscard]] bool SameName(const QString& a, const QString& b) {
    return Trimmed(a).toCaseFolded() == Trimmed(b).toCaseFolded();
}

[[nodiscard]] qsizetype CharacterCount(const QString& text) {
    return text.toUcs4().size();
}

[[nodiscard]] IniDocument Reparsed(const IniDocument& document) {
    const QByteArray bytes = document.Serialize();
    IniDocument again = IniDocument::Parse(bytes);
    // Whatever was written is itself a file that reads and writes back unchanged.
    FUZZ_CHECK(again.Serialize() == bytes);
    return again;
}

// libFuzzer can end a run without running destructors, so scripts/fuzz names the directory to
// work in and removes it afterwards; without one, a temporary directory is made.
[[nodiscard]] const QString& FilePath() {
    static const QString path = [] {
        const QByteArray named = qgetenv("ZEIGWORT_FUZZ_WORKDIR");
        if (!named.isEmpty())
            return QDir(QFile::decodeName(named)).filePath(QStringLiteral("Zeigwort.ini"));
        static const QTemporaryDir made;
        return QDir(made.path()).filePath(QStringLiteral("Zeigwort.ini"));
    }();
    return path;
}

[[nodiscard]] bool WriteFile(const QString& path, const QByteArray& bytes) {
    return FileStore::Replace(path, bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    const auto next = [&provider] {
        return QString::fromStdString(provider.ConsumeRandomLengthString(4096));
    };
    const QString section = next();
    const QString key = next();
    const QString value = next();
    const QString otherSection = next();
    const QString otherKey = next();
    const std::string rest = provider.ConsumeRemainingBytesAsString();
    const QByteArray bytes(rest.data(), qsizetype(rest.size()));

    // Every byte has a character in the code page and back.
    const QString decoded = Windows1252::Decode(bytes);
    FUZZ_CHECK(decoded.size() == bytes.size());
    FUZZ_CHECK(Windows1252::CanEncode(decoded));
    QByteArray encoded;
    Windows1252::AppendEncoded(decoded, encoded);
    FUZZ_CHECK(encoded == bytes);

    const IniDocument document = IniDocument::Parse(bytes);
    FUZZ_CHECK(document.Serialize() == bytes);

    const std::optional<QString> found = document.Value(section, key);
    const std::optional<QString> other = document.Value(otherSection, otherKey);
    if (found) {
        FUZZ_CHECK(!found->contains(QChar(u'\0')));
        FUZZ_CHECK(CharacterCount(*found) <= IniDocument::kMaxValueLength);
        FUZZ_CHECK(document.HasKeys(section));
    }

    // The file object reads what the document holds.
    const QString& path = FilePath();
    FUZZ_CHECK(WriteFile(path, bytes));
    {
        const IniFile file(path);
        const QString fallback = QStringLiteral("\u2205");
        FUZZ_CHECK(file.ReadString(section, key, fallback) == found.value_or(fallback));
        FUZZ_CHECK(file.SectionExists(section) == document.HasKeys(section));
        FUZZ_CHECK(file.ReadInteger(section, key, 53) ==
                   ParseInteger(found.value_or(QString())).value_or(53));
    }

    // Writing one value.
    IniDocument written = document;
    written.SetValue(section, key, value);
    const IniDocument afterWrite = Reparsed(written);
    const bool usable = IsUsableSection(section) && IsUsableKey(key);
    if (usable) {
        FUZZ_CHECK(afterWrite.HasKeys(section));
        if (ReadsBackUnchanged(value))
            FUZZ_CHECK(afterWrite.Value(section, key) == value);
        if (!SameName(section, otherSection) || !SameName(key, otherKey))
            FUZZ_CHECK(afterWrite.Value(otherSection, otherKey) == other);
    }
    {
        IniFile file(path);
        file.WriteString(section, key, value);
        file.Close();
        const FileContent content = FileStore::Read(path);
        FUZZ_CHECK(content.status == FileContent::Status::Read);
        FUZZ_CHECK(content.bytes == written.Serialize());
    }

    // Erasing one section.
    IniDocument erased = document;
    const bool hadSection = erased.EraseSection(otherSection);
    const IniDocument afterErase = Reparsed(erased);
    if (hadSection && IsUsableSection(otherSection)) {
        FUZZ_CHECK(!afterErase.HasKeys(otherSection));
        if (!SameName(section, otherSection))
            FUZZ_CHECK(afterErase.Value(section, key) == found);
    }
    return 0;
}
