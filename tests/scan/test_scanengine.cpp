// One-switch scanning on a clock moved by hand: steps, passes, rounds, filters and the hooks.
#include "fakescanclock.h"
#include "platform/sound/signalsound_fake.h"
#include "scan/scanengine.h"

#include <QtTest>

namespace {
// A board that writes down what scanning does to it and when: R<row>, I<row>.<item>,
// S<row>.<item> for a selection, Z for a pause, B for the sound at a pause, each followed by @
// and the time.
class FakeBoard : public ScanBoard {
public:
    FakeBoard(const FakeScanClock& clock, QList<int> rows)
        : Rows(std::move(rows))
        , m_clock(clock) {}

    [[nodiscard]] int RowCount() const override { return int(Rows.size()); }
    [[nodiscard]] int ItemCount(int row) const override { return Rows.value(row); }
    void HighlightRow(int row) override { Note(QStringLiteral("R%1").arg(row)); }
    void HighlightItem(int row, int item) override {
        Note(QStringLiteral("I%1.%2").arg(row).arg(item));
    }
    void Select(int row, int item) override { Note(QStringLiteral("S%1.%2").arg(row).arg(item)); }
    void Paused() override { Note(QStringLiteral("Z")); }

    [[nodiscard]] QString Trace() const { return Log.join(QLatin1Char(' ')); }

    void Note(const QString& what) {
        Log << what + QLatin1Char('@') + QString::number(m_clock.NowMs());
    }

    QList<int> Rows;
    QStringList Log;

private:
    const FakeScanClock& m_clock;
};

// Runs a script of blank-separated steps: w<ms> waits, d<n> and u<n> press and release input
// n (0 when left out), t<n> presses and releases it in the same millisecond.
void Run(ScanEngine& engine, FakeScanClock& clock, const QString& script) {
    for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int argument = step.mid(1).toInt();
        switch (step.at(0).toLatin1()) {
        case 'w':
            clock.Advance(argument);
            break;
        case 'd':
            engine.SwitchDown(argument);
            break;
        case 'u':
            engine.SwitchUp(argument);
            break;
        case 't':
            engine.SwitchDown(argument);
            engine.SwitchUp(argument);
            break;
        default:
            QFAIL(qPrintable(QStringLiteral("unknown script step ") + step));
        }
    }
}

// One second a step, so that traces read easily, and a silent pause, so that only the tests of
// the end signal hear it; everything else at its default.
ScanSettings Second() {
    ScanSettings timing;
    timing.StepTimeMs = 1000;
    timing.ItemStepTimeMs = 1000;
    timing.EndSignal = false;
    return timing;
}

template <class Change> ScanSettings Second(Change change) {
    ScanSettings timing = Second();
    change(timing);
    return timing;
}

const QList<int> Board3 = {3, 2, 4}; // the control row and two rows of 2 and 4 items
} // namespace

Q_DECLARE_METATYPE(ScanSettings)

class TestScanEngine : public QObject {
    Q_OBJECT

private slots:
    void scanning_data();
    void scanning();
    void stopMidScanEndsEverything();
    void stopDropsAPendingPress();
    void droppedPressDoesNothingOnRelease();
    void droppingLeavesACountedPressAsItWas();
    void boardRebuiltMidScanStartsAtTheTopOfTheNewBoard();
    void rebuildWhileStoppedStaysStopped();
    void emptyBoardScansNothing();
    void lateTimersDoNotAddUp();
    void aStallStartsTimingAfresh();
    void newTimingAppliesFromTheNextStep();
    void suspendedScanningIgnoresPresses();
    void suspensionEndsWhenEveryHolderLetsGo();
    void heldStepWaitsForTheHoldToEnd();
    void endOfRounds_data();
    void endOfRounds();
    void noSoundWhileSuspended();
    void noSoundWhenNoneIsGiven();
    void slowestTimesAndLongestDwells();
    void untouchedEngineScansByTheDefaults();
    void settingsAreKeptAsGiven();

private:
    struct Rig {
        explicit Rig(QList<int> rows, const ScanSettings& timing = Second())
            : board(clock, std::move(rows))
            , engine(board, clock) {
            engine.SetSettings(timing);
            sound.OnPlay = [this] { board.Note(QStringLiteral("B")); };
            engine.SetEndSound(&sound);
        }
        FakeScanClock clock;
        FakeBoard board;
        FakeSignalSound sound;
        ScanEngine engine;
    };
};

