// The mode "Automatik (1 Taste)" in the main window: menu, caption, the whole-row highlight,
// every kind of switch input, leaving the mode, a rebuild mid-scan and the setup window.
#include "../scan/fakescanclock.h"
#include "features/speechfeedback.h"
#include "platform/sound/signalsound_fake.h"
#include "platform/speech/speechengine_fake.h"
#include "settings/inifile.h"
#include "testsupport/featureaccess.h"
#include "testsupport/keyspy.h"
#include "testsupport/modalanswerer.h"
#include "testsupport/mouseevents.h"
#include "ui/setup/tscansetupform.h"
#include "ui/uifixture.h"
#include "ui/widgets/problemnotice.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

namespace {
constexpr WinColor Active = clLime; // palette entry 9 of the default palette
// The part up to the mode's name holds the font size. It must agree with the size in the fixture's
// settings, here 80; mouse mode shows the same prefix before its own caption.
const QString ScanCaption = QStringLiteral("Schrift: 80  Automatik-Bedienung (eine Taste)");
// The default step time in milliseconds. Rows and items share it by default, so Wait(Step) moves
// the highlight by one place on either level as long as a test sets no other times.
constexpr int Step = 1200;

// Presses and releases of one input of the switch.
enum class Switch {
    Space,
    Enter,
    Insert,
    // Keypad0 and KeypadInsert are the same physical key, with Num Lock on and off; Qt reports two
    // different key codes for it.
    Keypad0,
    KeypadInsert,
    // The three mouse inputs go to different widgets, so that a press is shown to count wherever
    // the pointer stands, not just on the board.
    LeftOnItem,
    RightOnBox,
    MiddleOnMemo
};

} // namespace

// addColumn and QFETCH carry the value in a QVariant, which needs the type known to the meta-type
// system. The macro has to stand at global scope, hence after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Switch)

class TestScanMode : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after each test and each data row, so no test inherits
    // a board, settings or scan state from another.
    void init();
    void cleanup();

    void menuItemsAndStart();
    void choosingTheModeScansWholeRows();
    void everySwitchInputComposes_data();
    void everySwitchInputComposes();
    void aHeldInputIsOnePressUntilLetGo_data();
    void aHeldInputIsOnePressUntilLetGo();
    void aKeyHeldWhenTheKeyboardIsLostIsLetGo();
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
    void setupSaveIntoWriteProtectedFileIsReported();
    void setupRoundTripOfEachControl_data();
    void setupRoundTripOfEachControl();
    void setupShowsEachDefault();
    void itemStepFollowsRowStepWhileEqual();
    void newSettingsReachTheScan();
    void pauseAfterTheRoundsSoundsOnce_data();
    void pauseAfterTheRoundsSoundsOnce();
    void controlRowWithoutTempoItemsIsUnchanged();
    void tempoItemsJoinTheControlRow();
    void tempoItemsFollowSprechen();
    void tempoItemsChangeBothStepTimes_data();
    void tempoItemsChangeBothStepTimes();
    void tempoChangeIsInForceFromTheNextStep();
    void tempoChangeIsKeptByALaterSetupSave();
    void tempoChangeIntoWriteProtectedFileIsReported();

private:
    void Choose();
    // Moves the fake clock by ms; no real time passes. Steps due within that time have been
    // carried out when it returns, so a test can look at the board in the next line.
    void Wait(qint64 ms) { clock->Advance(ms); }
    void Use(Switch input, bool down);
    // Press and release without any time between them. With an acceptance time in force such a tap
    // is too short to count; use Use() with a Wait() between the two halves then.
    void Tap(Switch input) {
        Use(input, true);
        Use(input, false);
    }
    [[nodiscard]] QList<WinColor> RowColors(int row) const;
    // The box is looked up anew on each call, because a rebuild of the board replaces the boxes.
    // Row 0 is the control row, and slot n of the setup is row n.
    [[nodiscard]] QWidget* Item(int row, int index) const {
        return form->Board->Rows[row]->Items[index];
    }

    // Must be called again after a test has created a new window, as clock and sound point into
    // the window they were given to.
    void UseFakes();
    void ApplyTempoItems(bool on);
    void SelectByScan(int row, int item);

    std::unique_ptr<UiFixture> ui;
    // Borrowed from the fixture in ui. Once ui is reset, this pointer and the two below are stale
    // until they are set again.
    TForm1* form = nullptr;
    // Owned by the window; kept here to advance the time.
    FakeScanClock* clock = nullptr;
    // Owned by the window; kept here to count how often the signal was played.
    FakeSignalSound* sound = nullptr;
};

// Gives the board that the tests count on: row 0 with three control items, row 1 with "ja" and
// "nein", row 2 with "a", "b" and "c". A full round over the rows therefore takes three steps.
void TestScanMode::init() {
    ui = std::make_unique<UiFixture>();
    form = &ui->Create();
    // The last argument is the space flag: with it, selecting "nein" writes "nein_". Row 2 is
    // without it, so "b" is written alone.
    ui->SetSlot(1, QStringLiteral("ja;nein"), QStringLiteral("2"), true);
    ui->SetSlot(2, QStringLiteral("a;b;c"), QStringLiteral("3"), false);
    ui->Show();
    UseFakes();
}

void TestScanMode::UseFakes() {
    auto fake = std::make_unique<FakeScanClock>();
    // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
    clock = fake.get();
    form->UseScanClock(std::move(fake));
    auto fakeSound = std::make_unique<FakeSignalSound>();
    sound = fakeSound.get();
    form->UseEndSound(std::move(fakeSound));
}

// Starts from a copy of the settings in force, so the step times and inputs a test has set before
// stay as they are.
void TestScanMode::ApplyTempoItems(bool on) {
    ScanSettings settings = form->Scanning().Settings();
    settings.TempoControls = on;
    FeatureOf<ScanFeature>(*form).ApplySettings(settings);
    // The board takes up new settings after ApplySettings has returned. Each test that applies
    // settings calls this before it looks at the board or starts to scan.
    LetBoardFollow();
}

// Chooses the mode and selects an item by the switch alone, waiting for the highlight with the
// step times in force.
void TestScanMode::SelectByScan(int row, int item) {
    // A running scan is left alone, since choosing the mode again would start it afresh. That lets
    // calls follow one another: after a selection without a delay the scan is back at the top.
    if (!form->Scanning().IsRunning())
        Choose();
    // The waits below are counted from the start of row 0, so the scan has to stand there. A
    // failed QCOMPARE leaves just this helper; the calling test goes on but is reported as failed.
    QCOMPARE(form->Scanning().Engine().CurrentLevel(), ScanEngine::Level::Rows);
    QCOMPARE(form->Scanning().Engine().Row(), 0);
    const ScanSettings& settings = form->Scanning().Settings();
    // The dwell time is added to the first row alone. With the defaults and row 2 this waits 1200
    // + 1200 ms; for row 0 it does not wait at all.
    for (int i = 0; i < row; ++i)
        Wait(i == 0 ? settings.StepTimeMs + settings.FirstRowDwellMs : settings.StepTimeMs);
    Tap(Switch::Space);
    // The same for the items after the row was entered, with their own step and dwell times.
    for (int i = 0; i < item; ++i)
        Wait(i == 0 ? settings.ItemStepTimeMs + settings.FirstItemDwellMs
                    : settings.ItemStepTimeMs);
    // Checked before the second press, so that a wrong wait shows up here and not as a wrong text
    // or a wrong speed later.
    QCOMPARE(form->Scanning().Engine().Row(), row);
    QCOMPARE(form->Scanning().Engine().Item(), item);
    Tap(Switch::Space);
}

