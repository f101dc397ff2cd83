// The mode "Automatik (1 Taste)" in the main window: menu, caption, the whole-row highlight,
// every kind of switch input, leaving the mode, a rebuild mid-scan and the setup window.
#include "../scan/fakescanclock.h"
#include "settings/inifile.h"
#include "testsupport/modalanswerer.h"
#include "testsupport/mouseevents.h"
#include "ui/tscansetupform.h"
#include "ui/uifixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

namespace {
constexpr WinColor Active = clLime; // palette entry 9 of the default palette
const QString ScanCaption = QStringLiteral("Schrift: 80  Automatik-Bedienung (eine Taste)");
constexpr int Step = 1200;

// Presses and releases of one input of the switch.
enum class Switch {
    Space,
    Enter,
    Insert,
    Keypad0,
    KeypadInsert,
    LeftOnItem,
    RightOnBox,
    MiddleOnMemo
};

// Counts the key presses that reach a widget.
class KeySpy : public QObject {
public:
    explicit KeySpy(QWidget* target) { target->installEventFilter(this); }
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            ++presses;
        return false;
    }
};
} // namespace

Q_DECLARE_METATYPE(Switch)

class TestScanMode : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuItemsAndStart();
    void choosingTheModeScansWholeRows();
    void everySwitchInputComposes_data();
    void everySwitchInputComposes();
    void inputsNotChosenDoNothing();
    void keysOtherThanTheSwitchGoTheirWay();
    void serialLines_data();
    void serialLines();
    void filtersComeFromTheSettings();
    void leavingTheModeLeavesOneHighlight();
    void choosingTheModeAgainStartsAtTheTop();
    void rebuildMidScanStartsOnTheNewBoard();
    void settingsReadAtStart();
    void setupWindowIsOpenedFromTheMenu();
    void setupOk_data();
    void setupOk();
    void setupShowsTheSettingsInForce();

private:
    void Choose();
    void Wait(qint64 ms) { clock->Advance(ms); }
    void Use(Switch input, bool down);
    void Tap(Switch input) {
        Use(input, true);
        Use(input, false);
    }
    [[nodiscard]] QList<WinColor> RowColors(int row) const;
    [[nodiscard]] QWidget* Item(int row, int index) const {
        return form->Board->Rows[row]->Items[index];
    }

    std::unique_ptr<UiFixture> ui;
    TForm1* form = nullptr;
    FakeScanClock* clock = nullptr;
};

void TestScanMode::init() {
    ui = std::make_unique<UiFixture>();
    form = &ui->Create();
    ui->SetSlot(1, QStringLiteral("ja;nein"), QStringLiteral("2"), true);
    ui->SetSlot(2, QStringLiteral("a;b;c"), QStringLiteral("3"), false);
    ui->Show();
    auto fake = std::make_unique<FakeScanClock>();
    clock = fake.get();
    form->UseScanClock(std::move(fake));
}

void TestScanMode::cleanup() {
    ui.reset();
}

void TestScanMode::Choose() {
    form->Automatik1->trigger();
}

void TestScanMode::Use(Switch input, bool down) {
    const QEvent::Type keyType = down ? QEvent::KeyPress : QEvent::KeyRelease;
    const QEvent::Type mouseType = down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease;
    auto key = [&](int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(keyType, code, modifiers);
        QCoreApplication::sendEvent(form->GBChar, &event);
    };
    switch (input) {
    case Switch::Space:
        key(Qt::Key_Space);
        break;
    case Switch::Enter:
        key(Qt::Key_Return);
        break;
    case Switch::Insert:
        key(Qt::Key_Insert);
        break;
    case Switch::Keypad0:
        key(Qt::Key_0, Qt::KeypadModifier);
        break;
    case Switch::KeypadInsert:
        key(Qt::Key_Insert, Qt::KeypadModifier);
        break;
    case Switch::LeftOnItem:
        SendMouse(Item(2, 2), mouseType, Qt::LeftButton);
        break;
    case Switch::RightOnBox:
        SendMouse(form->GBChar, mouseType, Qt::RightButton);
        break;
    case Switch::MiddleOnMemo:
        SendMouse(form->Memo1->viewport(), mouseType, Qt::MiddleButton);
        break;
    }
}