void TestScanEngine::scanning_data() {
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<ScanSettings>("timing");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("trace");

    auto row = [](const char* name, QList<int> rows, ScanSettings timing, const char* script,
                  const char* trace) {
        QTest::newRow(name) << rows << timing << QString::fromLatin1(script)
                            << QString::fromLatin1(trace);
    };

    // Rows and items
    row("rows step and wrap to the control row", Board3, Second(), "w3000",
        "R0@0 R1@1000 R2@2000 R0@3000");
    row("a press enters the row, items step", Board3, Second(), "w2000 t w1000",
        "R0@0 R1@1000 R2@2000 I2.0@2000 I2.1@3000");
    row("an entered row is left after one pass, on the same row", Board3, Second(), "w2000 t w5000",
        "R0@0 R1@1000 R2@2000 I2.0@2000 I2.1@3000 I2.2@4000 I2.3@5000 R2@6000 R0@7000");
    row("the next press selects and scanning starts at the top", Board3, Second(),
        "w1000 t w1000 t w1000", "R0@0 R1@1000 I1.0@1000 I1.1@2000 S1.1@2000 R0@2000 R1@3000");
    row("control row items are selected like any other", Board3, Second(), "t w2000 t",
        "R0@0 I0.0@0 I0.1@1000 I0.2@2000 S0.2@2000 R0@2000");
    row("rows and items timed apart", Board3,
        Second([](ScanSettings& t) { t.ItemStepTimeMs = 400; }), "w1000 t w800",
        "R0@0 R1@1000 I1.0@1000 I1.1@1400 R1@1800");
    row("two passes through an entered row", Board3,
        Second([](ScanSettings& t) { t.ItemRounds = 2; }), "w1000 t w4000",
        "R0@0 R1@1000 I1.0@1000 I1.1@2000 I1.0@3000 I1.1@4000 R1@5000");

    // Rounds and pausing
    row("pause after three rounds, the highlight stays", Board3, Second(), "w10000",
        "R0@0 R1@1000 R2@2000 R0@3000 R1@4000 R2@5000 R0@6000 R1@7000 R2@8000 Z@9000");
    row("the press after a pause starts at the top and selects nothing", Board3,
        Second([](ScanSettings& t) { t.Rounds = 1; }), "w4000 t w1000",
        "R0@0 R1@1000 R2@2000 Z@3000 R0@4000 R1@5000");
    row("a press starts the count of rounds afresh", Board3,
        Second([](ScanSettings& t) { t.Rounds = 1; }), "w1000 t w6000",
        "R0@0 R1@1000 I1.0@1000 I1.1@2000 R1@3000 R2@4000 R0@5000 Z@6000");

    // Dwells and the delay after a selection
    row("longer dwell on the first item of an entered row", Board3,
        Second([](ScanSettings& t) { t.FirstItemDwellMs = 500; }), "w1000 t w2500",
        "R0@0 R1@1000 I1.0@1000 I1.1@2500 R1@3500");
    row("longer dwell on the first row of each round", Board3,
        Second([](ScanSettings& t) { t.FirstRowDwellMs = 300; }), "w4600",
        "R0@0 R1@1300 R2@2300 R0@3300 R1@4600");
    row("the chosen item stays for the delay, presses then are ignored", Board3,
        Second([](ScanSettings& t) { t.SelectDelayMs = 700; }), "w1000 t w1000 t w300 t w400",
        "R0@0 R1@1000 I1.0@1000 I1.1@2000 S1.1@2000 R0@2700");

    // A board of the control row alone
    row("control row alone: rounds over one row", {3}, Second(), "w3000",
        "R0@0 R0@1000 R0@2000 Z@3000");
    row("control row alone: enter and select", {3}, Second(), "t w1000 t",
        "R0@0 I0.0@0 I0.1@1000 S0.1@1000 R0@1000");

    // Acceptance time
    row("acceptance: held one millisecond too short", Board3,
        Second([](ScanSettings& t) { t.AcceptanceMs = 100; }), "w500 d w99 u w600", "R0@0 R1@1000");
    row("acceptance: held exactly long enough", Board3,
        Second([](ScanSettings& t) { t.AcceptanceMs = 100; }), "w500 d w100 u w600",
        "R0@0 I0.0@600");
    row("acceptance: a quick tap never counts", Board3,
        Second([](ScanSettings& t) { t.AcceptanceMs = 100; }), "w500 t w600", "R0@0 R1@1000");
    row("acceptance: a held press keeps the highlight where it was pressed", Board3,
        Second([](ScanSettings& t) { t.AcceptanceMs = 500; }), "w900 d w500 u w1000",
        "R0@0 I0.0@1400 I0.1@2400");
    row("acceptance: a press let go too soon lets the held step go", Board3,
        Second([](ScanSettings& t) { t.AcceptanceMs = 500; }), "w900 d w499 u w1000",
        "R0@0 R1@1399 R2@2399");
    row("a long press counts once", Board3, Second(), "d w5000 u",
        "R0@0 I0.0@0 I0.1@1000 I0.2@2000 R0@3000 R1@4000 R2@5000");

    // Repeat lock
    row("repeat lock: one millisecond too early", Board3,
        Second([](ScanSettings& t) { t.RepeatLockMs = 300; }), "t w299 t w100", "R0@0 I0.0@0");
    row("repeat lock: exactly at its end", Board3,
        Second([](ScanSettings& t) { t.RepeatLockMs = 300; }), "t w300 t",
        "R0@0 I0.0@0 S0.0@300 R0@300");
    row("repeat lock counts from the acceptance: too early", Board3, Second([](ScanSettings& t) {
            t.AcceptanceMs = 100;
            t.RepeatLockMs = 300;
        }),
        "d w100 u w299 d w100 u", "R0@0 I0.0@100");
    row("repeat lock counts from the acceptance: in time", Board3, Second([](ScanSettings& t) {
            t.AcceptanceMs = 100;
            t.RepeatLockMs = 300;
        }),
        "d w100 u w300 d w100 u", "R0@0 I0.0@100 S0.0@500 R0@500");
    row("a press ignored by the lock stays ignored however long it is held", Board3,
        Second([](ScanSettings& t) { t.RepeatLockMs = 300; }), "t w100 d w900 u",
        "R0@0 I0.0@0 I0.1@1000");

    // Press or release
    row("acting on release: too short, then long enough", Board3, Second([](ScanSettings& t) {
            t.AcceptanceMs = 100;
            t.ActOnRelease = true;
        }),
        "w200 d w99 u w200 d w100 u", "R0@0 I0.0@599");
    row("acting on release: the highlight waits while the switch is held", Board3,
        Second([](ScanSettings& t) { t.ActOnRelease = true; }), "w900 d w600 u w1000",
        "R0@0 I0.0@1500 I0.1@2500");

    // Several inputs
    row("a second input is ignored while the first is held", Board3, Second(),
        "d1 d2 u2 w100 d2 u2 u1 w100 t2", "R0@0 I0.0@0 S0.0@200 R0@200");
    row("a repeated press of the held input changes nothing", Board3, Second(),
        "d1 w100 d1 w100 d1 u1", "R0@0 I0.0@0");
}

