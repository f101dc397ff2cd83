// The input mode as one value: what each mode command makes of each mode in force, which
// handler slots it fills, and how the caption names the mode.
#include "features/inputmodes.h"

#include <QtTest>

// Checks the rules for changing between input modes, starting from a fresh value that has no mode.
// Choose is the one call that changes the mode here, and Current reads it back. HandlersOf and
// Caption are asked about a mode directly, without a value to hold it, so their rows need no steps
// beforehand.
Q_DECLARE_METATYPE(InputMode)

namespace {
// Shared by two caption rows, since having no mode shows the same text as the mouse mode.
const QString MouseCaption = QStringLiteral("Maus-Bedienung (Links/Rechts, Enter: Beide Tasten)");

// Brings a fresh value to a mode by the commands alone.
InputModes At(InputMode mode) {
    InputModes modes;
    if (mode != InputMode::None)
        modes.Choose(mode);
    return modes;
}
} // namespace

class TestInputModeChoice : public QObject {
    Q_OBJECT

private slots:
    void startsWithNone();
    void choose_data();
    void choose();
    void handlers_data();
    void handlers();
    void caption_data();
    void caption();
};

void TestInputModeChoice::startsWithNone() {
    QCOMPARE(InputModes().Current(), InputMode::None);
}

// Choosing a different mode always replaces the one in force in these rows. Choosing the same one
// again splits the modes: mouse, wheel and scan stay, while keyboard and switches go off and leave
// None. They do not return to the mode before them: mouse, keyboard, keyboard ends at None and not
// at mouse.
void TestInputModeChoice::choose_data() {
    QTest::addColumn<InputMode>("before");
    QTest::addColumn<InputMode>("command");
    QTest::addColumn<InputMode>("after");
    // These short names keep the exact type InputMode that the columns ask for.
    const auto None = InputMode::None;
    const auto Mouse = InputMode::Mouse;
    const auto Keyboard = InputMode::Keyboard;
    const auto Wheel = InputMode::Wheel;
    const auto Serial = InputMode::Serial;
    const auto Scan = InputMode::Scan;
    QTest::newRow("mouse from none") << None << Mouse << Mouse;
    QTest::newRow("mouse again stays") << Mouse << Mouse << Mouse;
    QTest::newRow("wheel from mouse") << Mouse << Wheel << Wheel;
    QTest::newRow("wheel again stays") << Wheel << Wheel << Wheel;
    QTest::newRow("keyboard from mouse") << Mouse << Keyboard << Keyboard;
    QTest::newRow("keyboard again: none") << Keyboard << Keyboard << None;
    QTest::newRow("keyboard from none") << None << Keyboard << Keyboard;
    QTest::newRow("switches from wheel") << Wheel << Serial << Serial;
    QTest::newRow("switches again: none") << Serial << Serial << None;
    QTest::newRow("switches from keyboard") << Keyboard << Serial << Serial;
    QTest::newRow("keyboard from switches") << Serial << Keyboard << Keyboard;
    QTest::newRow("scan from mouse") << Mouse << Scan << Scan;
    QTest::newRow("scan again stays") << Scan << Scan << Scan;
    QTest::newRow("mouse from scan") << Scan << Mouse << Mouse;
    QTest::newRow("keyboard from scan") << Scan << Keyboard << Keyboard;
    QTest::newRow("switches from scan") << Scan << Serial << Serial;
    QTest::newRow("scan from none") << None << Scan << Scan;
}

void TestInputModeChoice::choose() {
    QFETCH(InputMode, before);
    QFETCH(InputMode, command);
    QFETCH(InputMode, after);
    InputModes modes = At(before);
    // Makes sure the start is right, so that a fault in getting there is not blamed on the
    // command.
    QCOMPARE(modes.Current(), before);
    // Choose returns the mode that was in force before the call, even when nothing changes; the
    // new one has to be read through Current.
    QCOMPARE(modes.Choose(command), before);
    QCOMPARE(modes.Current(), after);
}

// Wheel mode fills the mouse slot as well as the wheel slot, since turning only moves and a button
// is needed to select. Serial mode fills none of the three, just like None, so empty slots alone
// do not tell that no mode is chosen.
void TestInputModeChoice::handlers_data() {
    QTest::addColumn<InputMode>("command");
    QTest::addColumn<bool>("keys");
    QTest::addColumn<bool>("wheel");
    QTest::addColumn<bool>("mouse");
    QTest::newRow("Maus") << InputMode::Mouse << false << false << true;
    QTest::newRow("Tastatur") << InputMode::Keyboard << true << false << false;
    QTest::newRow("Mausrad") << InputMode::Wheel << false << true << true;
    QTest::newRow("Externe RS232-Taste") << InputMode::Serial << false << false << false;
    QTest::newRow("Automatik") << InputMode::Scan << false << false << true;
    QTest::newRow("none") << InputMode::None << false << false << false;
}

void TestInputModeChoice::handlers() {
    QFETCH(InputMode, command);
    QFETCH(bool, keys);
    QFETCH(bool, wheel);
    QFETCH(bool, mouse);
    const InputHandlers handlers = InputModes::HandlersOf(command);
    QCOMPARE(handlers.Keys, keys);
    QCOMPARE(handlers.Wheel, wheel);
    QCOMPARE(handlers.Mouse, mouse);
}

// The texts are compared letter by letter. They include an umlaut in a UTF-16 literal, so the
// compiler has to read this source in the encoding it is saved in.
void TestInputModeChoice::caption_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Maus") << InputMode::Mouse << MouseCaption;
    QTest::newRow("Tastatur") << InputMode::Keyboard
                              << QStringLiteral(
                                     "Tastatur-Bedienung (Pfeil Links/Rechts, Enter: Abwärts)");
    QTest::newRow("Mausrad") << InputMode::Wheel
                             << QStringLiteral(
                                    "Mausrad-Bedienung (Scrollrad Auf/Ab, Enter: Maustaste)");
    QTest::newRow("Externe RS232-Taste")
        << InputMode::Serial << QStringLiteral("RS232-Tasten-Bedienung");
    QTest::newRow("Automatik") << InputMode::Scan
                               << QStringLiteral("Automatik-Bedienung (eine Taste)");
    QTest::newRow("none chosen") << InputMode::None << MouseCaption;
}

void TestInputModeChoice::caption() {
    QFETCH(InputMode, mode);
    QFETCH(QString, caption);
    QCOMPARE(InputModes::Caption(mode), caption);
}

// Modes are plain values here, with no signals or windows, so no application object is needed.
QTEST_APPLESS_MAIN(TestInputModeChoice)
#include "test_inputmodechoice.moc"
