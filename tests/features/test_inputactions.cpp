// What each input path makes of its events: keys, wheel notches, serial switch kinds, button
// releases in wheel mode, the mouse chord step by step, and the switch kinds as scan inputs.
#include "features/inputactions.h"

#include <QtTest>
#include <limits>

// Checks the functions that turn raw input into board actions and scan inputs, giving each one
// rows of input and the answer expected. Keys, the wheel, the serial switches and single buttons
// are checked by one call a row. The mouse chord and the joystick depend on what came before, so
// they are also run over whole sequences of events, in which the test hands the state returned by
// one call to the next. The metatype declarations let the test tables store these types, and
// QFETCH reads them back by exactly the same type.
Q_DECLARE_METATYPE(BoardAction)
Q_DECLARE_METATYPE(std::optional<BoardAction>)
Q_DECLARE_METATYPE(ScanInput)

namespace {
// A value put into a row must have exactly the type of its column, so an empty answer needs this
// typed constant: std::nullopt has a type of its own and would not fit. The rows with an action
// wrap it in std::optional for the same reason.
const std::optional<BoardAction> None;
} // namespace

// QtTest pairs the slots by name: it runs keyAction_data first and then keyAction once for each
// row. Both have to stay private slots, and renaming one of a pair without the other cuts the test
// off from its rows.
class TestInputActions : public QObject {
    Q_OBJECT

private slots:
    void keyAction_data();
    void keyAction();
    void wheelAction_data();
    void wheelAction();
    void switchAction_data();
    void switchAction();
    void inputButtons_data();
    void inputButtons();
    void chordPress_data();
    void chordPress();
    void chordRelease_data();
    void chordRelease();
    void chordSequences_data();
    void chordSequences();
    void switchScanInputs_data();
    void switchScanInputs();
    void joystickSequences_data();
    void joystickSequences();
};

// The arrows move, while insert and keypad 0 select. The rows without an action matter as much:
// enter and space do not select here, and digit 0 (48) must not be mixed up with keypad 0 (96).
void TestInputActions::keyAction_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<std::optional<BoardAction>>("action");
    QTest::newRow("left arrow") << 37 << std::optional(BoardAction::PrevItem);
    QTest::newRow("up arrow") << 38 << std::optional(BoardAction::PrevRow);
    QTest::newRow("right arrow") << 39 << std::optional(BoardAction::NextItem);
    QTest::newRow("down arrow") << 40 << std::optional(BoardAction::NextRow);
    QTest::newRow("insert") << 45 << std::optional(BoardAction::Select);
    QTest::newRow("keypad 0") << 96 << std::optional(BoardAction::Select);
    QTest::newRow("enter") << 13 << None;
    QTest::newRow("space") << 32 << None;
    QTest::newRow("digit 0") << 48 << None;
    QTest::newRow("letter A") << 65 << None;
    QTest::newRow("delete") << 46 << None;
    QTest::newRow("page down") << 34 << None;
    // The two ends, 0 and 0xFFFF, have to come back empty like any other code without an action.
    QTest::newRow("no code") << 0 << None;
    QTest::newRow("largest code") << 0xFFFF << None;
}

void TestInputActions::keyAction() {
    QFETCH(int, key);
    QFETCH(std::optional<BoardAction>, action);
    QCOMPARE(KeyAction(key), action);
}

// Both directions move forward, one by rows and the other by items, so the wheel gives no way
// back.
void TestInputActions::wheelAction_data() {
    QTest::addColumn<bool>("away");
    QTest::addColumn<BoardAction>("action");
    QTest::newRow("away from the user") << true << BoardAction::NextRow;
    QTest::newRow("toward the user") << false << BoardAction::NextItem;
}

void TestInputActions::wheelAction() {
    QFETCH(bool, away);
    QFETCH(BoardAction, action);
    QCOMPARE(WheelAction(away), action);
}

// Kinds 1 to 4 are the whole valid range. Kind 4 stands for two lines at once and still gives one
// action, Select, not the NextItem and NextRow that its lines give singly. Values outside the
// range, negative ones and both limits of qint32 included, give no action.
void TestInputActions::switchAction_data() {
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<std::optional<BoardAction>>("action");
    QTest::newRow("1: CTS") << 1 << std::optional(BoardAction::NextItem);
    QTest::newRow("2: DCD") << 2 << std::optional(BoardAction::Select);
    QTest::newRow("3: DSR") << 3 << std::optional(BoardAction::NextRow);
    QTest::newRow("4: CTS and DSR") << 4 << std::optional(BoardAction::Select);
    QTest::newRow("0") << 0 << None;
    QTest::newRow("5") << 5 << None;
    QTest::newRow("-1") << -1 << None;
    QTest::newRow("largest") << std::numeric_limits<qint32>::max() << None;
    QTest::newRow("smallest") << std::numeric_limits<qint32>::min() << None;
}