QList<WinColor> TestScanMode::RowColors(int row) const {
    QList<WinColor> colors;
    for (ItemBox* item : form->Board->Rows[row]->Items)
        colors << item->Color();
    return colors;
}

void TestScanMode::menuItemsAndStart() {
    const QList<QAction*> modes = form->Steuerung1->actions();
    QCOMPARE(modes.indexOf(form->Automatik1), modes.indexOf(form->RS2321) + 1);
    QCOMPARE(form->Automatik1->text(), QStringLiteral("Automatik (1 Taste)"));
    QVERIFY(form->Automatik1->isCheckable());
    QCOMPARE(form->Automatik1->actionGroup(), form->Maus1->actionGroup());

    const QList<QAction*> system = form->Setup1->actions();
    QCOMPARE(system.indexOf(form->AutomatikSetup1), system.indexOf(form->RS232Setup1) + 1);
    QCOMPARE(form->AutomatikSetup1->text(), QStringLiteral("Automatik-Setup"));

    // The program still starts in mouse mode, with nothing scanning.
    QVERIFY(form->Maus1->isChecked());
    QVERIFY(!form->Automatik1->isChecked());
    QVERIFY(!form->Scanning().IsRunning());
    Wait(10 * Step);
    QCOMPARE(RowColors(0), QList<WinColor>({Active, clSilver, clSilver}));
}

void TestScanMode::choosingTheModeScansWholeRows() {
    Choose();
    QVERIFY(form->Automatik1->isChecked());
    QVERIFY(!form->Maus1->isChecked());
    QCOMPARE(form->windowTitle(), ScanCaption);
    const WinColor row1 = form->Board->Rows[1]->Items[0]->Tag;
    QCOMPARE(RowColors(0), QList<WinColor>({Active, Active, Active}));
    QCOMPARE(RowColors(1), QList<WinColor>({row1, row1}));

    Wait(Step - 1);
    QCOMPARE(RowColors(0), QList<WinColor>({Active, Active, Active}));
    Wait(1);
    QCOMPARE(RowColors(0), QList<WinColor>({clSilver, clSilver, clSilver}));
    QCOMPARE(RowColors(1), QList<WinColor>({Active, Active}));

    // Entering the row: one item carries the highlight.
    Tap(Switch::Space);
    QCOMPARE(RowColors(1), QList<WinColor>({Active, row1}));
    Wait(Step);
    QCOMPARE(RowColors(1), QList<WinColor>({row1, Active}));
}

void TestScanMode::everySwitchInputComposes_data() {
    QTest::addColumn<Switch>("input");
    QTest::newRow("Space") << Switch::Space;
    QTest::newRow("Enter") << Switch::Enter;
    QTest::newRow("Insert") << Switch::Insert;
    QTest::newRow("keypad 0") << Switch::Keypad0;
    QTest::newRow("keypad 0 with Num Lock off") << Switch::KeypadInsert;
    QTest::newRow("left button on an item box") << Switch::LeftOnItem;
    QTest::newRow("right button on the board") << Switch::RightOnBox;
    QTest::newRow("middle button on the output text") << Switch::MiddleOnMemo;
}

void TestScanMode::everySwitchInputComposes() {
    QFETCH(Switch, input);
    Choose();
    // Row 2, its second item: "b".
    Wait(2 * Step);
    Tap(input);
    Wait(Step);
    Tap(input);
    QCOMPARE(ui->Output(), QStringLiteral("b"));
    // Scanning starts again at the top.
    QCOMPARE(RowColors(0), QList<WinColor>({Active, Active, Active}));
    // Row 1 has the space flag; "nein" in two more presses.
    Wait(Step);
    Tap(input);
    Wait(Step);
    Tap(input);
    QCOMPARE(ui->Output(), QStringLiteral("bnein_"));
}

