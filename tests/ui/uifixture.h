#pragma once

#include "platform/serial/comport_fake.h"
#include "testsupport/modalanswerer.h"
#include "ui/app/zeigwortwindows.h"
#include "ui/mainwindow/outputmemo.h"
#include "ui/mainwindow/tform1.h"
#include "ui/setup/tsetupform.h"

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

    // Creates the five windows; the board is built when Show() shows the main window. The
    // messages shown while they are created are answered and kept in startMessages.
    TForm1& Create() {
        QDir::setCurrent(dir.path());
        ModalAnswerer answerer;
        windows = std::make_unique<ZeigwortWindows>(comPorts);
        startMessages = answerer.seen;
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
        BoardDefinition definition = setup.Definition();
        definition.Slot(n) = {text, digit, space};
        definition.RowCount = qMax(definition.RowCount, n);
        setup.SetDefinition(definition);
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

    // Serial ports: none unless a test gives its own, so that no test touches a real one.
    ComPortFactory comPorts = [] { return std::make_unique<FakeComPort>(); };
    QTemporaryDir dir;
    QString previous = QDir::currentPath();
    std::unique_ptr<ZeigwortWindows> windows;
    QList<ModalAnswerer::Seen> startMessages;
};

inline const QString MouseCaption =
    QStringLiteral("Maus-Bedienung (Links/Rechts, Enter: Beide Tasten)");