void TestScanEngine::scanning() {
    QFETCH(QList<int>, rows);
    QFETCH(ScanSettings, timing);
    QFETCH(QString, script);
    QFETCH(QString, trace);

    Rig rig(rows, timing);
    rig.engine.Start();
    Run(rig.engine, rig.clock, script);
    QCOMPARE(rig.board.Trace(), trace);
}

void TestScanEngine::stopMidScanEndsEverything() {
    Rig rig(Board3);
    rig.engine.Start();
    Run(rig.engine, rig.clock, QStringLiteral("w1500 t"));
    QCOMPARE(rig.engine.CurrentLevel(), ScanEngine::Level::Items);

    rig.engine.Stop();
    Run(rig.engine, rig.clock, QStringLiteral("w5000 t w100 t"));
    QCOMPARE(rig.board.Trace(), QStringLiteral("R0@0 R1@1000 I1.0@1500"));
    QCOMPARE(rig.engine.CurrentLevel(), ScanEngine::Level::Off);
    QCOMPARE(rig.clock.ActiveTimers(), 0);

    // Back in the mode: a fresh start at the top.
    rig.engine.Start();
    Run(rig.engine, rig.clock, QStringLiteral("w1000"));
    QCOMPARE(rig.board.Trace(), QStringLiteral("R0@0 R1@1000 I1.0@1500 R0@6600 R1@7600"));
}