void TestScanMode::inputsNotChosenDoNothing() {
    ScanSettings settings;
    settings.Inputs[int(ScanInput::KeySpace)] = false;
    settings.Inputs[int(ScanInput::MouseLeft)] = false;
    form->ApplyScanSettings(settings);
    Choose();
    Tap(Switch::Space);
    Tap(Switch::LeftOnItem);
    QCOMPARE(RowColors(0), QList<WinColor>({Active, Active, Active}));
    QCOMPARE(form->Scanning().Engine().CurrentLevel(), ScanEngine::Level::Rows);
    Tap(Switch::Enter);
    QCOMPARE(form->Scanning().Engine().CurrentLevel(), ScanEngine::Level::Items);
}

void TestScanMode::keysOtherThanTheSwitchGoTheirWay() {
    Choose();
    KeySpy spy(form->Memo1);
    QTest::keyClick(form->Memo1, Qt::Key_Space);
    QCOMPARE(spy.presses, 0);
    QCOMPARE(form->Scanning().Engine().CurrentLevel(), ScanEngine::Level::Items);
    QTest::keyClick(form->Memo1, Qt::Key_A);
    QCOMPARE(spy.presses, 1);
    // The arrow keys neither move the highlight nor count as the switch.
    QTest::keyClick(form->Memo1, Qt::Key_Down);
    QTest::keyClick(form->Memo1, Qt::Key_Right);
    QCOMPARE(form->windowTitle(), ScanCaption);
    QCOMPARE(form->Board->CurrentRow, 0);
    QCOMPARE(form->Board->CurrentZeile().Current, 0);
    QCOMPARE(form->Scanning().Engine().CurrentLevel(), ScanEngine::Level::Items);
}

void TestScanMode::serialLines_data() {
    QTest::addColumn<QList<int>>("chosen"); // ScanInput values
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("counts");
    const int cts = int(ScanInput::LineCts);
    const int dsr = int(ScanInput::LineDsr);
    const int dcd = int(ScanInput::LineDcd);
    QTest::newRow("CTS chosen, CTS pressed") << QList<int>{cts} << 1 << true;
    QTest::newRow("DCD chosen, DCD pressed") << QList<int>{dcd} << 2 << true;
    QTest::newRow("DSR chosen, DSR pressed") << QList<int>{dsr} << 3 << true;
    QTest::newRow("DSR chosen, the chord") << QList<int>{dsr} << 4 << true;
    QTest::newRow("CTS chosen, DSR pressed") << QList<int>{cts} << 3 << false;
    QTest::newRow("no line chosen, the chord") << QList<int>{} << 4 << false;
    QTest::newRow("all chosen, kind 5") << QList<int>{cts, dsr, dcd} << 5 << false;
}

void TestScanMode::serialLines() {
    QFETCH(QList<int>, chosen);
    QFETCH(int, kind);
    QFETCH(bool, counts);
    ScanSettings settings;
    for (int input : chosen)
        settings.Inputs[input] = true;
    form->ApplyScanSettings(settings);
    Choose();
    form->SwitchEvent(kind, true);
    // A held line reported again is the same press.
    form->SwitchEvent(kind, true);
    form->SwitchEvent(kind, false);
    QCOMPARE(form->Scanning().Engine().CurrentLevel(),
             counts ? ScanEngine::Level::Items : ScanEngine::Level::Rows);
}

