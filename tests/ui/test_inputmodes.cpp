// The input modes: mode commands and their handler slots, the mouse chord, the wheel, the
// keys and the switch events, driven by real events sent to the windows.
#include "testsupport/keyspy.h"
#include "testsupport/modalanswerer.h"
#include "testsupport/mouseevents.h"
#include "ui/setup/trs232form.h"
#include "ui/uifixture.h"

#include <QGroupBox>
#include <QMenu>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
// Drives the main form with synthetic mouse, wheel and key events and direct switch calls, and
// checks what each input mode makes of them. A test picks a mode through its menu action, sends
// input, then compares the highlight's row and item, the output text, the window title and
// ButtonState. These all live in the form, so ButtonState and the highlight carry over from one
// control to another and from one mode to the next. A new fixture for each test and data row
// brings them back to the same start: mouse mode, row 1, item 0, empty output.
const QString KeyboardCaption =
    QStringLiteral("Tastatur-Bedienung (Pfeil Links/Rechts, Enter: Abwärts)");
// Titles are compared exactly, umlauts and spacing included. The tests put "Schrift: 80  " with
// its two trailing spaces in front of these captions.
const QString WheelCaption =
    QStringLiteral("Mausrad-Bedienung (Scrollrad Auf/Ab, Enter: Maustaste)");
const QString SwitchCaption = QStringLiteral("RS232-Tasten-Bedienung");

} // namespace

// addColumn and QFETCH carry InputMode as a QVariant, which needs it known as a metatype. The
// macro specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(InputMode)

class TestInputModes : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsInMouseMode();
    void modeCommands_data();
    void modeCommands();
    void modeValue_data();
    void modeValue();
    void modeChangeKeepsBoardOutputAndState();
    void mouseClicksMove();
    void doubleClickCountsTwice();
    void mouseSequences_data();
    void mouseSequences();
    void mouseDownFocusesBoardBox();
    void buttonStateCarriedBetweenModes();
    void wheelModeButtons_data();
    void wheelModeButtons();
    void wheelNotches_data();
    void wheelNotches();
    void wheelNeverScrollsOutputInWheelMode();
    void wheelScrollsOutputInOtherModes();
    void keys_data();
    void keys();
    void keysReachControlsOutsideKeyboardMode();
    void keyboardClickedTwice();
    void mouseModesClickedTwice_data();
    void mouseModesClickedTwice();
    void switchModeClickedTwice();
    void switchEvents_data();
    void switchEvents();
    void keyboardModeAfterRebuild();
    void sideButtonsDoNothing_data();
    void sideButtonsDoNothing();

private:
    std::unique_ptr<UiFixture> ui;
    // Not deleted here: init takes it from the fixture's Create and replaces it before each test.
    TForm1* form = nullptr;

    void Press(QWidget* target, Qt::MouseButton button);
    void Release(QWidget* target, Qt::MouseButton button);
    void Click(QWidget* target, Qt::MouseButton button);
    void Wheel(QWidget* target, int delta);
    [[nodiscard]] QPoint Position();
    [[nodiscard]] QWidget* BoardBackground() { return form->GBChar; }
    // No bounds check: row must be 0 to 2 and index must lie within that row. RebuildBoard makes
    // new item boxes, so a pointer fetched before it must not be used afterwards.
    [[nodiscard]] QWidget* Item(int row, int index) { return form->Board->Rows[row]->Items[index]; }
};

// Qt Test calls this before each test function and each data row. Row 1 gets three items and row 2
// four, and expected positions count from row 1, item 0. So one step left wraps to item 2, and a
// select adds "x".
void TestInputModes::init() {
    ui = std::make_unique<UiFixture>();
    form = &ui->Create();
    ui->windows->RS232Form->HighestPort = 1;
    ui->SetSlot(1, QStringLiteral("x;y;z"), QStringLiteral("2"), false);
    ui->SetSlot(2, QStringLiteral("p;q;r;s"), QStringLiteral("3"), false);
    ui->Show();
    ui->Highlight(1, 0);
}

// Runs after a failed test as well, so a mode, a half-finished chord or leftover output can't
// reach the next test.
void TestInputModes::cleanup() {
    ui.reset();
}

void TestInputModes::Press(QWidget* target, Qt::MouseButton button) {
    SendMouse(target, QEvent::MouseButtonPress, button);
}

void TestInputModes::Release(QWidget* target, Qt::MouseButton button) {
    SendMouse(target, QEvent::MouseButtonRelease, button);
}

