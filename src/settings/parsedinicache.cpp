/*
 * Reuses a parse while the file's current stamp equals the stored one, and otherwise reads the
 * file again. The mutex guards the map alone: disk access and parsing run outside it, so two
 * threads may parse the same file at once.
 */
#include "settings/parsedinicache.h"

#include <algorithm>
#include <chrono>

bool ParsedIniCache::Settled(const FileStamp& stamp) const {
    // The later of both times counts: with the default second, a file changed 0.4 s ago is not
    // settled.
    const qint64 now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    // A time in the future (a clock set back, another machine's clock on a network file
    // system) counts as recent.
    return std::max(stamp.modifiedNs, stamp.changedNs) < now - m_settledNs;
}

std::shared_ptr<const ParsedIniCache::Parsed> ParsedIniCache::Load(const QString& path) {
    if (const std::optional<FileStamp> stamp = FileStore::Stamp(path)) {
        const std::lock_guard lock(m_mutex);
        const auto entry = m_entries.constFind(path);
        if (entry != m_entries.constEnd() && entry->stamp == *stamp)
            return entry->parsed;
    }
    FileContent file = FileStore::Read(path);
    ++m_parses;
    auto parsed = std::make_shared<Parsed>();
    parsed->status = file.status;
    if (file.status == FileContent::Status::Read)
        parsed->document = IniDocument::Parse(file.bytes);

    const std::lock_guard lock(m_mutex);
    // The stamp stored is the one that came with the bytes, not the one taken above, as the file
    // may have changed in between.
    if (file.status == FileContent::Status::Read && file.stamp && Settled(*file.stamp))
        m_entries.insert(path, Entry{*file.stamp, parsed});
    else
        m_entries.remove(path);
    return parsed;
}

void ParsedIniCache::Forget(const QString& path) {
    const std::lock_guard lock(m_mutex);
    m_entries.remove(path);
}

ParsedIniCache& ParsedIniCache::Shared() {
    static ParsedIniCache shared;
    return shared;
}
