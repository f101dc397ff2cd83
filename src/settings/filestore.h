#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What tells one state of a file from another without reading it: any write in place changes
// the change time (which nobody can set back), a replacement changes the file number.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0; // since the epoch
    qint64 changedNs = 0;  // since the epoch
    bool operator==(const FileStamp&) const = default;
};

// What reading the settings file found.
struct FileContent {
    enum class Status {
        Missing,    // no file (or no directory): every read takes its default
        Read,       // bytes holds the whole file
        Unreadable, // something is there but cannot be read whole: reads take their defaults,
                    // and writes must fail rather than replace what nobody could read
    };
    Status status = Status::Missing;
    QByteArray bytes;
    std::optional<FileStamp> stamp; // of the file read, where the system tells it
};

// The settings file on disk: reading it whole, and replacing it so that a crash or a power loss
// at any moment leaves either the old or the new file. A symbolic link is followed to the file it
// names, which is replaced while the link stays a link.
//
// A file or directory without any write permission bit counts as write-protected, also for
// root (as the read-only attribute does on Windows); otherwise the system's access check
// decides. Replacing needs both the file and its directory to be writable.
namespace FileStore {

// Larger files are not settings files; they are treated as unreadable instead of filling memory.
inline constexpr qint64 kMaxFileSize = qint64(64) * 1024 * 1024;

[[nodiscard]] FileContent Read(const QString& path);

// The stamp of the file a Read would read now; no value when there is none or the system does
// not tell.
[[nodiscard]] std::optional<FileStamp> Stamp(const QString& path);

// Whether Replace may be attempted: the file is a writable regular file or absent, and its
// directory is writable.
[[nodiscard]] bool CanReplace(const QString& path);

// Writes the bytes to a new file in the same directory, flushes it to the disk, gives it the
// permissions (and where allowed the owner) of the old file and renames it over the old one.
// On failure the old file is untouched, no temporary file is left, and false is returned.
// A temporary file that a killed save left behind is removed by the next save of the same file.
[[nodiscard]] bool Replace(const QString& path, const QByteArray& bytes);

// Moves a corrupt file out of the way for whoever wants to look at it, never deleting anything:
// to path + ".defekt", or the first of ".defekt-2", ".defekt-3", ... not yet taken. Its new
// path, or an empty string when it cannot be moved (its directory is write-protected, or every
// name is taken); the file then stays where it is.
[[nodiscard]] QString SetAside(const QString& path);

} // namespace FileStore