// Press and release are both needed: in mouse mode the press changes ButtonState, and the state
// found at the release decides between a move and a select.
void TestInputModes::Click(QWidget* target, Qt::MouseButton button) {
    Press(target, button);
    Release(target, button);
}

// delta is the vertical angle in Qt's units of an eighth of a degree, so 120 is one notch of an
// ordinary wheel. Positive means away from the user.
void TestInputModes::Wheel(QWidget* target, int delta) {
    const QPointF at(5, 5);
    // The pixel delta stays empty, which leaves the angle as the sole measure of the movement.
    // sendEvent delivers at once, so the result can be compared as soon as the call returns.
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}

// Not a screen position: x is the highlighted row and y the item within it. QPoint lets QCOMPARE
// check both at once and print both on failure.
QPoint TestInputModes::Position() {
    return {form->Board->CurrentRow, form->Board->CurrentZeile().Current};
}

void TestInputModes::startsInMouseMode() {
    QVERIFY(form->Maus1->isChecked());
    QVERIFY(!form->Tastatur1->isChecked());
    QVERIFY(form->GBCharHandlers->HasMouseDown());
    QVERIFY(form->Memo1Handlers->HasMouseUp());
    // The last of row 2's four items stands in for the boxes here; modeCommands goes through all
    // of them.
    QVERIFY(form->Board->Rows[2]->Items[3]->Handlers().HasMouseDown());
    QVERIFY(!form->OnKeyDown);
    QVERIFY(!form->OnMouseWheelUp);
    QCOMPARE(form->ButtonState, 0);
    QCOMPARE(form->windowTitle(), QStringLiteral("Schrift: 80  ") + MouseCaption);
}

void TestInputModes::modeCommands_data() {
    // command and checked are object names, looked up with findChild, not the menu texts. Wheel
    // mode expects both wheel and mouse slots filled, because its buttons select.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<bool>("keys");
    QTest::addColumn<bool>("wheel");
    QTest::addColumn<bool>("mouse");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Maus") << "Maus1"
                          << "Maus1" << false << false << true << MouseCaption;
    QTest::newRow("Mausrad") << "Mausrad1"
                             << "Mausrad1" << false << true << true << WheelCaption;
    QTest::newRow("Tastatur") << "Tastatur1"
                              << "Tastatur1" << true << false << false << KeyboardCaption;
    QTest::newRow("Externe RS232-Taste") << "RS2321"
                                         << "RS2321" << false << false << false << SwitchCaption;
}

void TestInputModes::modeCommands() {
    QFETCH(QString, command);
    QFETCH(QString, checked);
    QFETCH(bool, keys);
    QFETCH(bool, wheel);
    QFETCH(bool, mouse);
    QFETCH(QString, caption);
    // From every other mode, so that each command fills and empties what it must.
    for (QAction* from : {form->Tastatur1, form->Mausrad1, form->RS2321, form->Maus1}) {
        if (from->objectName() == command)
            continue;
        // Triggering Tastatur1 or RS2321 while it is checked would switch the mode off, and the
        // command under test would then start from no mode at all.
        if (!from->isChecked())
            from->trigger();
        form->findChild<QAction*>(command)->trigger();
        for (QAction* item : form->Steuerung1->actions())
            QCOMPARE(item->isChecked(), item->objectName() == checked);
        QCOMPARE(bool(form->OnKeyDown), keys);
        QCOMPARE(bool(form->OnMouseWheelUp), wheel);
        QCOMPARE(bool(form->OnMouseWheelDown), wheel);
        QCOMPARE(form->GBCharHandlers->HasMouseDown(), mouse);
        QCOMPARE(form->Memo1Handlers->HasMouseUp(), mouse);
        // Handlers are attached to each item box separately, so a mode change has to reach the
        // whole board, not just the box around it.
        for (const auto& row : form->Board->Rows)
            for (ItemBox* item : row->Items)
                QCOMPARE(item->Handlers().HasMouseDown(), mouse);
        QCOMPARE(form->windowTitle(), QStringLiteral("Schrift: 80  ") + caption);
    }
}