void TestScanMode::cleanup() {
    // Takes the window down along with the fake clock and sound it owns. It also runs after a
    // failed test.
    ui.reset();
}

void TestScanMode::Choose() {
    // Goes through the menu action as a user would. Triggered while the mode is on, it starts the
    // scan again from the top.
    form->Automatik1->trigger();
}

// Sends one half of an input, the press or the release. The events are delivered directly, not
// queued, so their effect is there when this returns. A press without its release leaves the input
// held, and further presses of it are then ignored.
void TestScanMode::Use(Switch input, bool down) {
    const QEvent::Type keyType = down ? QEvent::KeyPress : QEvent::KeyRelease;
    const QEvent::Type mouseType = down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease;
    auto key = [&](int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(keyType, code, modifiers);
        // sendEvent does not take the event over, so it may live on the stack.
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
        // Needs a board whose row 2 has at least three items, as init() builds it. A test with a
        // smaller board has to send its own mouse events.
        SendMouse(Item(2, 2), mouseType, Qt::LeftButton);
        break;
    case Switch::RightOnBox:
        SendMouse(form->GBChar, mouseType, Qt::RightButton);
        break;
    case Switch::MiddleOnMemo:
        // A scroll area gets its mouse events through the viewport, so that is where a real click
        // on the text would arrive.
        SendMouse(form->Memo1->viewport(), mouseType, Qt::MiddleButton);
        break;
    }
}

// Gives the colours from left to right. Comparing the whole list also checks how many items the
// row has.
QList<WinColor> TestScanMode::RowColors(int row) const {
    QList<WinColor> colors;
    for (ItemBox* item : form->Board->Rows[row]->Items)
        colors << item->Color();
    return colors;
}

void TestScanMode::menuItemsAndStart() {
    const QList<QAction*> modes = form->Steuerung1->actions();
    // The new entry has to follow directly after the serial one; a position further down would
    // fail as well.
    QCOMPARE(modes.indexOf(form->Automatik1), modes.indexOf(form->RS2321) + 1);
    QCOMPARE(form->Automatik1->text(), QStringLiteral("Automatik (1 Taste)"));
    QVERIFY(form->Automatik1->isCheckable());
    // Being in the same action group is what takes the check mark from one mode when another is
    // chosen.
    QCOMPARE(form->Automatik1->actionGroup(), form->Maus1->actionGroup());

    const QList<QAction*> system = form->Setup1->actions();
    QCOMPARE(system.indexOf(FeatureOf<ScanFeature>(*form).AutomatikSetup1),
             system.indexOf(form->RS232Setup1) + 1);
    QCOMPARE(FeatureOf<ScanFeature>(*form).AutomatikSetup1->text(),
             QStringLiteral("Automatik-Setup"));

    // The program still starts in mouse mode, with nothing scanning.
    QVERIFY(form->Maus1->isChecked());
    QVERIFY(!form->Automatik1->isChecked());
    QVERIFY(!form->Scanning().IsRunning());
    // Time for ten steps: a scan that had been started by mistake would have moved on by now.
    Wait(10 * Step);
    // Mouse mode highlights a single item, while scanning by rows highlights the whole row. So
    // this one line tells the two modes apart.
    QCOMPARE(RowColors(0), QList<WinColor>({Active, clSilver, clSilver}));
}

void TestScanMode::choosingTheModeScansWholeRows() {
    Choose();
    QVERIFY(form->Automatik1->isChecked());
    QVERIFY(!form->Maus1->isChecked());
    QCOMPARE(form->windowTitle(), ScanCaption);
    // Tag holds the colour an item has without the highlight. It is read from the board, so the
    // test does not depend on the colours chosen for the rows.
    const WinColor row1 = form->Board->Rows[1]->Items[0]->Tag;
    QCOMPARE(RowColors(0), QList<WinColor>({Active, Active, Active}));
    QCOMPARE(RowColors(1), QList<WinColor>({row1, row1}));

    // One millisecond short of the step, then the last one: the highlight has to move at exactly
    // 1200 ms, neither earlier nor later.
    Wait(Step - 1);
    QCOMPARE(RowColors(0), QList<WinColor>({Active, Active, Active}));
    Wait(1);
    QCOMPARE(RowColors(0), QList<WinColor>({clSilver, clSilver, clSilver}));
    QCOMPARE(RowColors(1), QList<WinColor>({Active, Active}));

    // Entering the row: one item carries the highlight.
    Tap(Switch::Space);
    // Entering starts at the first item, and the rest of the row falls back to its own colour at
    // once.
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
    // The first press enters the row at "a". One step later the highlight is on "b", and the
    // second press writes it.
    Tap(input);
    Wait(Step);
    Tap(input);
    QCOMPARE(ui->Output(), QStringLiteral("b"));
    // Scanning starts again at the top.
    QCOMPARE(RowColors(0), QList<WinColor>({Active, Active, Active}));
    // Row 1 has the space flag; "nein" in two more presses.
    Wait(Step);
    // Follows the last selection with just one step between. No repeat lock is set by default, so
    // presses this close all count.
    Tap(input);
    Wait(Step);
    Tap(input);
    // The underscore comes from the space flag of row 1; the "b" from row 2 got none.
    QCOMPARE(ui->Output(), QStringLiteral("bnein_"));
}

void TestScanMode::aHeldInputIsOnePressUntilLetGo_data() {
    QTest::addColumn<Switch>("first");
    QTest::addColumn<Switch>("second");
    // The pairs mix key with key, key with mouse and mouse with key, as the rule for held inputs
    // has to hold across the kinds and not for each kind by itself.
    QTest::newRow("Space, then Enter") << Switch::Space << Switch::Enter;
    QTest::newRow("Enter, then the left button") << Switch::Enter << Switch::LeftOnItem;
    QTest::newRow("the left button, then Space") << Switch::LeftOnItem << Switch::Space;
    QTest::newRow("Insert, then the middle button") << Switch::Insert << Switch::MiddleOnMemo;
}

