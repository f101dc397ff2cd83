/*
 * Finds the example boards below a folder and copies a chosen one to where the user's settings
 * live. InFolder records each board's absolute folder path, and Picture and CopyTo later go back
 * to the disk through it.
 */
#include "settings/exampleboard.h"

#include "core/zeigworterror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

const QString ExampleBoard::SettingsFileName = QStringLiteral("Zeigwort.ini");
const QString ExampleBoard::DescriptionFileName = QStringLiteral("Beschreibung.txt");
const QString ExampleBoard::PictureFileName = QStringLiteral("Bild.png");

QString ExampleBoard::Picture() const {
    const QString path = QDir(folder).filePath(PictureFileName);
    return QFileInfo(path).isFile() ? path : QString();
}

QList<ExampleBoard> ExampleBoard::InFolder(const QString& folder) {
    QList<ExampleBoard> boards;
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        const QDir board(dir.filePath(name));
        if (!QFileInfo(board.filePath(SettingsFileName)).isFile())
            continue;
        ExampleBoard example{board.absolutePath(), name, QString()};
        QFile description(board.filePath(DescriptionFileName));
        if (description.open(QIODevice::ReadOnly | QIODevice::Text)) {
            // value() yields an empty string for a line that is not there, so a description of one
            // line or none is fine. A blank first line keeps the folder's name as title, and the
            // second line is still read.
            const QStringList lines = QString::fromUtf8(description.readAll()).split(u'\n');
            if (!lines.value(0).trimmed().isEmpty())
                example.title = lines.value(0).trimmed();
            example.suits = lines.value(1).trimmed();
        }
        boards << example;
    }
    return boards;
}

// Subfolders are not copied, and the target must already exist, since QFile::copy creates no
// directories. A throw leaves the files copied so far in place; a repeated call skips them as
// existing.
void ExampleBoard::CopyTo(const QString& target) const {
    const QDir from(folder);
    const QDir to(target);
    for (const QString& name : from.entryList(QDir::Files, QDir::Name)) {
        if (name == DescriptionFileName || name == PictureFileName || to.exists(name))
            continue;
        const QString destination = to.filePath(name);
        if (!QFile::copy(from.filePath(name), destination))
            throw SettingsWriteError(
                QStringLiteral("In %1 kann nicht geschrieben werden").arg(destination));
        // Installed examples are read-only; the copy is the user's to change and save.
        QFile::setPermissions(destination, QFile::permissions(destination) |
                                               QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    }
}
