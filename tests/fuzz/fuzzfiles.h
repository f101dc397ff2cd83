#pragma once

#include "fuzzcheck.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// Files for the targets that read and write files. Each target works in a directory of its
// own, emptied before each input, so that whatever a run leaves in it shows.
namespace FuzzFiles {

// libFuzzer can end a run without running destructors, so scripts/fuzz names the directory to
// work in and removes it afterwards; without one, a temporary directory is made.
[[nodiscard]] inline QString WorkDirectory(const QString& target) {
    static const QString root = [] {
        const QByteArray named = qgetenv("ZEIGWORT_FUZZ_WORKDIR");
        if (!named.isEmpty())
            return QFile::decodeName(named);
        static const QTemporaryDir made;
        return made.path();
    }();
    const QString directory = QDir(root).filePath(target);
    FUZZ_CHECK(QDir().mkpath(directory));
    return directory;
}

// The names, in one order to compare them in.
[[nodiscard]] inline QStringList Sorted(QStringList names) {
    names.sort();
    return names;
}

// Everything the directory holds, hidden files included (a forgotten temporary file is one).
[[nodiscard]] inline QStringList Entries(const QString& directory) {
    return Sorted(QDir(directory).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort));
}

inline void Empty(const QString& directory) {
    QDir dir(directory);
    for (const QString& entry : Entries(directory))
        FUZZ_CHECK(dir.remove(entry));
}

[[nodiscard]] inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

[[nodiscard]] inline std::optional<QByteArray> ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace FuzzFiles
