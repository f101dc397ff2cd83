#pragma once

#include "settings/filestore.h"
#include "settings/inidocument.h"

#include <QHash>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

// Parsed settings files, shared between the accesses to a file while it stays unchanged. Each
// access still looks at the file on disk: its stamp (file number, size, modification and change
// time) must be the one the parse was made from. A file changed less than a settling time
// (kSettledNs) before it was read is not shared: a second change within the file system's clock
// step could leave the stamp as it was.
class ParsedIniCache {
public:
    struct Parsed {
        FileContent::Status status = FileContent::Status::Missing;
        IniDocument document;
    };

    static constexpr qint64 kSettledNs = 1'000'000'000;

    explicit ParsedIniCache(qint64 settledNs = kSettledNs)
        : m_settledNs(settledNs) {}

    // The file as it is on disk now.
    [[nodiscard]] std::shared_ptr<const Parsed> Load(const QString& path);
    // The program has written (or tried to write) the file: the next Load reads it.
    void Forget(const QString& path);
    // How many times a file was read and parsed, rather than shared: what the sharing saves.
    [[nodiscard]] qint64 ParseCount() const { return m_parses.load(); }

    // The one the program's settings accesses share.
    [[nodiscard]] static ParsedIniCache& Shared();

private:
    struct Entry {
        FileStamp stamp;
        std::shared_ptr<const Parsed> parsed;
    };

    [[nodiscard]] bool Settled(const FileStamp& stamp) const;

    const qint64 m_settledNs;
    std::atomic<qint64> m_parses{0};
    std::mutex m_mutex;
    QHash<QString, Entry> m_entries;
};
