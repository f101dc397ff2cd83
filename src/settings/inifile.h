#pragma once

#include <QString>
#include <memory>

class ParsedIniCache;

// One access to the settings file (an INI file kept for years and edited by hand).
//
// Opening touches nothing on disk. Reads parse the file as it is on disk at the first read of
// this object; writes are collected and replace the whole file atomically on Close(), in the
// encoding and with the line ends the file already has. The first write of an object checks
// that the file can be written and throws SettingsWriteError ("In <path> kann nicht
// geschrieben werden") when it cannot.
class IniFile {
public:
    explicit IniFile(QString path);
    // Reads share the parses of that cache rather than the program's shared one.
    IniFile(QString path, ParsedIniCache& cache);
    ~IniFile(); // writes out what Close() did not, without throwing
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    [[nodiscard]] QString ReadString(const QString& section, const QString& key,
                                     const QString& defaultValue) const;
    [[nodiscard]] qint32 ReadInteger(const QString& section, const QString& key,
                                     qint32 defaultValue) const;
    [[nodiscard]] bool ReadBool(const QString& section, const QString& key,
                                bool defaultValue) const;
    [[nodiscard]] bool SectionExists(const QString& section) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, qint32 value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void EraseSection(const QString& section);

    // Writes out everything written through this object; throws SettingsWriteError on failure.
    void Close();

    [[nodiscard]] const QString& FileName() const { return m_path; }

private:
    struct Content;
    Content& Loaded() const;
    Content& Writable(); // Loaded(), after the write check of this object

    QString m_path;
    ParsedIniCache& m_cache;
    mutable std::unique_ptr<Content> m_content;
    bool m_dirty = false;
};