// Each of the five commands sets the one mode value, from every other mode and again from
// itself; the menu's check marks show that value, and scanning runs only in its mode.
void TestInputModes::modeValue_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<InputMode>("mode");
    // The mode after a second click on the same item. Tastatur1 and RS2321 toggle and end in None,
    // while the other three stay in their mode.
    QTest::addColumn<InputMode>("again");
    QTest::newRow("Maus") << "Maus1" << InputMode::Mouse << InputMode::Mouse;
    QTest::newRow("Tastatur") << "Tastatur1" << InputMode::Keyboard << InputMode::None;
    QTest::newRow("Mausrad") << "Mausrad1" << InputMode::Wheel << InputMode::Wheel;
    QTest::newRow("Externe RS232-Taste") << "RS2321" << InputMode::Serial << InputMode::None;
    QTest::newRow("Automatik") << "Automatik1" << InputMode::Scan << InputMode::Scan;
}

void TestInputModes::modeValue() {
    QFETCH(QString, command);
    QFETCH(InputMode, mode);
    QFETCH(InputMode, again);
    const QList<std::pair<QString, InputMode>> items = {
        {QStringLiteral("Maus1"), InputMode::Mouse},
        {QStringLiteral("Tastatur1"), InputMode::Keyboard},
        {QStringLiteral("Mausrad1"), InputMode::Wheel},
        {QStringLiteral("RS2321"), InputMode::Serial},
        {QStringLiteral("Automatik1"), InputMode::Scan}};
    // A failing QCOMPARE returns from this lambda alone, not from the test. That is why each call
    // is followed by a currentTestFailed check. With None expected, no item may be checked and
    // scanning must be stopped.
    const auto marksFollow = [&](InputMode expected) {
        QCOMPARE(form->Mode(), expected);
        for (const auto& [name, itemMode] : items)
            QCOMPARE(form->findChild<QAction*>(name)->isChecked(), itemMode == expected);
        QCOMPARE(form->Scanning().IsRunning(), expected == InputMode::Scan);
    };
    auto* item = form->findChild<QAction*>(command);
    for (const auto& [from, fromMode] : items) {
        if (from == command)
            continue;
        // The previous round may have ended in None or in the mode under test. Maus1 sets its mode
        // rather than toggling it, so going through it gives each round the same known start
        // before the other mode is chosen.
        form->findChild<QAction*>(QStringLiteral("Maus1"))->trigger();
        form->findChild<QAction*>(from)->trigger();
        marksFollow(fromMode);
        if (QTest::currentTestFailed())
            return;
        item->trigger();
        marksFollow(mode);
        if (QTest::currentTestFailed())
            return;
        item->trigger();
        marksFollow(again);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestInputModes::modeChangeKeepsBoardOutputAndState() {
    // Builds a state in which any loss would show: the right click moves from item 0 to item 1,
    // SelectCurrent writes output, and the unreleased left press leaves ButtonState at 1. The mode
    // commands must then change none of the three.
    Click(BoardBackground(), Qt::RightButton);
    form->SelectCurrent();
    Press(BoardBackground(), Qt::LeftButton);
    const QPoint position = Position();
    const QString output = ui->Output();
    for (QAction* command : {form->Tastatur1, form->Mausrad1, form->RS2321, form->Maus1}) {
        command->trigger();
        QCOMPARE(Position(), position);
        QCOMPARE(ui->Output(), output);
        QCOMPARE(form->ButtonState, 1);
    }
}

void TestInputModes::mouseClicksMove() {
    Click(BoardBackground(), Qt::RightButton);
    QCOMPARE(Position(), QPoint(1, 1));
    // A click steps on from the highlight and keeps the item index when the row changes: from row
    // 1, item 1 to row 2, item 1.
    Click(Item(1, 1), Qt::LeftButton);
    QCOMPARE(Position(), QPoint(2, 1));
    Click(form->Memo1->viewport(), Qt::RightButton);
    QCOMPARE(Position(), QPoint(2, 2));
    Click(BoardBackground(), Qt::MiddleButton); // nothing in mouse mode
    QCOMPARE(Position(), QPoint(2, 2));
    QCOMPARE(form->ButtonState, 0);
    QVERIFY(ui->Output().isEmpty());
}

void TestInputModes::doubleClickCountsTwice() {
    // Qt reports the second press of a quick pair as a double-click event instead of a press. It
    // has to count like a press, otherwise fast clicking would lose steps. Here the rows go from 1
    // to 2 and wrap to 0.
    QVERIFY(SendDoubleClick(BoardBackground(), Qt::LeftButton));
    QCOMPARE(Position(), QPoint(0, 0)); // two rows down from row 1 of three rows
}

// Tokens: L, R or M for the button, + press, - release. After each token ButtonState is
// compared; at the end the highlight's row and item and the output (a select adds "x").
void TestInputModes::mouseSequences_data() {
    // The rows pin this arithmetic: a left press adds 1 and a right press 2, except that left at 1
    // and right at 4 change nothing. A release at 3 leaves the select made and the state at -1,
    // and a release at -1 just returns to 0, so the chord's second release doesn't move. Otherwise
    // a left release goes to the next row and a right release to the next item, ending at 0.
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QString>("output");
    QTest::newRow("chord, left first, left released first")
        << "L+ R+ L- R-" << QList<int>{1, 3, -1, 0} << QPoint(1, 0) << "x";
    QTest::newRow("chord, right first")
        << "R+ L+ L- R-" << QList<int>{2, 3, -1, 0} << QPoint(1, 0) << "x";
    QTest::newRow("chord, right released first")
        << "L+ R+ R- L-" << QList<int>{1, 3, -1, 0} << QPoint(1, 0) << "x";
    // The new left press lifts -1 to 0, so the chord no longer swallows a release. The left
    // release then moves to row 2 and the right release to item 1, giving (2, 1).
    QTest::newRow("left pressed again after the chord's first release")
        << "L+ R+ L- L+ L- R-" << QList<int>{1, 3, -1, 0, 0, 0} << QPoint(2, 1) << "x";
    // Two right presses without a release between them reach 4, which is not the chord value 3.
    // The release therefore moves one item and clears the state.
    QTest::newRow("stuck right button, then right click")
        << "R+ R+ R-" << QList<int>{2, 4, 0} << QPoint(1, 1) << "";
    QTest::newRow("stuck right button, then left click")
        << "R+ L+ L-" << QList<int>{2, 3, -1} << QPoint(1, 0) << "x";
    // The third right press stays at 4 and left makes 5. Since that isn't 3 either, the left
    // release moves one row and nothing is selected.
    QTest::newRow("right held back at 4 and 5")
        << "R+ R+ R+ L+ L-" << QList<int>{2, 4, 4, 5, 0} << QPoint(2, 0) << "";
    // The middle press adds nothing, but its release at 3 completes the chord and sets -1. The
    // left release uses up the -1, and the right release then counts as an ordinary click, moving
    // to item 1.
    QTest::newRow("middle click during the chord")
        << "L+ R+ M+ M- L- R-" << QList<int>{1, 3, 3, -1, 0, 0} << QPoint(1, 1) << "x";
    QTest::newRow("middle click alone") << "M+ M-" << QList<int>{0, 0} << QPoint(1, 0) << "";
    QTest::newRow("left held, left pressed again")
        << "L+ L+ L-" << QList<int>{1, 1, 0} << QPoint(2, 0) << "";
}

void TestInputModes::mouseSequences() {
    QFETCH(QString, sequence);
    QFETCH(QList<int>, states);
    QFETCH(QPoint, position);
    QFETCH(QString, output);
    const QStringList tokens = sequence.split(QLatin1Char(' '));
    // Keeps states[i] in range below, should a row be edited on one side only.
    QCOMPARE(tokens.size(), states.size());
    for (int i = 0; i < tokens.size(); ++i) {
        const QChar which = tokens[i][0];
        const Qt::MouseButton button = which == QLatin1Char('L')   ? Qt::LeftButton
                                       : which == QLatin1Char('R') ? Qt::RightButton
                                                                   : Qt::MiddleButton;
        // Presses and releases land on all three kinds of control that carry the handlers.
        QWidget* targets[] = {BoardBackground(), form->Memo1->viewport(), Item(0, 1)};
        // The target changes with each token, so a button may go down on one control and up on
        // another: in "L+ R+ L- R-" left is pressed on the box and released on an item. This works
        // because ButtonState belongs to the form, not to the control.
        QWidget* target = targets[i % 3];
        if (tokens[i][1] == QLatin1Char('+'))
            Press(target, button);
        else
            Release(target, button);
        // QVERIFY2 is used so that the message names the token and the state found; a plain
        // comparison in this loop wouldn't tell which step failed.
        QVERIFY2(form->ButtonState == states[i],
                 qPrintable(QStringLiteral("after %1: %2").arg(tokens[i]).arg(form->ButtonState)));
    }
    QCOMPARE(Position(), position);
    QCOMPARE(ui->Output(), output);
}

void TestInputModes::mouseDownFocusesBoardBox() {
    form->Memo1->setFocus();
    Press(form->Memo1->viewport(), Qt::LeftButton);
    QVERIFY(form->GBChar->hasFocus());
    // The press has just moved the focus to the box. Giving it back to the output makes the second
    // check depend on the release alone.
    form->Memo1->setFocus();
    Release(form->Memo1->viewport(), Qt::LeftButton);
    QVERIFY(form->GBChar->hasFocus());
}

void TestInputModes::buttonStateCarriedBetweenModes() {
    // A click in wheel mode selects at once and leaves its value in ButtonState, where mouse mode
    // would return it to 0. The steps below show how that leftover 1 shifts the next two clicks in
    // mouse mode.
    form->Mausrad1->trigger();
    Click(BoardBackground(), Qt::LeftButton); // selects in wheel mode
    QCOMPARE(form->ButtonState, 1);
    QCOMPARE(ui->Output(), QStringLiteral("x"));
    form->Maus1->trigger();
    Click(BoardBackground(), Qt::RightButton); // 1 + 2 = 3: selects instead of moving
    QCOMPARE(form->ButtonState, -1);
    QCOMPARE(ui->Output(), QStringLiteral("xx"));
    QCOMPARE(Position(), QPoint(1, 0));
    Click(BoardBackground(), Qt::RightButton); // -1 + 2 = 1: moves normally
    QCOMPARE(form->ButtonState, 0);
    QCOMPARE(Position(), QPoint(1, 1));
}

void TestInputModes::wheelModeButtons_data() {
    QTest::addColumn<int>("button");
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
}

void TestInputModes::wheelModeButtons() {
    QFETCH(int, button);
    form->Mausrad1->trigger();
    // The click lands on item 2 while item 0 is highlighted. The output "x" shows that the
    // highlight decides what is selected, not the place clicked.
    Click(Item(1, 2), Qt::MouseButton(button));
    QCOMPARE(ui->Output(), QStringLiteral("x"));
    QCOMPARE(Position(), QPoint(1, 0));
}

void TestInputModes::wheelNotches_data() {
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("away from the user: next row") << QList<int>{120} << QPoint(2, 0);
    QTest::newRow("toward the user: next item") << QList<int>{-120} << QPoint(1, 1);
    QTest::newRow("two half notches") << QList<int>{60, 60} << QPoint(2, 0);
    QTest::newRow("one half notch") << QList<int>{60} << QPoint(1, 0);
    // The running sum goes 60, 0, -60 and never reaches a full notch. If a change of direction
    // threw the remainder away instead, the last two events would add up to -120 and move one
    // item.
    QTest::newRow("half notches cancel") << QList<int>{60, -60, -60} << QPoint(1, 0);
    QTest::newRow("two notches at once") << QList<int>{-240} << QPoint(1, 2);
    QTest::newRow("touchpad steps") << QList<int>{15, 15, 15, 15, 15, 15, 15, 15} << QPoint(2, 0);
    // -180 gives one step and leaves -60. The next -60 completes a second notch, so the highlight
    // ends on item 2.
    QTest::newRow("one and a half, then a half") << QList<int>{-180, -60} << QPoint(1, 2);
}

void TestInputModes::wheelNotches() {
    QFETCH(QList<int>, deltas);
    QFETCH(QPoint, position);
    form->Mausrad1->trigger();
    for (int delta : deltas)
        Wheel(form->Memo1->viewport(), delta);
    QCOMPARE(Position(), position);
}

void TestInputModes::wheelNeverScrollsOutputInWheelMode() {
    // Replacing each "ww" by "w " gives 1500 short words, which can wrap into enough lines to
    // scroll without any line breaks.
    form->Memo1->setPlainText(
        QString(3000, QLatin1Char('w')).replace(QStringLiteral("ww"), QStringLiteral("w ")));
    QScrollBar* bar = form->Memo1->verticalScrollBar();
    // With the bar at 2 and its maximum above 3, there is room to scroll down. A value still at 2
    // then means the wheel was kept from the text, not that the bar had reached its end.
    QVERIFY(bar->maximum() > 3);
    bar->setValue(2);
    form->Mausrad1->trigger();
    // Wherever the pointer is and whichever control has the focus.
    form->Memo1->setFocus();
    Wheel(form->Memo1->viewport(), -120);
    Wheel(form->Memo1->verticalScrollBar(), -120);
    Wheel(Item(1, 0), -120);
    QCOMPARE(bar->value(), 2);
    QCOMPARE(Position(), QPoint(1, 0)); // three notches toward the user in a row of three
}

void TestInputModes::wheelScrollsOutputInOtherModes() {
    form->Memo1->setPlainText(
        QString(3000, QLatin1Char('w')).replace(QStringLiteral("ww"), QStringLiteral("w ")));
    QScrollBar* bar = form->Memo1->verticalScrollBar();
    // The form is still in its starting mouse mode. From the top, one notch toward the user has to
    // raise the bar's value, while the highlight stays where it is.
    bar->setValue(0);
    Wheel(form->Memo1->viewport(), -120);
    QVERIFY(bar->value() > 0);
    QCOMPARE(Position(), QPoint(1, 0));
}

void TestInputModes::keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // In keyboard mode a key press replaces the whole title with the key's number, including keys
    // that do nothing else. The numbers match Windows virtual keys, such as 37 for left and 45 for
    // insert.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QString>("output");
    QTest::newRow("left") << int(Qt::Key_Left) << 0 << "37" << QPoint(1, 2) << "";
    QTest::newRow("up") << int(Qt::Key_Up) << 0 << "38" << QPoint(0, 0) << "";
    QTest::newRow("right") << int(Qt::Key_Right) << 0 << "39" << QPoint(1, 1) << "";
    QTest::newRow("down") << int(Qt::Key_Down) << 0 << "40" << QPoint(2, 0) << "";
    QTest::newRow("insert") << int(Qt::Key_Insert) << 0 << "45" << QPoint(1, 0) << "x";
    // Qt reports both zeros as Key_0, and the keypad modifier alone tells them apart: this one
    // shows 96 and selects, whereas the digit row's zero shows 48 and does nothing.
    QTest::newRow("keypad 0, Num Lock on")
        << int(Qt::Key_0) << int(Qt::KeypadModifier) << "96" << QPoint(1, 0) << "x";
    QTest::newRow("keypad 0, Num Lock off")
        << int(Qt::Key_Insert) << int(Qt::KeypadModifier) << "45" << QPoint(1, 0) << "x";
    QTest::newRow("enter") << int(Qt::Key_Return) << 0 << "13" << QPoint(1, 0) << "";
    QTest::newRow("digit 0") << int(Qt::Key_0) << 0 << "48" << QPoint(1, 0) << "";
    QTest::newRow("letter") << int(Qt::Key_A) << 0 << "65" << QPoint(1, 0) << "";
    QTest::newRow("umlaut") << int(Qt::Key_Adiaeresis) << 0 << "222" << QPoint(1, 0) << "";
    QTest::newRow("tab") << int(Qt::Key_Tab) << 0 << "9" << QPoint(1, 0) << "";
}

void TestInputModes::keys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, caption);
    QFETCH(QPoint, position);
    QFETCH(QString, output);
    form->Tastatur1->trigger();
    form->Memo1->setFocus();
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    // Counts the key presses that still arrive at the focused control. Zero at the end means that
    // the form took the key before the output text could act on it.
    KeySpy spy(focus);
    QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(form->windowTitle(), caption);
    QCOMPARE(Position(), position);
    QCOMPARE(ui->Output(), output);
    QCOMPARE(spy.presses, 0); // every key is consumed
    // Matters most for the tab row, where Qt would normally pass the focus on to another control.
    QCOMPARE(QApplication::focusWidget(), focus);
}

