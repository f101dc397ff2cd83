#include "settings/inifile.h"

#include "core/integerrule.h"
#include "core/zeigworterror.h"
#include "settings/filestore.h"
#include "settings/inidocument.h"
#include "settings/parsedinicache.h"

#include <utility>

namespace {

[[noreturn]] void ThrowWriteError(const QString& path) {
    throw SettingsWriteError(QStringLiteral("In %1 kann nicht geschrieben werden").arg(path));
}

} // namespace

struct IniFile::Content {
    FileContent::Status status = FileContent::Status::Missing;
    IniDocument document;
    bool writable = false; // the write check of this object has passed
};

IniFile::IniFile(QString path)
    : IniFile(std::move(path), ParsedIniCache::Shared()) {}

IniFile::IniFile(QString path, ParsedIniCache& cache)
    : m_path(std::move(path))
    , m_cache(cache) {}

IniFile::~IniFile() {
    try {
        Close();
    } catch (...) {
        // A destructor has nobody to report to; Close() is the place where failures are seen.
    }
}

IniFile::Content& IniFile::Loaded() const {
    if (!m_content) {
        // Several accesses in a row (as at start) share one parse of an unchanged file.
        const std::shared_ptr<const ParsedIniCache::Parsed> parsed = m_cache.Load(m_path);
        m_content = std::make_unique<Content>();
        m_content->status = parsed->status;
        m_content->document = parsed->document;
    }
    return *m_content;
}

IniFile::Content& IniFile::Writable() {
    Content& content = Loaded();
    if (!content.writable) {
        // A file that exists but could not be read must not be replaced by what this object
        // alone would write into it.
        if (content.status == FileContent::Status::Unreadable || !FileStore::CanReplace(m_path))
            ThrowWriteError(m_path);
        content.writable = true;
    }
    return content;
}

QString IniFile::ReadString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    return Loaded().document.Value(section, key).value_or(defaultValue);
}

qint32 IniFile::ReadInteger(const QString& section, const QString& key, qint32 defaultValue) const {
    return ParseInteger(ReadString(section, key, QString())).value_or(defaultValue);
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::SectionExists(const QString& section) const {
    return Loaded().document.HasKeys(section);
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    Writable().document.SetValue(section, key, value);
    m_dirty = true;
}

void IniFile::WriteInteger(const QString& section, const QString& key, qint32 value) {
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::EraseSection(const QString& section) {
    if (Writable().document.EraseSection(section))
        m_dirty = true;
}

void IniFile::Close() {
    // Whatever happens, this object is done with the content: a failed write-out is reported
    // once, here, and not tried again by the destructor.
    const std::unique_ptr<Content> content = std::move(m_content);
    const bool dirty = std::exchange(m_dirty, false);
    if (!dirty)
        return;
    const bool replaced = FileStore::Replace(m_path, content->document.Serialize());
    m_cache.Forget(m_path);
    if (!replaced)
        ThrowWriteError(m_path);
}