// Two inputs held at once: the second is ignored while the first is down, and its repeated
// presses stay the one press still after the first is let go, until it is let go itself.
void TestScanMode::aHeldInputIsOnePressUntilLetGo() {
    QFETCH(Switch, first);
    QFETCH(Switch, second);
    Choose();
    const ScanEngine& engine = form->Scanning().Engine();
    Wait(2 * Step);
    // This press counts and enters row 2, with the highlight on "a".
    Use(first, true);
    QCOMPARE(engine.CurrentLevel(), ScanEngine::Level::Items);
    // If this press counted, "a" would be selected and the level would be back at the rows. The
    // same goes for the repeated presses below, which come like the auto-repeat of a key.
    Use(second, true);
    Use(first, false);
    Use(second, true);
    Use(second, true);
    QCOMPARE(engine.CurrentLevel(), ScanEngine::Level::Items);
    QCOMPARE(engine.Item(), 0);
    QCOMPARE(ui->Output(), QString());
    // From here on the second input is free again, so its next press is a new one.
    Use(second, false);
    Wait(Step);
    // One step on, the highlight is on "b". The text "b" alone proves that none of the presses
    // before has selected "a".
    Tap(second);
    QCOMPARE(ui->Output(), QStringLiteral("b"));
}

// Another window took the keyboard while Space was down, so its release never came here: the
// next press is a press of its own.
void TestScanMode::aKeyHeldWhenTheKeyboardIsLostIsLetGo() {
    Choose();
    const ScanEngine& engine = form->Scanning().Engine();
    Wait(2 * Step);
    Use(Switch::Space, true);
    QCOMPARE(engine.CurrentLevel(), ScanEngine::Level::Items);
    // Stands for the window losing the keyboard; no release is sent, just as none would arrive.
    form->Scanning().KeyboardLost();
    Wait(Step);
    // If Space were still taken as held, this press would be ignored as a repeat and the output
    // would stay empty.
    Use(Switch::Space, true);
    QCOMPARE(ui->Output(), QStringLiteral("b"));
    Use(Switch::Space, false);
}

void TestScanMode::inputsNotChosenDoNothing() {
    ScanSettings settings;
    // Inputs is indexed by ScanInput. The two are switched off here, while Enter keeps its default
    // and stays chosen.
    settings.Inputs[int(ScanInput::KeySpace)] = false;
    settings.Inputs[int(ScanInput::MouseLeft)] = false;
    FeatureOf<ScanFeature>(*form).ApplySettings(settings);
    LetBoardFollow();
    Choose();
    Tap(Switch::Space);
    Tap(Switch::LeftOnItem);
    // Both inputs were used without any effect: the highlight is still on the whole first row and
    // no row was entered.
    QCOMPARE(RowColors(0), QList<WinColor>({Active, Active, Active}));
    QCOMPARE(form->Scanning().Engine().CurrentLevel(), ScanEngine::Level::Rows);
    // An input that is still chosen works as before, so the settings filter each input by itself.
    Tap(Switch::Enter);
    QCOMPARE(form->Scanning().Engine().CurrentLevel(), ScanEngine::Level::Items);
}

void TestScanMode::keysOtherThanTheSwitchGoTheirWay() {
    Choose();
    // Counts the key presses that get through to the output text.
    KeySpy spy(form->Memo1);
    QTest::keyClick(form->Memo1, Qt::Key_Space);
    // The switch key was used up by the scan before it reached the text. Otherwise each press of
    // the switch would also type a space.
    QCOMPARE(spy.presses, 0);
    QCOMPARE(form->Scanning().Engine().CurrentLevel(), ScanEngine::Level::Items);
    QTest::keyClick(form->Memo1, Qt::Key_A);
    QCOMPARE(spy.presses, 1);
    // The arrow keys neither move the highlight nor count as the switch.
    QTest::keyClick(form->Memo1, Qt::Key_Down);
    QTest::keyClick(form->Memo1, Qt::Key_Right);
    QCOMPARE(form->windowTitle(), ScanCaption);
    // The clock has not moved since the row was entered, so the highlight must still be on the
    // first item of row 0.
    QCOMPARE(form->Board->CurrentRow, 0);
    QCOMPARE(form->Board->CurrentZeile().Current, 0);
    QCOMPARE(form->Scanning().Engine().CurrentLevel(), ScanEngine::Level::Items);
}

void TestScanMode::serialLines_data() {
    QTest::addColumn<QList<int>>("chosen"); // ScanInput values
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("counts");
    // The kinds in the rows below are those of SwitchEvent: 1 is CTS, 2 is DCD, 3 is DSR and 4 the
    // chord. The chosen inputs are ScanInput values, a different numbering.
    const int cts = int(ScanInput::LineCts);
    const int dsr = int(ScanInput::LineDsr);
    const int dcd = int(ScanInput::LineDcd);
    QTest::newRow("CTS chosen, CTS pressed") << QList<int>{cts} << 1 << true;
    QTest::newRow("DCD chosen, DCD pressed") << QList<int>{dcd} << 2 << true;
    QTest::newRow("DSR chosen, DSR pressed") << QList<int>{dsr} << 3 << true;
    // The chord counts as a press when the DSR line is chosen, although it is reported with a kind
    // of its own.
    QTest::newRow("DSR chosen, the chord") << QList<int>{dsr} << 4 << true;
    QTest::newRow("CTS chosen, DSR pressed") << QList<int>{cts} << 3 << false;
    // Also shows that the lines are off in the default settings, since nothing is switched on for
    // this row.
    QTest::newRow("no line chosen, the chord") << QList<int>{} << 4 << false;
    // Kind 5 belongs to none of the lines, so it has no effect even with the three of them chosen.
    QTest::newRow("all chosen, kind 5") << QList<int>{cts, dsr, dcd} << 5 << false;
}

void TestScanMode::serialLines() {
    QFETCH(QList<int>, chosen);
    QFETCH(int, kind);
    QFETCH(bool, counts);
    ScanSettings settings;
    // The lines are added to the default settings, in which none of them is chosen.
    for (int input : chosen)
        settings.Inputs[input] = true;
    FeatureOf<ScanFeature>(*form).ApplySettings(settings);
    LetBoardFollow();
    Choose();
    form->SwitchEvent(kind, true);
    // A held line reported again is the same press.
    form->SwitchEvent(kind, true);
    // If the second report had counted, it would have selected the first item and put the level
    // back to the rows, and the check below would fail.
    form->SwitchEvent(kind, false);
    QCOMPARE(form->Scanning().Engine().CurrentLevel(),
             counts ? ScanEngine::Level::Items : ScanEngine::Level::Rows);
}