void TestScanEngine::stopDropsAPendingPress() {
    Rig rig(Board3, Second([](ScanSettings& t) { t.AcceptanceMs = 200; }));
    rig.engine.Start();
    Run(rig.engine, rig.clock, QStringLiteral("d w100"));
    rig.engine.Stop();
    rig.engine.Start();
    Run(rig.engine, rig.clock, QStringLiteral("w300 u w700"));
    // The press from before the stop neither entered a row nor held the new scan.
    QCOMPARE(rig.board.Trace(), QStringLiteral("R0@0 R0@100 R1@1100"));
}

// With "Loslassen" a press held past its purpose is dropped: the step it held back is taken at
// once, and its release neither enters a row nor holds the scan.
void TestScanEngine::droppedPressDoesNothingOnRelease() {
    Rig rig(Board3, Second([](ScanSettings& t) { t.ActOnRelease = true; }));
    rig.engine.Start();
    Run(rig.engine, rig.clock, QStringLiteral("w900 d w600"));
    QCOMPARE(rig.board.Trace(), QStringLiteral("R0@0"));
    rig.engine.DropPendingPress();
    Run(rig.engine, rig.clock, QStringLiteral("w100 u w1000"));
    QCOMPARE(rig.board.Trace(), QStringLiteral("R0@0 R1@1500 R2@2500"));
    QCOMPARE(rig.engine.CurrentLevel(), ScanEngine::Level::Rows);
    // The next press acts on its release as before.
    Run(rig.engine, rig.clock, QStringLiteral("d w50 u"));
    QCOMPARE(rig.board.Trace(), QStringLiteral("R0@0 R1@1500 R2@2500 I2.0@2650"));
}

void TestScanEngine::droppingLeavesACountedPressAsItWas() {
    Rig rig(Board3, Second());
    rig.engine.Start();
    Run(rig.engine, rig.clock, QStringLiteral("d w300"));
    rig.engine.DropPendingPress();
    Run(rig.engine, rig.clock, QStringLiteral("w800 u w1000"));
    QCOMPARE(rig.board.Trace(), QStringLiteral("R0@0 I0.0@0 I0.1@1000 I0.2@2000"));
}

void TestScanEngine::boardRebuiltMidScanStartsAtTheTopOfTheNewBoard() {
    Rig rig({3, 2, 4, 5}, Second([](ScanSettings& t) { t.AcceptanceMs = 200; }));
    rig.engine.Start();
    Run(rig.engine, rig.clock, QStringLiteral("w3000 d w200 u w1000"));
    QCOMPARE(rig.engine.CurrentLevel(), ScanEngine::Level::Items);
    QCOMPARE(rig.engine.Row(), 3);

    // A press under way while the board is built anew does not act on the new board.
    Run(rig.engine, rig.clock, QStringLiteral("w100 d"));
    rig.board.Rows = {3, 2};
    rig.engine.BoardRebuilt();
    Run(rig.engine, rig.clock, QStringLiteral("w300 u w2000"));
    QCOMPARE(rig.board.Trace(), QStringLiteral("R0@0 R1@1000 R2@2000 R3@3000 I3.0@3200 "
                                               "I3.1@4200 R0@4300 R1@5300 R0@6300"));
    QCOMPARE(rig.engine.CurrentLevel(), ScanEngine::Level::Rows);
}