void TestInputModes::keysReachControlsOutsideKeyboardMode() {
    form->Memo1->setFocus();
    KeySpy spy(form->Memo1);
    // The counterpart to keys(): here the spy must count one press, which also proves that its
    // zero in keyboard mode means something. The right arrow neither moves the highlight nor
    // changes the title.
    QTest::keyClick(form->Memo1, Qt::Key_Right);
    QCOMPARE(spy.presses, 1);
    QCOMPARE(Position(), QPoint(1, 0));
    QCOMPARE(form->windowTitle(), QStringLiteral("Schrift: 80  ") + MouseCaption);
}

void TestInputModes::keyboardClickedTwice() {
    form->Tastatur1->trigger();
    QVERIFY(form->Tastatur1->isChecked());
    form->Tastatur1->trigger();
    for (QAction* item : form->Steuerung1->actions())
        QVERIFY(!item->isChecked());
    // The title falls back to the mouse caption although no mode is checked and the mouse slots
    // stay empty, so it can't be used to tell which mode is active.
    QCOMPARE(form->windowTitle(), QStringLiteral("Schrift: 80  ") + MouseCaption);
    QVERIFY(!form->GBCharHandlers->HasMouseDown());
    QVERIFY(!form->OnMouseWheelUp);
    QTest::keyClick(form, Qt::Key_Right); // the keys still act
    QCOMPARE(Position(), QPoint(1, 1));
    QCOMPARE(form->windowTitle(), QStringLiteral("39"));
    Click(BoardBackground(), Qt::LeftButton); // the mouse does nothing
    Wheel(BoardBackground(), 120);
    QCOMPARE(Position(), QPoint(1, 1));
}