void TestScanMode::filtersComeFromTheSettings() {
    ScanSettings settings;
    // A press has to last at least 150 ms to count. The row step of 300 ms is chosen so that both
    // tries fit into the first two rows.
    settings.AcceptanceMs = 150;
    settings.StepTimeMs = 300;
    FeatureOf<ScanFeature>(*form).ApplySettings(settings);
    LetBoardFollow();
    Choose();
    Use(Switch::Space, true);
    // One millisecond too short: the press is dropped and the scan stays on the rows.
    Wait(149);
    Use(Switch::Space, false);
    QCOMPARE(form->Scanning().Engine().CurrentLevel(), ScanEngine::Level::Rows);
    // 149 + 151 ms make one full step of 300 ms. The dropped press has neither stopped nor
    // restarted the step that was running.
    Wait(151);
    QCOMPARE(form->Board->CurrentRow, 1);
    Use(Switch::Space, true);
    // Exactly the acceptance time is enough. At 450 ms the scan is still on row 1, so that is the
    // row entered.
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
    // The scan is inside row 2 with "b" highlighted; this is the place the mouse mode has to take
    // over.
    QCOMPARE(RowColors(2), QList<WinColor>({row2, Active, row2}));

    form->Maus1->trigger();
    QVERIFY(!form->Automatik1->isChecked());
    QVERIFY(!form->Scanning().IsRunning());
    QCOMPARE(form->windowTitle(), QStringLiteral("Schrift: 80  ") + MouseCaption);
    // The clock runs on, but nothing may move any more: the scan's timing has to end with the
    // mode.
    Wait(10 * Step);
    QCOMPARE(RowColors(2), QList<WinColor>({row2, Active, row2}));
    QCOMPARE(RowColors(0), QList<WinColor>({clSilver, clSilver, clSilver}));
    // Mouse mode as ever: a right click moves one item along, Space does nothing.
    SendMouse(form->GBChar, QEvent::MouseButtonPress, Qt::RightButton);
    SendMouse(form->GBChar, QEvent::MouseButtonRelease, Qt::RightButton);
    // The move starts from "b", where the scan stopped, and goes to "c". Board and highlight carry
    // on from the same position.
    QCOMPARE(RowColors(2), QList<WinColor>({row2, row2, Active}));
    Tap(Switch::Space);
    // Space would have selected an item if the window still took it for the switch.
    QCOMPARE(ui->Output(), QString());
}

void TestScanMode::choosingTheModeAgainStartsAtTheTop() {
    Choose();
    Wait(2 * Step);
    Tap(Switch::Space);
    Choose(); // the check mark goes and comes back
    QVERIFY(form->Automatik1->isChecked());
    // Before the second choice the scan was inside row 2. The restart drops this level as well as
    // the position.
    QCOMPARE(form->Scanning().Engine().CurrentLevel(), ScanEngine::Level::Rows);
    QCOMPARE(RowColors(0), QList<WinColor>({Active, Active, Active}));
    const WinColor row2 = form->Board->Rows[2]->Items[0]->Tag;
    // The highlight inside the row that was left has to be cleared too, or two places would be lit
    // at once.
    QCOMPARE(RowColors(2), QList<WinColor>({row2, row2, row2}));
}

void TestScanMode::rebuildMidScanStartsOnTheNewBoard() {
    Choose();
    Wait(2 * Step);
    Tap(Switch::Space);
    TSetupForm& setup = *ui->windows->SetupForm;
    BoardDefinition definition = setup.Definition();
    // Four items where there were two, so that a scan still working with the old row would show.
    definition.Slot(1) = {QStringLiteral("x;y;z;w"), QStringLiteral("4"), false};
    // Without row 2, where the scan stands at this moment. Its position does not exist on the new
    // board, so it cannot simply be kept.
    definition.RowCount = 1;
    setup.SetDefinition(definition);
    // Setting the definition alone leaves the board as it is; this call builds it from the
    // definition.
    form->RebuildBoard();
    // One row from the definition and the control row, which is counted as well.
    QCOMPARE(form->Board->Count, 2);
    QCOMPARE(RowColors(0), QList<WinColor>({Active, Active, Active}));
    Wait(Step);
    QCOMPARE(RowColors(1), QList<WinColor>({Active, Active, Active, Active}));
    // With two rows the round is over after two steps and begins again at row 0.
    Wait(Step);
    QCOMPARE(RowColors(0), QList<WinColor>({Active, Active, Active}));
    // The new item boxes act as the switch, not as in mouse mode.
    SendMouse(Item(1, 3), QEvent::MouseButtonPress, Qt::LeftButton);
    SendMouse(Item(1, 3), QEvent::MouseButtonRelease, Qt::LeftButton);
    QCOMPARE(form->Scanning().Engine().CurrentLevel(), ScanEngine::Level::Items);
    // The click was on row 1, but the row entered is the one being scanned. For the switch it does
    // not matter which item lies under the pointer.
    QCOMPARE(form->Board->CurrentRow, 0);
}

void TestScanMode::settingsReadAtStart() {
    // The window made by init() has already read its settings, so a new one is needed. The file
    // must be written before Create(), which reads it.
    ui.reset();
    ui = std::make_unique<UiFixture>();
    // Sperrzeit is far above what the setting allows, to show that the value from the file is
    // limited.
    ui->WriteIni("[Automatik]\r\nSchrittzeit=2000\r\nLeertaste=0\r\nSperrzeit=99999\r\n");
    form = &ui->Create();
    // UseFakes() is not called for this window, so clock still refers to the earlier one and
    // Wait() must not be used in this test.
    TScanSetupForm& setup = FeatureOf<ScanFeature>(*ui->windows->Form1).SetupWindow();
    QCOMPARE(setup.SEStepTime->value(), 2000);
    // The 99999 from the file has become 3000, the upper limit, and not the default of 0.
    QCOMPARE(setup.SERepeatLock->value(), 3000);
    QVERIFY(!setup.InputChecks[int(ScanInput::KeySpace)]->isChecked());
    // The file says nothing about Enter, so it keeps its default of being chosen.
    QVERIFY(setup.InputChecks[int(ScanInput::KeyEnter)]->isChecked());
    QCOMPARE(form->Scanning().Settings().StepTimeMs, 2000);
    QVERIFY(!form->Scanning().Settings().Counts(ScanInput::KeySpace));
}

void TestScanMode::setupWindowIsOpenedFromTheMenu() {
    // Has to exist before the menu entry is triggered: the modal window would otherwise wait for
    // an answer that nobody gives.
    ModalAnswerer answerer;
    FeatureOf<ScanFeature>(*form).AutomatikSetup1->trigger();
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
    // "Nein" refuses the saving, not the settings: they are used until the program ends, but do
    // not reach the file.
    QTest::newRow("Nein") << QMessageBox::No << true << false << true;
    // In force before the question, whatever the answer: the window stays open with them.
    QTest::newRow("Abbrechen") << QMessageBox::Cancel << true << false << false;
}