void TestScanEngine::rebuildWhileStoppedStaysStopped() {
    Rig rig(Board3);
    rig.engine.BoardRebuilt();
    Run(rig.engine, rig.clock, QStringLiteral("w3000 t"));
    QVERIFY(rig.board.Log.isEmpty());
    QCOMPARE(rig.engine.CurrentLevel(), ScanEngine::Level::Off);
}

void TestScanEngine::emptyBoardScansNothing() {
    Rig rig({});
    rig.engine.Start();
    Run(rig.engine, rig.clock, QStringLiteral("w3000 t w1000 t"));
    QVERIFY(rig.board.Log.isEmpty());
    QCOMPARE(rig.clock.ActiveTimers(), 0);

    // Once the board has rows, a rebuild starts the scan.
    rig.board.Rows = {3};
    rig.engine.BoardRebuilt();
    QCOMPARE(rig.board.Trace(), QStringLiteral("R0@4000"));
}

void TestScanEngine::lateTimersDoNotAddUp() {
    Rig rig(Board3);
    rig.clock.SetLateness(30);
    rig.engine.Start();
    rig.clock.Advance(3100);
    QCOMPARE(rig.board.Trace(), QStringLiteral("R0@0 R1@1030 R2@2030 R0@3030"));
}

void TestScanEngine::aStallStartsTimingAfresh() {
    Rig rig(Board3);
    rig.clock.SetLateness(1500);
    rig.engine.Start();
    rig.clock.Advance(2500);
    rig.clock.SetLateness(0);
    rig.clock.Advance(2000);
    // No burst of steps to catch up on the time lost.
    QCOMPARE(rig.board.Trace(), QStringLiteral("R0@0 R1@2500 R2@3500 R0@4500"));
}

void TestScanEngine::newTimingAppliesFromTheNextStep() {
    Rig rig(Board3);
    rig.engine.Start();
    rig.clock.Advance(1500);
    rig.engine.SetSettings(Second([](ScanSettings& t) { t.StepTimeMs = 500; }));
    rig.clock.Advance(1000);
    QCOMPARE(rig.board.Trace(), QStringLiteral("R0@0 R1@1000 R2@2000 R0@2500"));
}

void TestScanEngine::suspendedScanningIgnoresPresses() {
    Rig rig(Board3);
    rig.engine.Start();
    Run(rig.engine, rig.clock, QStringLiteral("w1000 t w500"));
    rig.engine.Suspend();
    QVERIFY(rig.engine.IsSuspended());
    Run(rig.engine, rig.clock, QStringLiteral("w3000 t w100 t"));
    rig.engine.Resume();
    // The highlight is shown again and keeps it for a whole step.
    Run(rig.engine, rig.clock, QStringLiteral("w1000 t"));
    QCOMPARE(rig.board.Trace(),
             QStringLiteral("R0@0 R1@1000 I1.0@1000 I1.0@4600 I1.1@5600 S1.1@5600 R0@5600"));
}

// Speech and sending each hold the scan: the first to end must not let it go on under the other.
void TestScanEngine::suspensionEndsWhenEveryHolderLetsGo() {
    Rig rig(Board3);
    rig.engine.Start();
    Run(rig.engine, rig.clock, QStringLiteral("w1000"));
    rig.engine.Suspend();
    rig.engine.Suspend();
    Run(rig.engine, rig.clock, QStringLiteral("w2000"));
    rig.engine.Resume();
    QVERIFY(rig.engine.IsSuspended());
    Run(rig.engine, rig.clock, QStringLiteral("w2000 t"));
    rig.engine.Resume();
    QVERIFY(!rig.engine.IsSuspended());
    // A Resume without a Suspend changes nothing.
    rig.engine.Resume();
    QVERIFY(!rig.engine.IsSuspended());
    Run(rig.engine, rig.clock, QStringLiteral("w1000"));
    QCOMPARE(rig.board.Trace(), QStringLiteral("R0@0 R1@1000 R1@5000 R2@6000"));
}

