#pragma once

#include "ui/outputmemo.h"
#include "ui/tform1.h"
#include "ui/tsetupform.h"
#include "ui/zeigwortwindows.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

// The program's windows, created as at program start in a fresh directory of their own that
// is the current one while they are created.
class UiFixture {
public:
    UiFixture() { QVERIFY(dir.isValid()); }
    ~UiFixture() {
        windows.reset();
        QDir::setCurrent(previous);
    }

    void WriteIni(const QByteArray& content) {
        QFile file(dir.filePath(QStringLiteral("Zeigwort.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    [[nodiscard]] QString IniPath() const { return dir.filePath(QStringLiteral("Zeigwort.ini")); }

    // Creates the five windows; the board is built when Show() shows the main window.
    TForm1& Create() {
        QDir::setCurrent(dir.path());
        windows = std::make_unique<ZeigwortWindows>();
        return *windows->Form1;
    }

    void Show() {
        Form1().show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form1()));
    }

    TForm1& CreateAndShow() {
        Create();
        Show();
        return Form1();
    }

    // Puts a row into slot n of the board definition.
    void SetSlot(int n, const QString& text, const QString& digit, bool space) {
        TSetupForm& setup = *windows->SetupForm;
        setup.TextEdits[n]->setText(text);
        setup.ColorEdits[n]->setText(digit);
        setup.SpaceChecks[n]->setChecked(space);
        setup.RowCount = qMax(setup.RowCount, n);
    }

    [[nodiscard]] TForm1& Form1() { return *windows->Form1; }
    [[nodiscard]] TCharArray& Board() { return *windows->Form1->Board; }
    [[nodiscard]] QString Output() { return windows->Form1->Memo1->Text(); }

    // Moves the highlight to an item by the board's own operations.
    void Highlight(int row, int item) {
        TCharArray& board = Board();
        while (board.CurrentRow != row)
            board.NextRow();
        while (board.CurrentZeile().Current != item)
            board.CurrentZeile().NextItem();
    }

    QTemporaryDir dir;
    QString previous = QDir::currentPath();
    std::unique_ptr<ZeigwortWindows> windows;
};

inline const QString MouseCaption =
    QStringLiteral("Maus-Bedienung (Links/Rechts, Enter: Beide Tasten)");
