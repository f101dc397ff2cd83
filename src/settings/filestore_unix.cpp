#include "settings/filestore.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Enough for any chain of links a user sets up on purpose; more means a loop.
constexpr int kMaxLinkHops = 40;

// Closes a descriptor on every way out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1)
        : m_fd(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    void Reset(int fd) {
        Close();
        m_fd = fd;
    }
    [[nodiscard]] int Get() const { return m_fd; }
    [[nodiscard]] bool IsOpen() const { return m_fd >= 0; }
    bool Close() {
        if (m_fd < 0)
            return true;
        const int result = ::close(m_fd);
        m_fd = -1;
        return result == 0;
    }

private:
    int m_fd;
};

[[nodiscard]] QByteArray DirectoryOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

[[nodiscard]] QByteArray BaseNameOf(const QByteArray& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

[[nodiscard]] std::optional<QByteArray> ReadLink(const QByteArray& path) {
    QByteArray buffer(256, Qt::Uninitialized);
    for (;;) {
        const ssize_t length = ::readlink(path.constData(), buffer.data(), size_t(buffer.size()));
        if (length < 0)
            return std::nullopt;
        if (length < buffer.size()) {
            buffer.truncate(length);
            return buffer;
        }
        if (buffer.size() >= 65536)
            return std::nullopt;
        buffer.resize(buffer.size() * 2);
    }
}

// The path of the file that writing to `path` must replace: symbolic links followed to their
// final target, which need not exist yet. No value for a loop or an unusable path.
[[nodiscard]] std::optional<QByteArray> ResolveTarget(const QString& path) {
    QByteArray current = QFile::encodeName(path);
    if (current.isEmpty())
        return std::nullopt;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(current.constData(), &info) != 0)
            return errno == ENOENT ? std::optional<QByteArray>(current) : std::nullopt;
        if (!S_ISLNK(info.st_mode))
            return current;
        const auto target = ReadLink(current);
        if (!target || target->isEmpty())
            return std::nullopt;
        // Path components are left for the kernel to resolve: folding "dir/.." by hand would go
        // wrong when dir is itself a link.
        current = target->startsWith('/') ? *target : DirectoryOf(current) + '/' + *target;
    }
    return std::nullopt;
}

[[nodiscard]] FileStamp StampOf(const struct stat& info) {
    constexpr qint64 nsPerSecond = 1'000'000'000;
    FileStamp stamp;
    stamp.device = quint64(info.st_dev);
    stamp.inode = quint64(info.st_ino);
    stamp.size = qint64(info.st_size);
    stamp.modifiedNs = qint64(info.st_mtim.tv_sec) * nsPerSecond + info.st_mtim.tv_nsec;
    stamp.changedNs = qint64(info.st_ctim.tv_sec) * nsPerSecond + info.st_ctim.tv_nsec;
    return stamp;
}

[[nodiscard]] bool HasWriteBit(mode_t mode) {
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

[[nodiscard]] bool MayWrite(const QByteArray& path, int extraAccess = 0) {
    return ::faccessat(AT_FDCWD, path.constData(), W_OK | extraAccess, AT_EACCESS) == 0;
}

// The checks of CanReplace on a resolved target; `existing` receives the target's status when
// it exists.
[[nodiscard]] bool TargetIsReplaceable(const QByteArray& target,
                                       std::optional<struct stat>& existing) {
    existing.reset();
    struct stat info {};
    if (::stat(target.constData(), &info) == 0) {
        if (!S_ISREG(info.st_mode) || !HasWriteBit(info.st_mode) || !MayWrite(target))
            return false;
        existing = info;
    } else if (errno != ENOENT) {
        return false;
    }
    const QByteArray directory = DirectoryOf(target);
    struct stat directoryInfo {};
    return ::stat(directory.constData(), &directoryInfo) == 0 && S_ISDIR(directoryInfo.st_mode) &&
           HasWriteBit(directoryInfo.st_mode) && MayWrite(directory, X_OK);
}

[[nodiscard]] bool WriteAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// A file system that cannot flush at all (some network and FUSE file systems) must not make
// every save fail; a flush that fails on one that can is a failed save.
[[nodiscard]] bool SyncFile(int fd) {
    if (::fsync(fd) == 0)
        return true;
    return errno == EINVAL || errno == ENOTSUP || errno == EOPNOTSUPP || errno == ENOSYS;
}

// Owner first: changing it clears set-user-ID and set-group-ID bits, which the mode then restores.
// Either may be refused to an ordinary user; the file is then simply theirs, with the closest
// mode they may set.
void TakeOverOwnerAndMode(int fd, const struct stat& old) {
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, uid_t(-1), old.st_gid) != 0) {
            // keeps the caller's own owner and group
        }
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0 && ::fchmod(fd, old.st_mode & 0777) != 0) {
        // keeps the creation mode 0600: narrower, never wider than before
    }
}

// Makes the rename itself survive a power loss; a failure here cannot be undone any more and
// leaves a complete file either way.
void SyncDirectory(const QByteArray& directory) {
    const FileDescriptor fd(::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.IsOpen() && ::fsync(fd.Get()) != 0) {
        // nothing left to do about it
    }
}

// Temporary files are named ".<name>.<random letters and digits>.tmp" next to the file.
[[nodiscard]] QByteArray TemporaryPrefix(const QByteArray& baseName) {
    return '.' + baseName + '.';
}

constexpr QByteArrayView kTemporarySuffix(".tmp");