void TestScanMode::filtersComeFromTheSettings() {
    ScanSettings settings;
    settings.AcceptanceMs = 150;
    settings.StepTimeMs = 300;
    form->ApplyScanSettings(settings);
    Choose();
    Use(Switch::Space, true);
    Wait(149);
    Use(Switch::Space, false);
    QCOMPARE(form->Scanning().Engine().CurrentLevel(), ScanEngine::Level::Rows);
    Wait(151);
    QCOMPARE(form->Board->CurrentRow, 1);
    Use(Switch::Space, true);
    Wait(150);
    Use(Switch::Space, false);
    QCOMPARE(form->Scanning().Engine().CurrentLevel(), ScanEngine::Level::Items);
}

void TestScanMode::leavingTheModeLeavesOneHighlight() {
    Choose();
    Wait(2 * Step);
    Tap(Switch::Space);
    Wait(Step);
    const WinColor row2 = form->Board->Rows[2]->Items[0]->Tag;
    QCOMPARE(RowColors(2), QList<WinColor>({row2, Active, row2}));

    form->Maus1->trigger();
    QVERIFY(!form->Automatik1->isChecked());
    QVERIFY(!form->Scanning().IsRunning());
    QCOMPARE(form->windowTitle(), QStringLiteral("Schrift: 80  ") + MouseCaption);
    Wait(10 * Step);
    QCOMPARE(RowColors(2), QList<WinColor>({row2, Active, row2}));
    QCOMPARE(RowColors(0), QList<WinColor>({clSilver, clSilver, clSilver}));
    // Mouse mode as ever: a right click moves one item along, Space does nothing.
    SendMouse(form->GBChar, QEvent::MouseButtonPress, Qt::RightButton);
    SendMouse(form->GBChar, QEvent::MouseButtonRelease, Qt::RightButton);
    QCOMPARE(RowColors(2), QList<WinColor>({row2, row2, Active}));
    Tap(Switch::Space);
    QCOMPARE(ui->Output(), QString());
}

void TestScanMode::choosingTheModeAgainStartsAtTheTop() {
    Choose();
    Wait(2 * Step);
    Tap(Switch::Space);
    Choose(); // the check mark goes and comes back
    QVERIFY(form->Automatik1->isChecked());
    QCOMPARE(form->Scanning().Engine().CurrentLevel(), ScanEngine::Level::Rows);
    QCOMPARE(RowColors(0), QList<WinColor>({Active, Active, Active}));
    const WinColor row2 = form->Board->Rows[2]->Items[0]->Tag;
    QCOMPARE(RowColors(2), QList<WinColor>({row2, row2, row2}));
}

void TestScanMode::rebuildMidScanStartsOnTheNewBoard() {
    Choose();
    Wait(2 * Step);
    Tap(Switch::Space);
    BoardDefinition definition = ui->windows->SetupForm->Definition();
    definition.Slot(1) = {QStringLiteral("x;y;z;w"), QStringLiteral("4"), false};
    definition.RowCount = 1;
    ui->windows->SetupForm->SetDefinition(definition);
    form->RebuildBoard();
    QCOMPARE(form->Board->Count, 2);
    QCOMPARE(RowColors(0), QList<WinColor>({Active, Active, Active}));
    Wait(Step);
    QCOMPARE(RowColors(1), QList<WinColor>({Active, Active, Active, Active}));
    Wait(Step);
    QCOMPARE(RowColors(0), QList<WinColor>({Active, Active, Active}));
    // The new item boxes act as the switch, not as in mouse mode.
    SendMouse(Item(1, 3), QEvent::MouseButtonPress, Qt::LeftButton);
    SendMouse(Item(1, 3), QEvent::MouseButtonRelease, Qt::LeftButton);
    QCOMPARE(form->Scanning().Engine().CurrentLevel(), ScanEngine::Level::Items);
    QCOMPARE(form->Board->CurrentRow, 0);
}