void TestScanMode::setupOk() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, inForce);
    QFETCH(bool, saved);
    QFETCH(bool, closed);
    // A section of another part of the program, to check at the end that saving leaves it alone.
    ui->WriteIni("[System]\r\nSchrift=80\r\n");
    TScanSetupForm& setup = FeatureOf<ScanFeature>(*ui->windows->Form1).SetupWindow();
    setup.show();
    setup.SEStepTime->setValue(700);
    setup.InputChecks[int(ScanInput::LineDcd)]->setChecked(true);

    ModalAnswerer answerer(answer);
    setup.BtnOKClick();
    // Ends the test here if no question came, instead of reading past the end of the list below.
    QVERIFY(answerer.seen.size() >= 1);
    QCOMPARE(answerer.seen[0].title, QStringLiteral("Informationen"));
    QCOMPARE(answerer.seen[0].text, QStringLiteral("Setup speichern?"));
    QCOMPARE(answerer.seen[0].icon, QMessageBox::Information);
    QStringList buttons = answerer.seen[0].buttons;
    // The order of the buttons in a message box depends on the platform, so just the set of them
    // is compared.
    buttons.sort();
    QCOMPARE(buttons, QStringList({QStringLiteral("&Ja"), QStringLiteral("&Nein"),
                                   QStringLiteral("Abbrechen")}));
    // The second message confirms the saving, so it must be missing when nothing was saved.
    QCOMPARE(answerer.seen.size(), saved ? 2 : 1);
    if (saved)
        QCOMPARE(answerer.seen[1].text, QStringLiteral("Einstellungen gespeichert."));

    QCOMPARE(setup.isVisible(), !closed);
    QCOMPARE(form->Scanning().Settings().StepTimeMs, inForce ? 700 : 1200);
    QCOMPARE(form->Scanning().Settings().Counts(ScanInput::LineDcd), inForce);
    IniFile ini(ui->IniPath());
    // The default of -1 is not a possible step time, so it means that the key is not in the file.
    QCOMPARE(ini.ReadInteger(QStringLiteral("Automatik"), QStringLiteral("Schrittzeit"), -1),
             saved ? 700 : -1);
    QCOMPARE(ini.ReadBool(QStringLiteral("Automatik"), QStringLiteral("DCD"), false), saved);
    QCOMPARE(ini.ReadInteger(QStringLiteral("System"), QStringLiteral("Schrift"), -1), 80);
    // After "Abbrechen" the window is still open and is closed here; in the other cases this
    // changes nothing.
    setup.hide();
}

void TestScanMode::setupShowsTheSettingsInForce() {
    TScanSetupForm& setup = FeatureOf<ScanFeature>(*ui->windows->Form1).SetupWindow();
    setup.show();
    setup.SEStepTime->setValue(4000);
    setup.SERounds->setValue(9);
    // Cancelling drops what was entered: neither the settings in force nor the window's next
    // showing may have it.
    setup.BtnCancel->click();
    QVERIFY(!setup.isVisible());
    QCOMPARE(form->Scanning().Settings().StepTimeMs, 1200);

    setup.show();
    // The controls are filled from the settings in force each time the window is shown. Without
    // that the 4000 and 9 entered before would come back.
    QCOMPARE(setup.SEStepTime->value(), 1200);
    QCOMPARE(setup.SERounds->value(), 3);
    setup.hide();
}