void TestScanEngine::heldStepWaitsForTheHoldToEnd() {
    Rig rig(Board3);
    rig.engine.Start();
    rig.clock.Advance(500);
    rig.engine.HoldStep(true);
    rig.clock.Advance(1200);
    rig.engine.HoldStep(false);
    rig.clock.Advance(1000);
    QCOMPARE(rig.board.Trace(), QStringLiteral("R0@0 R1@1700 R2@2700"));

    // A hold that ends before the step is due changes nothing.
    rig.engine.HoldStep(true);
    rig.clock.Advance(200);
    rig.engine.HoldStep(false);
    rig.clock.Advance(800);
    QCOMPARE(rig.board.Trace(), QStringLiteral("R0@0 R1@1700 R2@2700 R0@3700"));
}

ScanSettings Signal(qint32 rowRounds, qint32 itemRounds, bool signal = true) {
    return Second([=](ScanSettings& t) {
        t.Rounds = rowRounds;
        t.ItemRounds = itemRounds;
        t.EndSignal = signal;
    });
}

void TestScanEngine::endOfRounds_data() {
    QTest::addColumn<ScanSettings>("timing");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("trace");
    QTest::addColumn<int>("plays");

    auto row = [](const char* name, ScanSettings timing, const char* script, const char* trace,
                  int plays) {
        QTest::newRow(name) << timing << QString::fromLatin1(script) << QString::fromLatin1(trace)
                            << plays;
    };
    row("the pause after the rounds sounds once, however long it lasts", Signal(1, 1), "w20000",
        "R0@0 R1@1000 R2@2000 Z@3000 B@3000", 1);
    row("without the signal the pause is silent", Signal(1, 1, false), "w20000",
        "R0@0 R1@1000 R2@2000 Z@3000", 0);
    row("the end of the passes through a row is silent: back to the rows", Signal(2, 2),
        "w1000 t w4000", "R0@0 R1@1000 I1.0@1000 I1.1@2000 I1.0@3000 I1.1@4000 R1@5000", 0);
    row("after the passes through a row, the rounds over the rows end with the sound", Signal(1, 1),
        "w1000 t w6000", "R0@0 R1@1000 I1.0@1000 I1.1@2000 R1@3000 R2@4000 R0@5000 Z@6000 B@6000",
        1);
    row("each pause sounds once; the press that ends it is silent", Signal(1, 1), "w3500 t w3500",
        "R0@0 R1@1000 R2@2000 Z@3000 B@3000 R0@3500 R1@4500 R2@5500 Z@6500 B@6500", 2);
    row("a press while paused selects nothing and makes no sound", Signal(1, 1), "w3000 t",
        "R0@0 R1@1000 R2@2000 Z@3000 B@3000 R0@3000", 1);
}

void TestScanEngine::endOfRounds() {
    QFETCH(ScanSettings, timing);
    QFETCH(QString, script);
    QFETCH(QString, trace);
    QFETCH(int, plays);

    Rig rig(Board3, timing);
    rig.engine.Start();
    Run(rig.engine, rig.clock, script);
    QCOMPARE(rig.board.Trace(), trace);
    QCOMPARE(rig.sound.Plays, plays);
}