void TestInputActions::switchAction() {
    QFETCH(qint32, kind);
    QFETCH(std::optional<BoardAction>, action);
    QCOMPARE(SwitchAction(kind), action);
}

// In wheel mode the wheel does the moving, so the release of left, right or middle alike selects.
// Buttons that are no input have an empty action too, which keeps the two answers for a button in
// step.
void TestInputActions::inputButtons_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("input");
    QTest::addColumn<std::optional<BoardAction>>("wheelModeRelease");
    QTest::newRow("left") << Qt::LeftButton << true << std::optional(BoardAction::Select);
    QTest::newRow("right") << Qt::RightButton << true << std::optional(BoardAction::Select);
    QTest::newRow("middle") << Qt::MiddleButton << true << std::optional(BoardAction::Select);
    QTest::newRow("back") << Qt::BackButton << false << None;
    QTest::newRow("forward") << Qt::ForwardButton << false << None;
    QTest::newRow("extra 4") << Qt::ExtraButton4 << false << None;
    QTest::newRow("none") << Qt::NoButton << false << None;
}

void TestInputActions::inputButtons() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, input);
    QFETCH(std::optional<BoardAction>, wheelModeRelease);
    QCOMPARE(IsInputButton(button), input);
    QCOMPARE(WheelModeRelease(button), wheelModeRelease);
}

// The state is a running sum: left adds 1 and right adds 2, so 3 means both are held, and -1 is
// left behind by a finished chord. Two guards stop the sum: left adds nothing at 1, and right adds
// nothing at 4 or 5. Middle never changes the state in these rows.
void TestInputActions::chordPress_data() {
    QTest::addColumn<qint32>("state");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<qint32>("after");
    QTest::newRow("left from nothing") << 0 << Qt::LeftButton << 1;
    QTest::newRow("left while left held") << 1 << Qt::LeftButton << 1;
    QTest::newRow("left while right held") << 2 << Qt::LeftButton << 3;
    // After a chord the sum goes on from -1, so a new left press gives 0 and not 1, and a right
    // press gives 1 and not 2.
    QTest::newRow("left after a chord") << -1 << Qt::LeftButton << 0;
    // Left is held back at 1 alone. At 3 and 4 it still counts up, to 4 and 5, although both
    // values already lie beyond the chord.
    QTest::newRow("left at 3") << 3 << Qt::LeftButton << 4;
    QTest::newRow("left at 4") << 4 << Qt::LeftButton << 5;
    QTest::newRow("right from nothing") << 0 << Qt::RightButton << 2;
    QTest::newRow("right while left held") << 1 << Qt::RightButton << 3;
    // A second right press without a release, as when the first release got lost, goes from 2 to 4
    // and skips the chord value 3.
    QTest::newRow("right while right held") << 2 << Qt::RightButton << 4;
    QTest::newRow("right after a chord") << -1 << Qt::RightButton << 1;
    QTest::newRow("right at 3") << 3 << Qt::RightButton << 5;
    QTest::newRow("right held back at 4") << 4 << Qt::RightButton << 4;
    QTest::newRow("right held back at 5") << 5 << Qt::RightButton << 5;
    // The guard for right covers just 4 and 5: at 6 the sum grows again, to 8.
    QTest::newRow("right at 6") << 6 << Qt::RightButton << 8;
    QTest::newRow("right at -2") << -2 << Qt::RightButton << 0;
    QTest::newRow("right at -3") << -3 << Qt::RightButton << -1;
    QTest::newRow("middle") << 0 << Qt::MiddleButton << 0;
    QTest::newRow("middle during the chord") << 3 << Qt::MiddleButton << 3;
    QTest::newRow("middle after a chord") << -1 << Qt::MiddleButton << -1;
}

void TestInputActions::chordPress() {
    QFETCH(qint32, state);
    QFETCH(Qt::MouseButton, button);
    QFETCH(qint32, after);
    QCOMPARE(ChordPress(state, button), after);
}