void TestInputModes::mouseModesClickedTwice_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("wheel");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Maus") << QStringLiteral("Maus1") << false << MouseCaption;
    QTest::newRow("Mausrad") << QStringLiteral("Mausrad1") << true << WheelCaption;
}

// "Maus" and "Mausrad" set their check mark rather than toggle it: clicked while checked, the
// mode stays as it is.
void TestInputModes::mouseModesClickedTwice() {
    QFETCH(QString, command);
    QFETCH(bool, wheel);
    QFETCH(QString, caption);
    auto* item = form->findChild<QAction*>(command);
    // Maus1 is already checked after init, so both of its triggers hit a checked item. Mausrad1 is
    // checked by the first trigger and clicked again by the second.
    item->trigger();
    QVERIFY(item->isChecked());
    item->trigger();
    for (QAction* other : form->Steuerung1->actions())
        QCOMPARE(other->isChecked(), other == item);
    QCOMPARE(form->windowTitle(), QStringLiteral("Schrift: 80  ") + caption);
    QVERIFY(!form->OnKeyDown);
    QCOMPARE(bool(form->OnMouseWheelUp), wheel);
    QVERIFY(form->GBCharHandlers->HasMouseDown());
    QVERIFY(form->Memo1Handlers->HasMouseUp());
    // The mode acts: a right click moves one item along (mouse) or selects (wheel).
    Click(BoardBackground(), Qt::RightButton);
    QCOMPARE(Position(), wheel ? QPoint(1, 0) : QPoint(1, 1));
    QCOMPARE(ui->Output(), wheel ? QStringLiteral("x") : QString());
    Wheel(BoardBackground(), 120);
    QCOMPARE(Position(), wheel ? QPoint(2, 0) : QPoint(1, 1));
}