// While the composed text is spoken nothing steps, so the rounds cannot end and nothing sounds;
// after it the rounds end as they would have, with one sound. A scan already paused when it is
// suspended stays silent when it resumes.
void TestScanEngine::noSoundWhileSuspended() {
    Rig rig(Board3, Signal(1, 1));
    rig.engine.Start();
    Run(rig.engine, rig.clock, QStringLiteral("w2500"));
    rig.engine.Suspend();
    Run(rig.engine, rig.clock, QStringLiteral("w10000"));
    QCOMPARE(rig.sound.Plays, 0);
    rig.engine.Resume();
    Run(rig.engine, rig.clock, QStringLiteral("w1000"));
    QCOMPARE(rig.board.Trace(), QStringLiteral("R0@0 R1@1000 R2@2000 R2@12500 Z@13500 B@13500"));

    rig.engine.Suspend();
    Run(rig.engine, rig.clock, QStringLiteral("w5000"));
    rig.engine.Resume();
    Run(rig.engine, rig.clock, QStringLiteral("w5000"));
    QCOMPARE(rig.sound.Plays, 1);
    QCOMPARE(rig.engine.CurrentLevel(), ScanEngine::Level::Paused);
}

void TestScanEngine::noSoundWhenNoneIsGiven() {
    Rig rig(Board3, Signal(1, 1));
    rig.engine.SetEndSound(nullptr);
    rig.engine.Start();
    Run(rig.engine, rig.clock, QStringLiteral("w5000"));
    QCOMPARE(rig.board.Trace(), QStringLiteral("R0@0 R1@1000 R2@2000 Z@3000"));
}

// The slowest settings: 10 s a row, 10 s extra on the first row, a row entered with 10 s extra
// on its first item, and 10 s after the selection before scanning starts again.
void TestScanEngine::slowestTimesAndLongestDwells() {
    ScanSettings timing;
    timing.StepTimeMs = 10000;
    timing.ItemStepTimeMs = 10000;
    timing.FirstRowDwellMs = 10000;
    timing.FirstItemDwellMs = 10000;
    timing.SelectDelayMs = 10000;
    Rig rig(Board3, timing);
    rig.engine.Start();
    Run(rig.engine, rig.clock, QStringLiteral("w20000 t w29999 t w10000 w20000"));
    QCOMPARE(rig.board.Trace(), QStringLiteral("R0@0 R1@20000 I1.0@20000 I1.1@40000 S1.1@49999 "
                                               "R0@59999 R1@79999"));
}

// An engine that was never given settings scans as one-switch scanning does by default: 1.2 s
// a row, three rounds, then the pause with its sound.
void TestScanEngine::untouchedEngineScansByTheDefaults() {
    FakeScanClock clock;
    FakeBoard board(clock, Board3);
    FakeSignalSound sound;
    sound.OnPlay = [&board] { board.Note(QStringLiteral("B")); };
    ScanEngine engine(board, clock);
    engine.SetEndSound(&sound);
    QCOMPARE(engine.Settings(), ScanSettings());
    engine.Start();
    Run(engine, clock, QStringLiteral("w20000"));
    QCOMPARE(board.Trace(), QStringLiteral("R0@0 R1@1200 R2@2400 R0@3600 R1@4800 R2@6000 R0@7200 "
                                           "R1@8400 R2@9600 Z@10800 B@10800"));
}

// The engine keeps the whole value, the inputs and control items it does not use itself
// included, so that whoever holds it reads back exactly what was put in force.
void TestScanEngine::settingsAreKeptAsGiven() {
    Rig rig(Board3);
    ScanSettings settings;
    settings.StepTimeMs = 700;
    settings.ItemStepTimeMs = 450;
    settings.FirstRowDwellMs = 2500;
    settings.FirstItemDwellMs = 400;
    settings.SelectDelayMs = 1500;
    settings.AcceptanceMs = 150;
    settings.RepeatLockMs = 900;
    settings.ActOnRelease = true;
    settings.Rounds = 5;
    settings.ItemRounds = 2;
    settings.EndSignal = false;
    settings.TempoControls = true;
    settings.Inputs[int(ScanInput::LineDcd)] = true;
    settings.Inputs[int(ScanInput::KeySpace)] = false;
    rig.engine.SetSettings(settings);
    QCOMPARE(rig.engine.Settings(), settings);
}

QTEST_GUILESS_MAIN(TestScanEngine)
#include "test_scanengine.moc"
