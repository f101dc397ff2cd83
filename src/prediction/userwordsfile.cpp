#include "prediction/userwords.h"

#include "settings/filestore.h"

#include <QFile>
#include <QFileInfo>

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
    constexpr QFile::Permissions anyWrite =
        QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
    return (QFileInfo(directory).permissions() & anyWrite) == 0;
}

// Moves a corrupt file out of the way under a name not yet taken; its new path, or an empty
// string when it cannot be moved.
[[nodiscard]] QString SetAside(const QString& path) {
    if (IsWriteProtected(QFileInfo(path).absolutePath()))
        return {};
    for (int number = 1; number <= kMostSetAside; ++number) {
        const QString candidate = number == 1 ? path + QStringLiteral(".defekt")
                                              : path + QStringLiteral(".defekt-%1").arg(number);
        if (IsTaken(candidate))
            continue;
        return QFile::rename(path, candidate) ? candidate : QString();
    }
    return {};
}

} // namespace

UserWordsFile UserWordsFile::Read(const QString& path) {
    UserWordsFile result;
    const FileContent content = FileStore::Read(path);
    switch (content.status) {
    case FileContent::Status::Missing:
        result.status = Status::Missing;
        return result;
    case FileContent::Status::Unreadable:
        result.status = Status::Unreadable;
        return result;
    case FileContent::Status::Read:
        break;
    }
    if (auto words = UserWords::Parse(content.bytes)) {
        result.status = Status::Read;
        result.words = std::move(*words);
        return result;
    }
    // Kept for whoever wants to look at it; the words start afresh.
    result.setAsideAs = SetAside(path);
    result.status = result.setAsideAs.isEmpty() ? Status::Unreadable : Status::SetAside;
    return result;
}

bool UserWordsFile::Write(const QString& path, const UserWords& words) {
    return FileStore::Replace(path, words.Serialize());
}