void TestInputModes::switchModeClickedTwice() {
    form->RS2321->trigger();
    form->SwitchEvent(1, true);
    QCOMPARE(Position(), QPoint(1, 1));
    form->RS2321->trigger();
    for (QAction* item : form->Steuerung1->actions())
        QVERIFY(!item->isChecked());
    QCOMPARE(form->windowTitle(), QStringLiteral("Schrift: 80  ") + MouseCaption);
    // Unlike keyboard mode, whose keys still act after the second click, this mode leaves nothing
    // behind: switch, key and mouse are tried in turn and the highlight stays at (1, 1).
    form->SwitchEvent(1, true);
    QTest::keyClick(form, Qt::Key_Right);
    Click(BoardBackground(), Qt::RightButton);
    QCOMPARE(Position(), QPoint(1, 1)); // no input acts until a mode is chosen again
}

void TestInputModes::switchEvents_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QString>("output");
    // Kinds 1 to 4 act on the press and in switch mode alone; 2 and 4 both select. Kinds 0 and 5
    // test the values just outside that range, and the last three rows send valid kinds in other
    // modes.
    QTest::newRow("1: next item") << "RS2321" << 1 << true << QPoint(1, 1) << "";
    QTest::newRow("2: select") << "RS2321" << 2 << true << QPoint(1, 0) << "x";
    QTest::newRow("3: next row") << "RS2321" << 3 << true << QPoint(2, 0) << "";
    QTest::newRow("4: select") << "RS2321" << 4 << true << QPoint(1, 0) << "x";
    QTest::newRow("released") << "RS2321" << 1 << false << QPoint(1, 0) << "";
    QTest::newRow("kind 0") << "RS2321" << 0 << true << QPoint(1, 0) << "";
    QTest::newRow("kind 5") << "RS2321" << 5 << true << QPoint(1, 0) << "";
    QTest::newRow("mouse mode") << "Maus1" << 1 << true << QPoint(1, 0) << "";
    QTest::newRow("keyboard mode") << "Tastatur1" << 2 << true << QPoint(1, 0) << "";
    QTest::newRow("wheel mode") << "Mausrad1" << 3 << true << QPoint(1, 0) << "";
}

