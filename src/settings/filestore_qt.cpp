#include "settings/filestore.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

// The portable variant, for systems without POSIX calls: QSaveFile writes a temporary file
// next to the target, flushes it to the disk and renames it over the target on commit.

namespace {

constexpr int kMaxLinkHops = 40;

[[nodiscard]] std::optional<QString> ResolveTarget(const QString& path) {
    QFileInfo info(path);
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        if (!info.isSymLink())
            return info.absoluteFilePath();
        const QString target = info.symLinkTarget();
        if (target.isEmpty())
            return std::nullopt;
        info = QFileInfo(target);
    }
    return std::nullopt;
}

[[nodiscard]] bool TargetIsReplaceable(const QString& target) {
    const QFileInfo file(target);
    if (file.exists()) {
        constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                  QFileDevice::WriteGroup | QFileDevice::WriteOther;
        if (!file.isFile() || !(file.permissions() & anyWrite) || !file.isWritable())
            return false;
    }
    const QFileInfo directory(file.absolutePath());
    return directory.isDir() && directory.isWritable();
}

} // namespace

namespace FileStore {

// Without a file number and change time, a stamp could miss a change: none is given.
std::optional<FileStamp> Stamp(const QString&) {
    return std::nullopt;
}

FileContent Read(const QString& path) {
    FileContent content;
    const QFileInfo info(path);
    if (!info.exists())
        return content;
    content.status = FileContent::Status::Unreadable;
    if (!info.isFile() || info.size() > kMaxFileSize)
        return content;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return content;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxFileSize)
        return content;
    content.status = FileContent::Status::Read;
    content.bytes = std::move(bytes);
    return content;
}

bool CanReplace(const QString& path) {
    const auto target = ResolveTarget(path);
    return target && TargetIsReplaceable(*target);
}

bool Replace(const QString& path, const QByteArray& bytes) {
    const auto target = ResolveTarget(path);
    if (!target || !TargetIsReplaceable(*target))
        return false;
    QSaveFile file(*target);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace FileStore
