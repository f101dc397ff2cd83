#pragma once

#include "settings/exampleboard.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

// "Womit beginnen?": started from the desktop menu in a folder without a settings file, the
// program offers its example boards, each with a picture and whom it suits, and "Leere Tafel".
// The example chosen is copied into the folder before the main window reads it; "Leere Tafel"
// leaves the folder as it is, and the main window says that the file is missing. Started
// directly, without the option the menu's launcher passes, the program never shows it.
class StartChooser : public QDialog {
    Q_OBJECT
public:
    // The option, followed by the examples folder in the same argument.
    static const QString Option; // "--beispiele="

    explicit StartChooser(QList<ExampleBoard> examples, QWidget* parent = nullptr);

    // The examples folder the arguments name; empty when they name none.
    [[nodiscard]] static QString ExamplesFolder(const QStringList& arguments);
    // Whether the folder wants a board: it has no settings file.
    [[nodiscard]] static bool Wanted(const QString& folder);

    // Shows the window and copies the example chosen into the folder. False when it was closed
    // without a choice: the program ends.
    [[nodiscard]] bool Run(const QString& folder);

    // The example chosen; -1 for "Leere Tafel" or none.
    [[nodiscard]] int Chosen() const { return m_chosen; }

private:
    void Choose(int example);

    QList<ExampleBoard> m_examples;
    int m_chosen = -1;
};