void TestInputModes::switchEvents() {
    QFETCH(QString, mode);
    QFETCH(int, kind);
    QFETCH(bool, pressed);
    QFETCH(QPoint, position);
    QFETCH(QString, output);
    form->findChild<QAction*>(mode)->trigger();
    form->Memo1->setFocus();
    // A pending left press and a focused output text are set up first, because a switch event
    // handled like a mouse click would disturb both.
    form->ButtonState = 1;
    form->SwitchEvent(kind, pressed);
    QCOMPARE(Position(), position);
    QCOMPARE(ui->Output(), output);
    QCOMPARE(form->ButtonState, 1);   // switch events leave the chord alone
    QVERIFY(form->Memo1->hasFocus()); // and move no focus
}

void TestInputModes::keyboardModeAfterRebuild() {
    form->Tastatur1->trigger();
    // Keyboard mode has emptied the mouse slots, but the rebuilt boxes come with theirs filled.
    // For a while, clicks act on the items and not on the box or the output. The highlight is set
    // again so that the positions below have a known start.
    form->RebuildBoard();
    ui->Highlight(1, 0);
    // New item boxes carry the mouse handlers from their creation, whatever the mode.
    Click(Item(1, 1), Qt::LeftButton);
    QCOMPARE(Position(), QPoint(2, 0));
    Click(BoardBackground(), Qt::LeftButton);
    Click(form->Memo1->viewport(), Qt::RightButton);
    QCOMPARE(Position(), QPoint(2, 0));
    // Keyboard mode itself outlives the rebuild: down from row 2, the last one, wraps to row 0.
    QTest::keyClick(form, Qt::Key_Down);
    QCOMPARE(Position(), QPoint(0, 0));
    // Choosing the mode again empties the item boxes' slots once more.
    form->Tastatur1->trigger();
    // Two triggers are needed, as the first one unchecks the item and the second one turns the
    // mode on again.
    form->Tastatur1->trigger();
    Click(Item(1, 1), Qt::LeftButton);
    QCOMPARE(Position(), QPoint(0, 0));
}