void TestScanMode::setupSaveIntoWriteProtectedFileIsReported() {
    const QByteArray before("[System]\r\nSchrift=80\r\n");
    ui->WriteIni(before);
    // Without write permission the saving fails, while the settings can still be read.
    QFile::setPermissions(ui->IniPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    TScanSetupForm& setup = FeatureOf<ScanFeature>(*ui->windows->Form1).SetupWindow();
    setup.show();
    setup.SEStepTime->setValue(800);

    ModalAnswerer answerer(QMessageBox::Yes);
    setup.BtnOK->click();
    // First the question, then the error in place of the confirmation.
    QCOMPARE(answerer.seen.size(), 2);
    QCOMPARE(answerer.seen[0].text, QStringLiteral("Setup speichern?"));
    QCOMPARE(answerer.seen[1].icon, QMessageBox::Critical);
    QCOMPARE(answerer.seen[1].text,
             QStringLiteral("In %1 kann nicht geschrieben werden.").arg(form->IniFileName()));
    // A failed save is no reason to keep the window open or to take the settings back: the 800 ms
    // are used all the same.
    QVERIFY(!setup.isVisible());
    QCOMPARE(form->Scanning().Settings().StepTimeMs, 800);
    QFile file(ui->IniPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compared byte by byte, so a file that was emptied or half written would be noticed.
    QCOMPARE(file.readAll(), before);
}

namespace {
// How one control of the setup window is changed, and where the change shows.
struct SetupControl {
    // The object name of the control, by which findChild gets it; it also names the data row.
    const char* Name;
    int Value; // for a check box: 1 checked, 0 not
    // The key in the section "Automatik".
    const char* Key;
    // Reads the setting as an int, check boxes as 0 or 1, so that one comparison with Value serves
    // for each kind of control.
    std::function<int(const ScanSettings&)> Field;
};
} // namespace

Q_DECLARE_METATYPE(SetupControl)

void TestScanMode::setupRoundTripOfEachControl_data() {
    QTest::addColumn<SetupControl>("control");
    // Names the data row after the control, so a failure tells at once which one is not connected
    // properly.
    auto row = [](SetupControl control) { QTest::newRow(control.Name) << control; };
    // The values in these rows differ from the defaults. A control that is not saved or not read
    // back would show its default and fail; keep to this when adding a row.
    row({"SEStepTime", 10000, "Schrittzeit", [](const ScanSettings& s) { return s.StepTimeMs; }});
    row({"SEItemStepTime", 9300, "Feldzeit",
         [](const ScanSettings& s) { return s.ItemStepTimeMs; }});
    row({"SEFirstRowDwell", 10000, "Zeilenverweilzeit",
         [](const ScanSettings& s) { return s.FirstRowDwellMs; }});
    row({"SEFirstItemDwell", 7000, "Verweilzeit",
         [](const ScanSettings& s) { return s.FirstItemDwellMs; }});
    row({"SESelectDelay", 2500, "Nachlaufzeit",
         [](const ScanSettings& s) { return s.SelectDelayMs; }});
    row({"SEAcceptance", 350, "Annahmezeit", [](const ScanSettings& s) { return s.AcceptanceMs; }});
    row({"SERepeatLock", 1250, "Sperrzeit", [](const ScanSettings& s) { return s.RepeatLockMs; }});
    row({"CBRelease", 1, "Loslassen", [](const ScanSettings& s) { return int(s.ActOnRelease); }});
    row({"SERounds", 10, "Runden", [](const ScanSettings& s) { return s.Rounds; }});
    row({"SEItemRounds", 4, "Zeilenrunden", [](const ScanSettings& s) { return s.ItemRounds; }});
    // The signal is on by default, so this row switches it off.
    row({"CBEndSignal", 0, "Signalton", [](const ScanSettings& s) { return int(s.EndSignal); }});
    row({"CBTempoItems", 1, "Tempofelder",
         [](const ScanSettings& s) { return int(s.TempoControls); }});
}

// Each control: shown, confirmed and saved, in force, in the file, read back at the next
// start, and shown there again.
void TestScanMode::setupRoundTripOfEachControl() {
    QFETCH(SetupControl, control);
    const QString name = QString::fromLatin1(control.Name);
    ui->WriteIni("[System]\r\nSchrift=80\r\n");
    // A pointer, not a reference, because the restart below replaces the window and it has to be
    // set to the new one.
    TScanSetupForm* setup = &FeatureOf<ScanFeature>(*ui->windows->Form1).SetupWindow();
    setup->show();
    if (auto* box = setup->findChild<QSpinBox*>(name)) {
        // setValue() silently cuts a value down to the maximum. Checked first, so that a limit
        // that is too low is reported as such.
        QVERIFY(control.Value <= box->maximum());
        box->setValue(control.Value);
    } else {
        auto* check = setup->findChild<QCheckBox*>(name);
        QVERIFY2(check, qPrintable(name));
        check->setChecked(control.Value != 0);
    }
    {
        ModalAnswerer answerer(QMessageBox::Yes);
        setup->BtnOKClick();
    }
    QCOMPARE(control.Field(form->Scanning().Settings()), control.Value);
    // Check boxes are stored as 0 or 1, so reading an integer works for them too.
    QCOMPARE(IniFile(ui->IniPath())
                 .ReadInteger(QStringLiteral("Automatik"), QString::fromLatin1(control.Key), -1),
             control.Value);

    // The next start reads it and shows it.
    QFile file(ui->IniPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The content is kept here, since the old fixture is gone before the new one gets its file.
    const QByteArray saved = file.readAll();
    file.close();
    ui.reset();
    ui = std::make_unique<UiFixture>();
    ui->WriteIni(saved);
    form = &ui->Create();
    // The new window has its own clock and sound; the pointers from init() went with the old one.
    UseFakes();
    QCOMPARE(control.Field(form->Scanning().Settings()), control.Value);
    setup = &FeatureOf<ScanFeature>(*ui->windows->Form1).SetupWindow();
    setup->show();
    // Looked up again by name: the control found above belonged to the window that no longer
    // exists.
    if (auto* box = setup->findChild<QSpinBox*>(name))
        QCOMPARE(box->value(), control.Value);
    else
        QCOMPARE(setup->findChild<QCheckBox*>(name)->isChecked(), control.Value != 0);
    setup->hide();
}

void TestScanMode::setupShowsEachDefault() {
    TScanSetupForm& setup = FeatureOf<ScanFeature>(*ui->windows->Form1).SetupWindow();
    const QList<std::pair<const char*, const char*>> defaults = {
        {"SEStepTime", "(Standard: 1200 ms)"},   {"SEItemStepTime", "(Standard: wie die Zeilen)"},
        {"SEFirstRowDwell", "(Standard: 0 ms)"}, {"SEFirstItemDwell", "(Standard: 0 ms)"},
        {"SESelectDelay", "(Standard: 0 ms)"},   {"SEAcceptance", "(Standard: 0 ms)"},
        {"SERepeatLock", "(Standard: 0 ms)"},    {"CBRelease", "(Standard: aus)"},
        {"SERounds", "(Standard: 3)"},           {"SEItemRounds", "(Standard: 1)"},
        {"CBEndSignal", "(Standard: an)"},       {"CBTempoItems", "(Standard: aus)"},
    };
    for (const auto& [name, text] : defaults) {
        // The label is named after its control, for instance "LDefaultSERounds". A new control
        // needs a label named in the same way.
        auto* label = setup.findChild<QLabel*>(QStringLiteral("LDefault") + QLatin1String(name));
        QVERIFY2(label, name);
        QCOMPARE(label->text(), QString::fromUtf8(text));
    }
    // The times reach the slowest users' 10 s.
    for (QSpinBox* box : {setup.SEStepTime, setup.SEItemStepTime, setup.SEFirstRowDwell,
                          setup.SEFirstItemDwell, setup.SESelectDelay}) {
        QCOMPARE(box->maximum(), 10000);
        QCOMPARE(box->singleStep(), 100);
    }
    // The same limit at which "Schneller" stops, so the items on the board cannot reach a value
    // that the setup window could not show.
    QCOMPARE(setup.SEStepTime->minimum(), 300);
    QCOMPARE(setup.SEItemStepTime->minimum(), 300);
    // The defaults are what a window over a file without the section shows.
    setup.show();
    // With nothing in the file the item time is that of the rows, and the window shows it as a
    // number.
    QCOMPARE(setup.SEItemStepTime->value(), 1200);
    QVERIFY(setup.CBEndSignal->isChecked());
    QVERIFY(!setup.CBTempoItems->isChecked());
    QVERIFY(!setup.CBRelease->isChecked());
    setup.hide();
}

void TestScanMode::itemStepFollowsRowStepWhileEqual() {
    TScanSetupForm& setup = FeatureOf<ScanFeature>(*ui->windows->Form1).SetupWindow();
    setup.show();
    setup.SEStepTime->setValue(3000);
    // Both were at 1200, so the change of the row time takes the item time along.
    QCOMPARE(setup.SEItemStepTime->value(), 3000);
    setup.SEItemStepTime->setValue(800);
    setup.SEStepTime->setValue(4000);
    // The item time was set to 800 on its own and no longer equals the row time, so it is left
    // alone.
    QCOMPARE(setup.SEItemStepTime->value(), 800);
    setup.hide();
}

void TestScanMode::newSettingsReachTheScan() {
    ScanSettings settings;
    // Each time has a different value, so that a mix-up of two of them would change one of the
    // sums checked below.
    settings.StepTimeMs = 2000;
    settings.ItemStepTimeMs = 500;
    settings.FirstRowDwellMs = 1000;
    settings.FirstItemDwellMs = 700;
    settings.SelectDelayMs = 3000;
    settings.ActOnRelease = true;
    FeatureOf<ScanFeature>(*form).ApplySettings(settings);
    LetBoardFollow();
    Choose();
    // The first row lasts its step and its dwell time, 2000 + 1000 = 3000 ms.
    Wait(2999);
    QCOMPARE(form->Board->CurrentRow, 0);
    Wait(1);
    QCOMPARE(form->Board->CurrentRow, 1);
    // The dwell time applies to the first row alone; the second lasts just the 2000 ms.
    Wait(2000);
    QCOMPARE(form->Board->CurrentRow, 2);
    // Acting on release: the press alone does nothing.
    Use(Switch::Space, true);
    QCOMPARE(form->Scanning().Engine().CurrentLevel(), ScanEngine::Level::Rows);
    Use(Switch::Space, false);
    QCOMPARE(form->Scanning().Engine().CurrentLevel(), ScanEngine::Level::Items);
    // For the first item it is 500 + 700 = 1200 ms, counted from the release that entered the row.
    Wait(1199);
    QCOMPARE(form->Board->CurrentZeile().Current, 0);
    Wait(1);
    QCOMPARE(form->Board->CurrentZeile().Current, 1);
    Tap(Switch::Space);
    // The text is written at once; the delay holds back the scan, not the output.
    QCOMPARE(ui->Output(), QStringLiteral("b"));
    // The chosen item stays highlighted for the delay.
    Wait(2999);
    QCOMPARE(form->Scanning().Engine().CurrentLevel(), ScanEngine::Level::Selected);
    QCOMPARE(RowColors(2), QList<WinColor>({form->Board->Rows[2]->Items[0]->Tag, Active,
                                            form->Board->Rows[2]->Items[2]->Tag}));
    // The 3000 ms are over and the scan starts again at the top.
    Wait(1);
    QCOMPARE(form->Scanning().Engine().CurrentLevel(), ScanEngine::Level::Rows);
    QCOMPARE(RowColors(0), QList<WinColor>({Active, Active, Active}));
}

void TestScanMode::pauseAfterTheRoundsSoundsOnce_data() {
    QTest::addColumn<bool>("signal");
    QTest::newRow("Signalton on") << true;
    QTest::newRow("Signalton off") << false;
}

void TestScanMode::pauseAfterTheRoundsSoundsOnce() {
    QFETCH(bool, signal);
    ScanSettings settings;
    settings.Rounds = 2;
    settings.EndSignal = signal;
    FeatureOf<ScanFeature>(*form).ApplySettings(settings);
    LetBoardFollow();
    Choose();
    // Two rounds over three rows are six steps. One millisecond before their end there is no
    // signal yet.
    Wait(6 * Step - 1);
    QCOMPARE(sound->Plays, 0);
    Wait(1);
    QCOMPARE(form->Scanning().Engine().CurrentLevel(), ScanEngine::Level::Paused);
    QCOMPARE(sound->Plays, signal ? 1 : 0);
    // A long wait in the pause: the signal belongs to the start of the pause and is not repeated.
    Wait(100 * Step);
    QCOMPARE(sound->Plays, signal ? 1 : 0);
    // A press starts again at the top, silently.
    Tap(Switch::Space);
    // The press that ends the pause is used up by that. It does not enter row 0 as well, so the
    // level is still the rows.
    QCOMPARE(form->Scanning().Engine().CurrentLevel(), ScanEngine::Level::Rows);
    QCOMPARE(sound->Plays, signal ? 1 : 0);
}

// The texts of row 0, which holds the control items, from left to right.
QStringList ControlRowItemTexts(const TCharArray& board) {
    QStringList texts;
    for (ItemBox* item : board.Rows[0]->Items)
        texts << item->text();
    return texts;
}

void TestScanMode::controlRowWithoutTempoItemsIsUnchanged() {
    QCOMPARE(ControlRowItemTexts(*form->Board),
             QStringList({QStringLiteral("_"), QStringLiteral("Lösche Buchstabe"),
                          QStringLiteral("Lösche Wort")}));
    QCOMPARE(form->Board->Rows[0]->LineCount(), 1);
}

void TestScanMode::tempoItemsJoinTheControlRow() {
    // Copies of the positions, not of the boxes: the boxes are replaced when the board is rebuilt.
    const QList<QRect> before = [&] {
        QList<QRect> rects;
        for (ItemBox* item : form->Board->Rows[0]->Items)
            rects << item->geometry();
        return rects;
    }();
    // Writes "a" first, so that there is a text which the rebuild could lose.
    ui->Highlight(2, 0);
    form->SelectCurrent();
    ApplyTempoItems(true);
    // The board is built anew; the text stays.
    QCOMPARE(ui->Output(), QStringLiteral("a"));
    // Taken after the rebuild. It refers to this board, so the checks after the next change go
    // through form->Board again.
    const TCharZeile& row = *form->Board->Rows[0];
    QCOMPARE(ControlRowItemTexts(*form->Board),
             QStringList({QStringLiteral("_"), QStringLiteral("Lösche Buchstabe"),
                          QStringLiteral("Lösche Wort"), QStringLiteral("Schneller"),
                          QStringLiteral("Langsamer")}));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(row.Items[i]->geometry(), before[i]);
    // On a line of their own under the three, inside the board's box.
    QCOMPARE(row.LineCount(), 2);
    QCOMPARE(row.Items[3]->x(), before[0].x());
    // Starts at the left edge of the first item but lower down, so it is a new line and not a
    // continuation of the first.
    QVERIFY(row.Items[3]->y() > before[0].y());
    QCOMPARE(row.Items[4]->y(), row.Items[3]->y());
    for (int i = 3; i < 5; ++i)
        QVERIFY(form->GBChar->rect().contains(row.Items[i]->geometry()));

    // Switching the items off again has to give back the line they took.
    ApplyTempoItems(false);
    QCOMPARE(form->Board->Rows[0]->Count, 3);
    QCOMPARE(form->Board->Rows[0]->LineCount(), 1);
}

void TestScanMode::tempoItemsFollowSprechen() {
    ui.reset();
    ui = std::make_unique<UiFixture>();
    // The larger font makes the items wider, so that the extra ones do not fit on one line.
    ui->WriteIni("[System]\r\nSchrift=100\r\n[Sprache]\r\nSprechen=1\r\n"
                 "[Automatik]\r\nTempofelder=1\r\n");
    form = &ui->Create();
    // Set before the window is shown, so that no real speech engine is needed on the machine
    // running the test.
    FeatureOf<SpeechFeature>(*form).Speech().SetEngineFactory(
        [] { return std::make_unique<FakeSpeechEngine>(); });
    ui->Show();
    UseFakes();
    const TCharZeile& row = *form->Board->Rows[0];
    QCOMPARE(ControlRowItemTexts(*form->Board),
             QStringList({QStringLiteral("_"), QStringLiteral("Lösche Buchstabe"),
                          QStringLiteral("Lösche Wort"), QStringLiteral("Sprechen"),
                          QStringLiteral("Schneller"), QStringLiteral("Langsamer")}));
    // Under the three, which keep their places, the extra items wrap within the window: at
    // this size "Langsamer" goes on a line of its own.
    QCOMPARE(row.LineCount(), 3);
    QCOMPARE(row.Items[4]->y(), row.Items[3]->y());
    // The lines are 50 apart at this font size; "Langsamer" is the one item on the third line.
    QCOMPARE(row.Items[5]->y(), row.Items[3]->y() + 50);
    for (int i = 3; i < row.Count; ++i)
        QVERIFY(row.Items[i]->geometry().right() < form->GBChar->width());

    // Each does its own: "Schneller" changes the speed and is not taken for "Sprechen".
    ui->Highlight(0, 4);
    form->SelectCurrent();
    // A tenth less than the default of 1200. With "Sprechen" in front, "Schneller" is item 4 here
    // and not 3 as on the board without it.
    QCOMPARE(form->Scanning().Settings().StepTimeMs, 1080);
    ui->Highlight(0, 3);
    form->SelectCurrent();
    // "Sprechen" was selected in between and has left the speed as it was.
    QCOMPARE(form->Scanning().Settings().StepTimeMs, 1080);
}

void TestScanMode::tempoItemsChangeBothStepTimes_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("rowStep");
    QTest::addColumn<int>("itemStep");
    QTest::addColumn<int>("rowAfter");
    QTest::addColumn<int>("itemAfter");
    // Each step time goes down by a tenth of its own value: 1200 - 120 = 1080 and 1000 - 100 =
    // 900.
    QTest::newRow("Schneller") << 3 << 1200 << 1000 << 1080 << 900;
    // Up by a tenth: 1200 + 120 = 1320 and 1000 + 100 = 1100.
    QTest::newRow("Langsamer") << 4 << 1200 << 1000 << 1320 << 1100;
    // The times stop at 300. A tenth less than 310 would be 279, so it ends there too, and the two
    // become equal.
    QTest::newRow("Schneller at the fastest") << 3 << 300 << 310 << 300 << 300;
    // The times stop at 10000, also when the next step would go past it, as from 9999.
    QTest::newRow("Langsamer at the slowest") << 4 << 9999 << 10000 << 10000 << 10000;
}

// Selected by the switch: both step times change, the output text does not, the file has them
// at once and the setup window shows them.
void TestScanMode::tempoItemsChangeBothStepTimes() {
    QFETCH(int, item);
    QFETCH(int, rowStep);
    QFETCH(int, itemStep);
    QFETCH(int, rowAfter);
    QFETCH(int, itemAfter);
    ui->WriteIni("[System]\r\nSchrift=80\r\n");
    ScanSettings settings;
    settings.StepTimeMs = rowStep;
    settings.ItemStepTimeMs = itemStep;
    settings.TempoControls = true;
    FeatureOf<ScanFeature>(*form).ApplySettings(settings);
    LetBoardFollow();
    // Writes "b" and then "nein_", so that a change of the text by the tempo item would be
    // noticed.
    SelectByScan(2, 1);
    SelectByScan(1, 1);
    const QString before = ui->Output();
    QCOMPARE(before, QStringLiteral("bnein_"));

    SelectByScan(0, item);
    QCOMPARE(ui->Output(), before);
    QCOMPARE(form->Scanning().Settings().StepTimeMs, rowAfter);
    QCOMPARE(form->Scanning().Settings().ItemStepTimeMs, itemAfter);
    // The setup window shows them when it is shown next.
    TScanSetupForm& setup = FeatureOf<ScanFeature>(*ui->windows->Form1).SetupWindow();
    setup.show();
    // Compares the settings as a whole: showing the window must not change any other value on the
    // way.
    QCOMPARE(setup.Settings(), form->Scanning().Settings());
    QCOMPARE(setup.findChild<QSpinBox*>(QStringLiteral("SEStepTime"))->value(), rowAfter);
    QCOMPARE(setup.findChild<QSpinBox*>(QStringLiteral("SEItemStepTime"))->value(), itemAfter);
    setup.hide();
    // Reads the file again until the value is there, as the write may come after the selection has
    // returned. It has to stand before the checks below, which read the file once.
    QTRY_COMPARE(IniFile(ui->IniPath())
                     .ReadInteger(QStringLiteral("Automatik"), QStringLiteral("Schrittzeit"), -1),
                 rowAfter);
    IniFile ini(ui->IniPath());
    QCOMPARE(ini.ReadInteger(QStringLiteral("Automatik"), QStringLiteral("Feldzeit"), -1),
             itemAfter);
    QCOMPARE(ini.ReadInteger(QStringLiteral("System"), QStringLiteral("Schrift"), -1), 80);
    // Nothing else of the section is written by it.
    QCOMPARE(ini.ReadInteger(QStringLiteral("Automatik"), QStringLiteral("Runden"), -1), -1);
}

void TestScanMode::tempoChangeIsInForceFromTheNextStep() {
    ApplyTempoItems(true);
    // Item 3 is "Schneller", so both times go from 1200 to 1080.
    SelectByScan(0, 3);
    // Scanning starts again at the top with the new row time.
    QCOMPARE(form->Board->CurrentRow, 0);
    // With the old time the highlight would stay here until 1200 ms; with the new one it moves at
    // 1080.
    Wait(1079);
    QCOMPARE(form->Board->CurrentRow, 0);
    Wait(1);
    QCOMPARE(form->Board->CurrentRow, 1);
    Tap(Switch::Space);
    // Now inside row 1: the item time was changed by the same selection.
    Wait(1079);
    QCOMPARE(form->Board->CurrentZeile().Current, 0);
    Wait(1);
    QCOMPARE(form->Board->CurrentZeile().Current, 1);
}

void TestScanMode::tempoChangeIsKeptByALaterSetupSave() {
    ApplyTempoItems(true);
    // Item 4 is "Langsamer". Selected twice, it takes 1200 to 1320 and then to 1452, each time a
    // tenth of the value just reached.
    SelectByScan(0, 4);
    SelectByScan(0, 4);
    QCOMPARE(form->Scanning().Settings().StepTimeMs, 1452);
    TScanSetupForm& setup = FeatureOf<ScanFeature>(*ui->windows->Form1).SetupWindow();
    setup.show();
    // If the window still held the values from the start, saving it would undo the tempo change.
    QCOMPARE(setup.SEStepTime->value(), 1452);
    QCOMPARE(setup.SEItemStepTime->value(), 1452);
    // Changes a setting unrelated to the speed, then saves. The step times go into the file with
    // it and have to be the current ones.
    setup.SERounds->setValue(5);
    {
        ModalAnswerer answerer(QMessageBox::Yes);
        setup.BtnOKClick();
    }
    QCOMPARE(form->Scanning().Settings().StepTimeMs, 1452);
    IniFile ini(ui->IniPath());
    QCOMPARE(ini.ReadInteger(QStringLiteral("Automatik"), QStringLiteral("Schrittzeit"), -1), 1452);
    // Unlike the tempo items, the setup window saves this setting too.
    QCOMPARE(ini.ReadInteger(QStringLiteral("Automatik"), QStringLiteral("Runden"), -1), 5);
}

void TestScanMode::tempoChangeIntoWriteProtectedFileIsReported() {
    // Done before the file is protected, so that the failed save below can come from the tempo
    // item alone.
    ApplyTempoItems(true);
    const QByteArray before("[System]\r\nSchrift=80\r\n");
    ui->WriteIni(before);
    QFile::setPermissions(ui->IniPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // Here to notice any message box: the list it keeps must stay empty.
    ModalAnswerer answerer;
    SelectByScan(0, 3);
    // In force all the same; the failed save is reported, not passed over: in the window, as
    // no box may stop one-switch scanning.
    QCOMPARE(form->Scanning().Settings().StepTimeMs, 1080);
    auto* notice = form->findChild<ProblemNotice*>(QStringLiteral("ProblemNotice"));
    QVERIFY(notice);
    // The notice may appear a little after the selection, so the test waits for it.
    QTRY_VERIFY(!notice->isHidden());
    QCOMPARE(notice->Messages(),
             QStringList{
                 QStringLiteral("In %1 kann nicht geschrieben werden.").arg(form->IniFileName())});
    QVERIFY(answerer.seen.isEmpty());
    // The scan goes on in spite of the failed save. A user with a single switch could hardly
    // answer a message box.
    QVERIFY(form->Scanning().IsRunning());
    QFile file(ui->IniPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

// Creates the QApplication that the widgets need and runs the private slots as tests, the ones
// with a _data slot once for each of its rows.
QTEST_MAIN(TestScanMode)
#include "test_scanmode.moc"
