#include "settings/filestore.h"

#include <QFile>
#include <QFileInfo>

// Setting a file aside needs nothing but a rename, the same on every system.

namespace {

// Enough names for the corrupt files of a lifetime; past that the file is left where it is.
constexpr int kMostSetAside = 1000;

[[nodiscard]] bool IsTaken(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// A directory without any write permission bit is write-protected, also for root, as the
// settings file's directory is: nothing is renamed in it.
[[nodiscard]] bool IsWriteProtected(const QString& directory) {
    // The mode's bits, not what the system would allow this user.
    const QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return (QFileInfo(directory).permissions() & anyWrite) == 0;
}

} // namespace

namespace FileStore {

QString SetAside(const QString& path) {
    if (IsWriteProtected(QFileInfo(path).absolutePath()))
        return {};
    for (int number = 1; number <= kMostSetAside; ++number) {
        const QString candidate = number == 1 ? path + QStringLiteral(".defekt")
                                              : path + QStringLiteral(".defekt-%1").arg(number);
        if (IsTaken(candidate))
            continue;
        // QFile::rename never replaces an existing file, so a name taken meanwhile is safe.
        return QFile::rename(path, candidate) ? candidate : QString();
    }
    return {};
}

} // namespace FileStore