void TestInputModes::sideButtonsDoNothing_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<Qt::MouseButton>("button");
    for (const char* mode : {"Maus1", "Mausrad1", "Tastatur1", "RS2321"}) {
        QTest::addRow("%s, back", mode) << QString::fromLatin1(mode) << Qt::BackButton;
        QTest::addRow("%s, forward", mode) << QString::fromLatin1(mode) << Qt::ForwardButton;
    }
}

// A mouse's side buttons are no input: not alone, not inside a chord of the two main buttons,
// not on the board, its box or the output text, in no mode.
void TestInputModes::sideButtonsDoNothing() {
    QFETCH(QString, mode);
    QFETCH(Qt::MouseButton, button);
    form->findChild<QAction*>(mode)->trigger();
    ui->Highlight(1, 1);
    QWidget* outputArea = form->Memo1->viewport();
    // The board as after a rebuild: every item box takes mouse input, whatever the mode.
    form->RebuildBoard();
    // Item 1 is highlighted so that a step in either direction would show, and a select would
    // write "y". The boxes used below are fetched after the rebuild, which replaced the earlier
    // ones.
    ui->Highlight(1, 1);
    // Moves the focus away from the board box, so the check in the loop notices a side button that
    // pulls it there as the main buttons do.
    form->setFocus();
    for (QWidget* target : {Item(1, 1), BoardBackground(), outputArea}) {
        Click(target, button);
        QCOMPARE(Position(), QPoint(1, 1));
        QCOMPARE(form->ButtonState, 0);
        QVERIFY(ui->Output().isEmpty());
        QVERIFY(!form->GBChar->hasFocus());
    }

    // Left held, a side button clicked, right pressed, left released: the chord selects as
    // it would without the side button, where the mouse handlers are attached.
    QWidget* item = Item(1, 1);
    Press(item, Qt::LeftButton);
    Click(item, button);
    Press(item, Qt::RightButton);
    Release(item, Qt::LeftButton);
    Release(item, Qt::RightButton);
    // In wheel mode the left and the right button each select, which gives "yy". In the other
    // modes the item still has its mouse handlers from the rebuild, and the chord selects once.
    QCOMPARE(ui->Output(),
             mode == QStringLiteral("Mausrad1") ? QStringLiteral("yy") : QStringLiteral("y"));
    QCOMPARE(Position(), QPoint(1, 1));
    // Wheel mode adds 1 and 2 and its releases take nothing back, so 3 remains. Elsewhere the
    // state runs 1, 3, -1, 0, with the side button's click changing nothing in between.
    QCOMPARE(form->ButtonState, mode == QStringLiteral("Mausrad1") ? 3 : 0);
}

QTEST_MAIN(TestInputModes)
#include "test_inputmodes.moc"