[[nodiscard]] bool IsTemporaryName(QByteArrayView name, const QByteArray& baseName) {
    const QByteArray prefix = TemporaryPrefix(baseName);
    if (name.size() <= prefix.size() + kTemporarySuffix.size() || !name.startsWith(prefix) ||
        !name.endsWith(kTemporarySuffix))
        return false;
    const QByteArrayView random =
        name.sliced(prefix.size(), name.size() - prefix.size() - kTemporarySuffix.size());
    for (const char c : random) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')))
            return false;
    }
    return true;
}

// Every writer holds an exclusive lock on its temporary file until the file has been renamed
// or removed. The kernel drops the locks of a process that dies, so a temporary file that can be
// locked was left behind by a writer that was killed (or lost its power) halfway through a save.
enum class TemporaryLock { Held, TakenByOther, Unsupported };

[[nodiscard]] TemporaryLock LockTemporary(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return TemporaryLock::Held;
    return errno == EWOULDBLOCK ? TemporaryLock::TakenByOther : TemporaryLock::Unsupported;
}

// Removes the temporary files of the file that their writers abandoned, so that they do not pile
// up save after save. Files of writers still at work are locked and stay; so does everything on
// a file system without locks, where nobody can tell.
void RemoveAbandonedTemporaries(const QByteArray& directory, const QByteArray& baseName) {
    const FileDescriptor directoryFd(
        ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directoryFd.IsOpen())
        return;
    const int listingFd = ::dup(directoryFd.Get());
    if (listingFd < 0)
        return;
    DIR* const listing = ::fdopendir(listingFd);
    if (!listing) {
        ::close(listingFd);
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        if (!IsTemporaryName(entry->d_name, baseName))
            continue;
        const FileDescriptor fd(
            ::openat(directoryFd.Get(), entry->d_name,
                     O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
        struct stat opened {};
        struct stat named {};
        // The name must still lead to the file that was locked: it is the name that is removed.
        if (fd.IsOpen() && ::fstat(fd.Get(), &opened) == 0 && S_ISREG(opened.st_mode) &&
            LockTemporary(fd.Get()) == TemporaryLock::Held &&
            ::fstatat(directoryFd.Get(), entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            ::unlinkat(directoryFd.Get(), entry->d_name, 0);
    }
    ::closedir(listing);
}

// Creates a new temporary file for the target, locked as RemoveAbandonedTemporaries expects.
[[nodiscard]] bool CreateTemporary(const QByteArray& directory, const QByteArray& baseName,
                                   mode_t mode, QByteArray& name, FileDescriptor& fd) {
    const QByteArray prefix = directory + '/' + TemporaryPrefix(baseName);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = prefix + QByteArray::number(QRandomGenerator::global()->generate(), 36) +
               kTemporarySuffix.toByteArray();
        fd.Reset(::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        if (!fd.IsOpen()) {
            if (errno != EEXIST)
                return false;
            continue;
        }
        // Between creating and locking, another save may have taken the new file for an
        // abandoned one: it then holds the lock or has removed the file already.
        struct stat info {};
        const TemporaryLock lock = LockTemporary(fd.Get());
        if (lock != TemporaryLock::TakenByOther && ::fstat(fd.Get(), &info) == 0 &&
            info.st_nlink > 0)
            return true;
        fd.Reset(-1);
    }
    return false;
}

} // namespace

namespace FileStore {

FileContent Read(const QString& path) {
    FileContent content;
    // O_NONBLOCK: a named pipe in place of the file must not make the program wait for a writer.
    const FileDescriptor fd(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.IsOpen()) {
        content.status = (errno == ENOENT || errno == ENOTDIR) ? FileContent::Status::Missing
                                                               : FileContent::Status::Unreadable;
        return content;
    }
    content.status = FileContent::Status::Unreadable;
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxFileSize)
        return content;

    QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    qsizetype used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (bytes.size() > kMaxFileSize)
                return content;
            bytes.resize(bytes.size() * 2);
        }
        const ssize_t got = ::read(fd.Get(), bytes.data() + used, size_t(bytes.size() - used));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return content;
        }
        if (got == 0)
            break;
        used += got;
    }
    if (used > kMaxFileSize)
        return content;
    bytes.truncate(used);
    content.status = FileContent::Status::Read;
    content.bytes = std::move(bytes);
    // What was read is the file as it stood at the stamp only if reading did not race a writer.
    struct stat after {};
    if (::fstat(fd.Get(), &after) == 0 && StampOf(after) == StampOf(info))
        content.stamp = StampOf(info);
    return content;
}

std::optional<FileStamp> Stamp(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return StampOf(info);
}

bool CanReplace(const QString& path) {
    const auto target = ResolveTarget(path);
    std::optional<struct stat> existing;
    return target && TargetIsReplaceable(*target, existing);
}

bool Replace(const QString& path, const QByteArray& bytes) {
    const auto target = ResolveTarget(path);
    std::optional<struct stat> existing;
    if (!target || !TargetIsReplaceable(*target, existing))
        return false;

    const QByteArray directory = DirectoryOf(*target);
    const QByteArray baseName = BaseNameOf(*target);
    RemoveAbandonedTemporaries(directory, baseName);

    QByteArray temporary;
    FileDescriptor fd;
    // A new file gets 0666 less the umask, as any program's new file would.
    if (!CreateTemporary(directory, baseName, existing ? 0600 : 0666, temporary, fd))
        return false;
    // The lock belongs to the open file, which this second descriptor keeps open until the
    // temporary name is gone; closing the first one is where a late write error shows.
    const FileDescriptor lockHolder(::dup(fd.Get()));

    if (existing)
        TakeOverOwnerAndMode(fd.Get(), *existing);
    const bool written = WriteAll(fd.Get(), bytes) && SyncFile(fd.Get());
    if (!fd.Close() || !written || ::rename(temporary.constData(), target->constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    SyncDirectory(directory);
    return true;
}

} // namespace FileStore