// The state is looked at before the button. At 3 the release of any of the three buttons selects
// and leaves -1; at -1 the next release is swallowed and leads back to 0. In the other states the
// button alone decides: left gives NextRow, right gives NextItem, middle gives nothing, and the
// state returns to 0.
void TestInputActions::chordRelease_data() {
    QTest::addColumn<qint32>("state");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<qint32>("after");
    QTest::addColumn<std::optional<BoardAction>>("action");
    QTest::newRow("left click") << 1 << Qt::LeftButton << 0 << std::optional(BoardAction::NextRow);
    QTest::newRow("right click") << 2 << Qt::RightButton << 0
                                 << std::optional(BoardAction::NextItem);
    QTest::newRow("middle click") << 0 << Qt::MiddleButton << 0 << None;
    QTest::newRow("chord, left first")
        << 3 << Qt::LeftButton << -1 << std::optional(BoardAction::Select);
    QTest::newRow("chord, right first")
        << 3 << Qt::RightButton << -1 << std::optional(BoardAction::Select);
    QTest::newRow("chord, middle")
        << 3 << Qt::MiddleButton << -1 << std::optional(BoardAction::Select);
    // This swallowed release is the second button of the chord coming up. Without it, letting go
    // of both buttons would select and then move as well.
    QTest::newRow("after a chord, left") << -1 << Qt::LeftButton << 0 << None;
    QTest::newRow("after a chord, right") << -1 << Qt::RightButton << 0 << None;
    QTest::newRow("after a chord, middle") << -1 << Qt::MiddleButton << 0 << None;
    // A release acts even when no press was counted, since at 0 the button still decides.
    QTest::newRow("left at 0") << 0 << Qt::LeftButton << 0 << std::optional(BoardAction::NextRow);
    QTest::newRow("right at 4") << 4 << Qt::RightButton << 0
                                << std::optional(BoardAction::NextItem);
    QTest::newRow("left at 5") << 5 << Qt::LeftButton << 0 << std::optional(BoardAction::NextRow);
    QTest::newRow("middle at 2") << 2 << Qt::MiddleButton << 0 << None;
}

void TestInputActions::chordRelease() {
    QFETCH(qint32, state);
    QFETCH(Qt::MouseButton, button);
    QFETCH(qint32, after);
    QFETCH(std::optional<BoardAction>, action);
    const ChordStep step = ChordRelease(state, button);
    QCOMPARE(step.State, after);
    QCOMPARE(step.Action, action);
}

// Tokens: L, R or M for the button, + press, - release; the states after each token and the
// actions of the releases, in order.
void TestInputActions::chordSequences_data() {
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<QList<BoardAction>>("actions");
    QTest::newRow("chord, left released first")
        << "L+ R+ L- R-" << QList<int>{1, 3, -1, 0} << QList<BoardAction>{BoardAction::Select};
    QTest::newRow("chord, right pressed and released first")
        << "R+ L+ R- L-" << QList<int>{2, 3, -1, 0} << QList<BoardAction>{BoardAction::Select};
    // The first release leaves -1, and the extra left press turns that into 0. With the mark of
    // the finished chord gone, nothing is swallowed any more, so both later releases move: NextRow
    // for left, then NextItem for right.
    QTest::newRow("left pressed again after the chord's first release")
        << "L+ R+ L- L+ L- R-" << QList<int>{1, 3, -1, 0, 0, 0}
        << QList<BoardAction>{BoardAction::Select, BoardAction::NextRow, BoardAction::NextItem};
    QTest::newRow("stuck right button, then right click")
        << "R+ R+ R-" << QList<int>{2, 4, 0} << QList<BoardAction>{BoardAction::NextItem};
    // With the right press still counted as 2, a plain left click makes 3 and is taken for a
    // chord, so it selects instead of moving.
    QTest::newRow("stuck right button, then left click")
        << "R+ L+ L-" << QList<int>{2, 3, -1} << QList<BoardAction>{BoardAction::Select};
    // Middle going down leaves 3 alone, but its release ends the chord and selects. The left
    // release is then the swallowed one, and the right release, now at 0, moves to the next item.
    QTest::newRow("middle click during the chord")
        << "L+ R+ M+ M- L- R-" << QList<int>{1, 3, 3, -1, 0, 0}
        << QList<BoardAction>{BoardAction::Select, BoardAction::NextItem};
    QTest::newRow("double click") << "L+ L- L+ L-" << QList<int>{1, 0, 1, 0}
                                  << QList<BoardAction>{BoardAction::NextRow, BoardAction::NextRow};
}

