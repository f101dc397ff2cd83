// When the select input of the program's own modes counts as held: event sequences in each
// mode and what they tell, each change once.
#include "board/boardaction.h"
#include "features/selectinputs.h"

#include <QtTest>

// Makes InputMode a type Qt's meta-type system knows, so that it can be a column of the test table
// and be fetched from it again.
Q_DECLARE_METATYPE(InputMode)

class TestSelectInputs : public QObject {
    Q_OBJECT

private slots:
    void sequences_data();
    void sequences();
    void resetLetsGo();
};

namespace {
// An event as the table writes it: an input or a line kind, "+" down or "-" up, and "@" for an
// input in another window of the program ("Space+@").
struct Event {
    // Parse sets exactly one of input and line. sequences() looks at input first and dereferences
    // line without a check otherwise, so an event with neither must not arise.
    std::optional<ScanInput> input;
    std::optional<SwitchKind> line;
    bool down = false;
    bool elsewhere = false;
};

// Reads the word from its end: first "@", then the sign, and what is left is the name. "Space+@"
// sets elsewhere, "Space+" sets down, and "Space" is looked up as KeySpace.
Event Parse(QString word) {
    Event event;
    event.elsewhere = word.endsWith(QLatin1Char('@'));
    if (event.elsewhere)
        word.chop(1);
    // The last character is cut off whether it is "+" or not, so each word in the table needs its
    // sign; anything but "+" counts as up.
    event.down = word.endsWith(QLatin1Char('+'));
    word.chop(1);
    static const QHash<QString, ScanInput> inputs = {
        {QStringLiteral("L"), ScanInput::MouseLeft},
        {QStringLiteral("R"), ScanInput::MouseRight},
        {QStringLiteral("M"), ScanInput::MouseMiddle},
        {QStringLiteral("Space"), ScanInput::KeySpace},
        {QStringLiteral("Enter"), ScanInput::KeyEnter},
        {QStringLiteral("Insert"), ScanInput::KeyInsert},
        {QStringLiteral("Num0"), ScanInput::KeyNumpad0}};
    static const QHash<QString, SwitchKind> lines = {
        {QStringLiteral("CTS"), SwitchKind::Cts},
        {QStringLiteral("DSR"), SwitchKind::Dsr},
        {QStringLiteral("DCD"), SwitchKind::Dcd},
        {QStringLiteral("CTSDSR"), SwitchKind::CtsAndDsr}};
    // The two tables share no name, so a word not found among the inputs is a line kind. A new
    // name has to be entered in one of them before a row can use it.
    if (inputs.contains(word))
        event.input = inputs.value(word);
    else
        event.line = lines.value(word);
    return event;
}
} // namespace

void TestSelectInputs::sequences_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QString>("events");
    // What is told, in order: 1 held, 0 let go.
    QTest::addColumn<QString>("told");
    QTest::newRow("keyboard: Einfg") << InputMode::Keyboard << "Insert+ Insert-"
                                     << "10";
    QTest::newRow("keyboard: keypad 0") << InputMode::Keyboard << "Num0+ Num0-"
                                        << "10";
    QTest::newRow("keyboard: a repeat is the same hold")
        << InputMode::Keyboard << "Insert+ Insert+ Insert+ Insert-"
        << "10";
    // The second key going down adds no second 1, and the two releases together give a single 0.
    QTest::newRow("keyboard: both select keys, one hold")
        << InputMode::Keyboard << "Insert+ Num0+ Insert- Num0-"
        << "10";
    QTest::newRow("keyboard: Space and Enter do not select")
        << InputMode::Keyboard << "Space+ Enter+ Space- Enter-"
        << "";
    // The key goes down in another window and comes up in the main one: the release ends the hold
    // wherever it arrives.
    QTest::newRow("keyboard: in a setup window too") << InputMode::Keyboard << "Insert+@ Insert-"
                                                     << "10";
    QTest::newRow("mouse: one button is a step") << InputMode::Mouse << "L+ L- R+ R-"
                                                 << "";
    QTest::newRow("mouse: both together") << InputMode::Mouse << "L+ R+ R- L-"
                                          << "10";
    // Two buttons are down here, but only left with right makes the pair.
    QTest::newRow("mouse: the middle button does not select") << InputMode::Mouse << "M+ L+ M-"
                                                              << "";
    // M+ and M- give "10"; R+ starts the next hold, L+ joins it silently, and the two releases add
    // one 0, which makes "1010".
    QTest::newRow("wheel: any button") << InputMode::Wheel << "M+ M- R+ L+ R- L-"
                                       << "1010";
    QTest::newRow("wheel: keys do not select") << InputMode::Wheel << "Insert+ Insert-"
                                               << "";
    QTest::newRow("scanning: the main window is the scan's own")
        << InputMode::Scan << "Space+ Space-"
        << "";
    QTest::newRow("scanning: a chosen key in another window")
        << InputMode::Scan << "Space+@ Space+@ Space-"
        << "10";
    QTest::newRow("scanning: a chosen button in another window") << InputMode::Scan << "L+@ L-@"
                                                                 << "10";
    // While DCD is held, the other lines going off do not end the hold, and the second DCD+ starts
    // no new one.
    QTest::newRow("serial: DCD, reported again while held")
        << InputMode::Serial << "DCD+ CTS- DCD+ DSR- DCD-"
        << "10";
    // DCD- has no part in this hold; DSR- alone ends it, without an event for CTS or for the pair.
    QTest::newRow("serial: CTS with DSR, let go with either")
        << InputMode::Serial << "CTSDSR+ CTSDSR+ DCD- DSR-"
        << "10";
    QTest::newRow("serial: CTS alone moves") << InputMode::Serial << "CTS+ CTS-"
                                             << "";
    QTest::newRow("serial: keys do not select") << InputMode::Serial << "Insert+ L+ R+"
                                                << "";
    QTest::newRow("keyboard: lines do not select") << InputMode::Keyboard << "DCD+ DCD-"
                                                   << "";
    QTest::newRow("a mode of a feature tells of itself")
        << InputMode::Feature << "Insert+ L+ R+ DCD+ Space+@"
        << "";
}

void TestSelectInputs::sequences() {
    QFETCH(InputMode, mode);
    QFETCH(QString, events);
    QFETCH(QString, told);
    QString heard;
    // One character for each call, so the comparison at the end checks the order of the calls and
    // their number: a change told twice would make the string longer.
    SelectInputs inputs(
        [&heard](bool down) { heard += down ? QLatin1Char('1') : QLatin1Char('0'); });
    const ScanSettings scan; // the keys and buttons count, the lines do not
    for (const QString& word : events.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const Event event = Parse(word);
        if (event.input)
            inputs.Input(mode, scan, *event.input, event.down, event.elsewhere);
        else
            inputs.Switch(mode, qint32(*event.line), event.down);
    }
    QCOMPARE(heard, told);
}

void TestSelectInputs::resetLetsGo() {
    QList<bool> heard;
    SelectInputs inputs([&heard](bool down) { heard << down; });
    inputs.Input(InputMode::Keyboard, ScanSettings(), ScanInput::KeyInsert, true, false);
    QVERIFY(inputs.Held());
    inputs.Reset();
    QVERIFY(!inputs.Held());
    // Nothing is held any more, so this must not add a second false to heard.
    inputs.Reset();
    // The key's release after the mode changed ends nothing more.
    inputs.Input(InputMode::Mouse, ScanSettings(), ScanInput::KeyInsert, false, false);
    QCOMPARE(heard, (QList<bool>{true, false}));
}

QTEST_GUILESS_MAIN(TestSelectInputs)
#include "test_selectinputs.moc"