void TestScanMode::settingsReadAtStart() {
    ui.reset();
    ui = std::make_unique<UiFixture>();
    ui->WriteIni("[Automatik]\r\nSchrittzeit=2000\r\nLeertaste=0\r\nSperrzeit=99999\r\n");
    form = &ui->Create();
    TScanSetupForm& setup = *ui->windows->ScanSetupForm;
    QCOMPARE(setup.SEStepTime->value(), 2000);
    QCOMPARE(setup.SERepeatLock->value(), 3000);
    QVERIFY(!setup.InputChecks[int(ScanInput::KeySpace)]->isChecked());
    QVERIFY(setup.InputChecks[int(ScanInput::KeyEnter)]->isChecked());
    QCOMPARE(form->Scanning().Settings().StepTimeMs, 2000);
    QVERIFY(!form->Scanning().Settings().Counts(ScanInput::KeySpace));
}

void TestScanMode::setupWindowIsOpenedFromTheMenu() {
    ModalAnswerer answerer;
    form->AutomatikSetup1->trigger();
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].objectName, QStringLiteral("ScanSetupForm"));
    QCOMPARE(answerer.seen[0].title, QStringLiteral("Automatik einstellen"));
}

void TestScanMode::setupOk_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("inForce");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("closed");
    QTest::newRow("Ja") << QMessageBox::Yes << true << true << true;
    QTest::newRow("Nein") << QMessageBox::No << true << false << true;
    QTest::newRow("Abbrechen") << QMessageBox::Cancel << false << false << false;
}

void TestScanMode::setupOk() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, inForce);
    QFETCH(bool, saved);
    QFETCH(bool, closed);
    ui->WriteIni("[System]\r\nSchrift=80\r\n");
    TScanSetupForm& setup = *ui->windows->ScanSetupForm;
    setup.show();
    setup.SEStepTime->setValue(700);
    setup.InputChecks[int(ScanInput::LineDcd)]->setChecked(true);

    ModalAnswerer answerer(answer);
    setup.BtnOKClick();
    QVERIFY(answerer.seen.size() >= 1);
    QCOMPARE(answerer.seen[0].title, QStringLiteral("Informationen"));
    QCOMPARE(answerer.seen[0].text, QStringLiteral("Setup speichern?"));
    QCOMPARE(answerer.seen[0].icon, QMessageBox::Information);
    QStringList buttons = answerer.seen[0].buttons;
    buttons.sort();
    QCOMPARE(buttons, QStringList({QStringLiteral("&Ja"), QStringLiteral("&Nein"),
                                   QStringLiteral("Abbrechen")}));
    QCOMPARE(answerer.seen.size(), saved ? 2 : 1);
    if (saved)
        QCOMPARE(answerer.seen[1].text, QStringLiteral("Einstellungen gespeichert."));

    QCOMPARE(setup.isVisible(), !closed);
    QCOMPARE(form->Scanning().Settings().StepTimeMs, inForce ? 700 : 1200);
    QCOMPARE(form->Scanning().Settings().Counts(ScanInput::LineDcd), inForce);
    IniFile ini(ui->IniPath());
    QCOMPARE(ini.ReadInteger(QStringLiteral("Automatik"), QStringLiteral("Schrittzeit"), -1),
             saved ? 700 : -1);
    QCOMPARE(ini.ReadBool(QStringLiteral("Automatik"), QStringLiteral("DCD"), false), saved);
    QCOMPARE(ini.ReadInteger(QStringLiteral("System"), QStringLiteral("Schrift"), -1), 80);
    setup.hide();
}

void TestScanMode::setupShowsTheSettingsInForce() {
    TScanSetupForm& setup = *ui->windows->ScanSetupForm;
    setup.show();
    setup.SEStepTime->setValue(4000);
    setup.SERounds->setValue(9);
    setup.BtnCancel->click();
    QVERIFY(!setup.isVisible());
    QCOMPARE(form->Scanning().Settings().StepTimeMs, 1200);

    setup.show();
    QCOMPARE(setup.SEStepTime->value(), 1200);
    QCOMPARE(setup.SERounds->value(), 3);
    setup.hide();
}

QTEST_MAIN(TestScanMode)
#include "test_scanmode.moc"