void TestInputActions::chordSequences() {
    QFETCH(QString, sequence);
    QFETCH(QList<int>, states);
    QFETCH(QList<BoardAction>, actions);
    const QStringList tokens = sequence.split(QLatin1Char(' '));
    // Guards states[i] in the loop below: a failed comparison leaves the test before a list that
    // is too short can be read past its end.
    QCOMPARE(tokens.size(), states.size());
    qint32 state = 0;
    QList<BoardAction> done;
    for (int i = 0; i < tokens.size(); ++i) {
        // Tokens must be parted by exactly one space, since a double space would give an empty
        // token with no first character. Any letter other than L and R counts as the middle
        // button.
        const QChar which = tokens[i][0];
        const Qt::MouseButton button = which == QLatin1Char('L')   ? Qt::LeftButton
                                       : which == QLatin1Char('R') ? Qt::RightButton
                                                                   : Qt::MiddleButton;
        if (tokens[i][1] == QLatin1Char('+')) {
            state = ChordPress(state, button);
        } else {
            const ChordStep step = ChordRelease(state, button);
            state = step.State;
            // Only releases can add to the list, and those without an action leave no gap, so the
            // expected actions are fewer than the releases wherever one was swallowed.
            if (step.Action)
                done << *step.Action;
        }
        // Checked after each token, with the token in the message, because a wrong state would
        // spoil every later step and hide where it began.
        QVERIFY2(state == states[i],
                 qPrintable(QStringLiteral("after %1: %2").arg(tokens[i]).arg(state)));
    }
    QCOMPARE(done, actions);
}

// Unlike SwitchAction, this keeps the lines apart: kind 4 gives both CTS and DSR, in that order,
// since comparing lists compares order too. Kinds outside 1 to 4 give an empty list, and the sign
// is not dropped: -4 is not read as 4.
void TestInputActions::switchScanInputs_data() {
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<QList<ScanInput>>("inputs");
    QTest::newRow("1: CTS") << 1 << QList<ScanInput>{ScanInput::LineCts};
    QTest::newRow("2: DCD") << 2 << QList<ScanInput>{ScanInput::LineDcd};
    QTest::newRow("3: DSR") << 3 << QList<ScanInput>{ScanInput::LineDsr};
    QTest::newRow("4: CTS and DSR")
        << 4 << QList<ScanInput>{ScanInput::LineCts, ScanInput::LineDsr};
    QTest::newRow("0") << 0 << QList<ScanInput>{};
    QTest::newRow("5") << 5 << QList<ScanInput>{};
    QTest::newRow("-4") << -4 << QList<ScanInput>{};
}

void TestInputActions::switchScanInputs() {
    QFETCH(qint32, kind);
    QFETCH(QList<ScanInput>, inputs);
    QCOMPARE(SwitchScanInputs(kind), inputs);
}

namespace {
// Puts actions into words so that a failed comparison of lists can print them. A dash stands for
// no action, which keeps one entry per event.
QString ActionName(std::optional<BoardAction> action) {
    if (!action)
        return QStringLiteral("-");
    switch (*action) {
    case BoardAction::NextItem:
        return QStringLiteral("NextItem");
    case BoardAction::PrevItem:
        return QStringLiteral("PrevItem");
    case BoardAction::NextRow:
        return QStringLiteral("NextRow");
    case BoardAction::PrevRow:
        return QStringLiteral("PrevRow");
    case BoardAction::Select:
        return QStringLiteral("Select");
    }
    // Reached only by a value outside the enumerators. No row expects the question mark, so such a
    // value makes the test fail.
    return QStringLiteral("?");
}

// The characters are taken as Latin-1, which is enough for the plain names used in the rows.
QStringList Names(std::initializer_list<const char*> names) {
    QStringList list;
    for (const char* name : names)
        list.append(QLatin1String(name));
    return list;
}
} // namespace

