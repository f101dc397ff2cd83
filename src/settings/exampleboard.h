#pragma once

#include <QList>
#include <QString>

// A ready board that comes with the program: a folder holding its Zeigwort.ini, a description
// (its name in the first line, whom it suits in the second) and a picture of it.
struct ExampleBoard {
    static const QString SettingsFileName;    // "Zeigwort.ini"
    static const QString DescriptionFileName; // "Beschreibung.txt"
    static const QString PictureFileName;     // "Bild.png"

    QString folder;
    QString title; // the folder's name when it has no description
    QString suits;

    // The picture's path; empty when the folder has none.
    [[nodiscard]] QString Picture() const;

    // Every subfolder of the folder that holds a settings file, in the order of their names.
    [[nodiscard]] static QList<ExampleBoard> InFolder(const QString& folder);

    // Copies the board's files (not its description and picture) into the folder; a file of the
    // same name there is kept. Throws SettingsWriteError when a file cannot be written.
    void CopyTo(const QString& target) const;
};