// Each event is a button number, pressed when positive and released when negative; after each
// one, the action it gives and whether the select input is held.
void TestInputActions::joystickSequences_data() {
    QTest::addColumn<QList<int>>("assignment"); // Rechts, Links, Unten
    QTest::addColumn<QList<int>>("events");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QList<bool>>("selectHeld");
    const QList<int> defaults{1, 2, 3};
    QTest::newRow("Rechts: next item")
        << defaults << QList<int>{1, -1} << Names({"NextItem", "-"}) << QList<bool>{false, false};
    QTest::newRow("Links: next row")
        << defaults << QList<int>{2, -2} << Names({"NextRow", "-"}) << QList<bool>{false, false};
    QTest::newRow("Unten: select, held until let go")
        << defaults << QList<int>{3, -3} << Names({"Select", "-"}) << QList<bool>{true, false};
    // The first press moves at once, because nothing yet tells that a second will follow. Button 2
    // then finds 1 held, so it selects instead of giving NextRow. Letting go of either one ends
    // the held select, and releases give no action.
    QTest::newRow("1 then 2: moves, then selects")
        << defaults << QList<int>{1, 2, -2, -1} << Names({"NextItem", "Select", "-", "-"})
        << QList<bool>{false, true, false, false};
    QTest::newRow("2 then 1: moves, then selects")
        << defaults << QList<int>{2, 1, -1, -2} << Names({"NextRow", "Select", "-", "-"})
        << QList<bool>{false, true, false, false};
    // The chord does not need both buttons to start anew: with 1 still down, every fresh press of
    // 2 selects again.
    QTest::newRow("chord again while 1 stays held")
        << defaults << QList<int>{1, 2, -2, 2} << Names({"NextItem", "Select", "-", "Select"})
        << QList<bool>{false, true, false, true};
    QTest::newRow("a held button pressed again is that press going on")
        << defaults << QList<int>{1, 1, -1, -1} << Names({"NextItem", "-", "-", "-"})
        << QList<bool>{false, false, false, false};
    QTest::newRow("a release without a press does nothing")
        << defaults << QList<int>{-3, 3} << Names({"-", "Select"}) << QList<bool>{false, true};
    QTest::newRow("other buttons do nothing")
        << defaults << QList<int>{4, 12, -4, -12} << Names({"-", "-", "-", "-"})
        << QList<bool>{false, false, false, false};
    QTest::newRow("Unten held while 1 comes")
        << defaults << QList<int>{3, 1} << Names({"Select", "NextItem"}) << QList<bool>{true, true};
    QTest::newRow("buttons assigned elsewhere")
        << QList<int>{5, 7, 9} << QList<int>{1, 5, -5, 7, -7, 9}
        << Names({"-", "NextItem", "-", "NextRow", "-", "Select"})
        << QList<bool>{false, false, false, false, false, true};
    // Where two functions share a button, Unten wins over Rechts, and Rechts wins over Links. In
    // the next row a single press of 4 therefore moves and is not taken as both chord buttons at
    // once.
    QTest::newRow("one button twice: Unten before Rechts")
        << QList<int>{4, 2, 4} << QList<int>{4, -4} << Names({"Select", "-"})
        << QList<bool>{true, false};
    QTest::newRow("one button twice: Rechts before Links")
        << QList<int>{4, 4, 3} << QList<int>{4} << Names({"NextItem"}) << QList<bool>{false};
}

void TestInputActions::joystickSequences() {
    QFETCH(QList<int>, assignment);
    QFETCH(QList<int>, events);
    QFETCH(QStringList, actions);
    QFETCH(QList<bool>, selectHeld);
    // The assignment list is read by position, so its order has to stay Rechts, Links, Unten.
    JoystickSettings settings;
    settings.Right = assignment[0];
    settings.Left = assignment[1];
    settings.Down = assignment[2];
    JoystickHeld held;
    QStringList seenActions;
    QList<bool> seenHeld;
    for (int event : events) {
        const JoystickStep step = JoystickButtonStep(settings, held, qAbs(event), event > 0);
        // The new state has to be stored before the next event, and JoystickSelectHeld is asked
        // about this new state, not the one the event met.
        held = step.Held;
        seenActions.append(ActionName(step.Action));
        seenHeld.append(JoystickSelectHeld(held));
    }
    QCOMPARE(seenActions, actions);
    QCOMPARE(seenHeld, selectHeld);
}

// No application object is created, so what is tested here must get by without an event loop. The
// moc output is included below because the class with Q_OBJECT is defined in a source file.
QTEST_APPLESS_MAIN(TestInputActions)
#include "test_inputactions.moc"
