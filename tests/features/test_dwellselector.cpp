// Dwell selection on a clock moved by hand: rest, moves within the box, leaving early, staying
// after a selection, the repeat time, and the time shown on the box.
#include "../scan/fakescanclock.h"
#include "features/dwellselector.h"

#include <QtTest>

namespace {
// Boxes of the scripts by their letters.
BoardBox BoxOf(QChar letter) {
    // The first number is the same for every letter, so boxes differ only in the second: a gives
    // 0, b gives 1. LetterOf turns that back into the letter.
    return {1, letter.toLatin1() - 'a'};
}

QString LetterOf(const BoardBox& box) {
    return QString(QChar('a' + box.item));
}

// A selector whose selections and shown times are written down: S<box>@<ms>, and P<box>@<ms>
// =<percent> or P-@<ms> for the time shown.
struct Rig {
    explicit Rig(qint64 dwellMs, qint64 repeatMs)
        : selector(
              clock,
              [this](const BoardBox& box) {
                  // The stamp is read while the callback runs. The rows rely on the clock then
                  // showing the moment the timer was due, not the end of the wait: "a w5000" can
                  // give Sa@1000.
                  selected << QStringLiteral("S%1@%2").arg(LetterOf(box)).arg(clock.NowMs());
              },
              [this](const std::optional<BoardBox>& box, double part) {
                  // The part is a fraction of the running time, written as a rounded percentage:
                  // 40 ms of 200 is 0.2 and becomes 20. No box means nothing is shown any more.
                  shown << (box ? QStringLiteral("P%1@%2=%3")
                                      .arg(LetterOf(*box))
                                      .arg(clock.NowMs())
                                      .arg(qRound(part * 100))
                                : QStringLiteral("P-@%1").arg(clock.NowMs()));
              }) {
        selector.SetTimes(dwellMs, repeatMs);
    }

    // Blank-separated steps: w<ms> waits, a letter puts the pointer on that box (again: a move
    // within it), - takes it off the boxes, x stops the selector.
    void Run(const QString& script) {
        // Skipping empty parts keeps a doubled blank from producing an empty step, which has no
        // first letter to read.
        for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // The letters w and x are taken by the commands, so a script cannot use them as boxes.
            if (step.startsWith(QLatin1Char('w')))
                clock.Advance(step.mid(1).toLongLong());
            else if (step == QStringLiteral("-"))
                selector.PointerAt(std::nullopt);
            else if (step == QStringLiteral("x"))
                selector.Stop();
            else
                selector.PointerAt(BoxOf(step.at(0)));
        }
    }

    // The clock and both lists are declared before the selector because members are built in this
    // order and destroyed in reverse. The selector refers to the clock, and its callbacks write to
    // the lists.
    FakeScanClock clock;
    QStringList selected;
    QStringList shown;
    DwellSelector selector;
};
} // namespace

class TestDwellSelector : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls a _data function first and then runs the test of the same name once for each
    // row.
    void selections_data();
    void selections();
    void timeShownOnTheBox_data();
    void timeShownOnTheBox();
    void stopForgetsTheBox();
    void selectThatMovesThePointerStands();
    void newTimesFromTheNextStart();
};

void TestDwellSelector::selections_data() {
    QTest::addColumn<int>("dwellMs");
    QTest::addColumn<int>("repeatMs");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");
    QTest::newRow("rest: selected when the time is up, not a millisecond before")
        << 1000 << 0 << "a w999"
        << "";
    QTest::newRow("rest: the time up") << 1000 << 0 << "a w1000"
                                       << "Sa@1000";
    QTest::newRow("shortest time") << 300 << 0 << "a w300"
                                   << "Sa@300";
    QTest::newRow("longest time") << 5000 << 0 << "a w4999 a w1"
                                  << "Sa@5000";
    // The waits add up to exactly 1000 ms, so a restart at any of the moves would leave the list
    // empty.
    QTest::newRow("moves within the box keep the time")
        << 1000 << 0 << "a w100 a w250 a w1 a w300 a w349"
        << "Sa@1000";
    QTest::newRow("leaving early: nothing") << 1000 << 0 << "a w900 - w2000"
                                            << "";
    QTest::newRow("leaving to another box starts afresh there") << 1000 << 0 << "a w900 b w999"
                                                                << "";
    QTest::newRow("the other box when its own time is up") << 1000 << 0 << "a w900 b w1000"
                                                           << "Sb@1900";
    // The first 600 ms are lost on leaving; the time counts from the return at 650, hence 1650.
    QTest::newRow("back to the box: its time anew") << 1000 << 0 << "a w600 - w50 a w1000"
                                                    << "Sa@1650";
    QTest::newRow("staying after a selection: once only")
        << 1000 << 0 << "a w1000 w5000 a w100 a w10000"
        << "Sa@1000";
    // Leaving is what allows a second selection when the repeat time is 0: back at 1510, selected
    // at 2510.
    QTest::newRow("left and back after a selection: again")
        << 1000 << 0 << "a w1000 w500 - w10 a w1000"
        << "Sa@1000 Sa@2510";
    QTest::newRow("to another box and back: again") << 1000 << 0 << "a w1200 b w300 a w1000"
                                                    << "Sa@1000 Sa@2500";
    // The repeat time counts from the previous selection. The last one falls exactly on the end of
    // the wait and still belongs to it.
    QTest::newRow("repeat time: again each time it has run") << 1000 << 2000 << "a w5000"
                                                             << "Sa@1000 Sa@3000 Sa@5000";
    // The moves end 1999 ms after the selection, one short of the repeat time.
    QTest::newRow("repeat time: moves within the box do not hold it up")
        << 1000 << 2000 << "a w1000 w700 a w700 a w599"
        << "Sa@1000";
    QTest::newRow("repeat time: leaving ends it") << 1000 << 2000 << "a w1000 w1900 - w5000"
                                                  << "Sa@1000";
    QTest::newRow("repeat time shorter than the dwell") << 1500 << 300 << "a w2100"
                                                        << "Sa@1500 Sa@1800 Sa@2100";
    QTest::newRow("off the boxes from the start: nothing") << 1000 << 0 << "- w3000"
                                                           << "";
}

void TestDwellSelector::selections() {
    QFETCH(int, dwellMs);
    QFETCH(int, repeatMs);
    QFETCH(QString, script);
    QFETCH(QString, expected);
    Rig rig(dwellMs, repeatMs);
    rig.Run(script);
    // Comparing the whole list also catches a selection too many or at the wrong time.
    QCOMPARE(rig.selected.join(QLatin1Char(' ')), expected);
}

void TestDwellSelector::timeShownOnTheBox_data() {
    QTest::addColumn<int>("repeatMs");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");
    // The dwell is 200 ms: five steps of 40 ms.
    QTest::newRow("filling, then none after the selection")
        << 0 << "a w200 w400"
        << "Pa@0=0 Pa@40=20 Pa@80=40 Pa@120=60 Pa@160=80 P-@200";
    QTest::newRow("leaving takes it away at once") << 0 << "a w90 - w400"
                                                   << "Pa@0=0 Pa@40=20 Pa@80=40 P-@90";
    // Steps count from entering the box, so b's first comes at 90 and not at 80. The change goes
    // straight from a to b, with no cleared display between them.
    QTest::newRow("the next box starts empty") << 0 << "a w50 b w40"
                                               << "Pa@0=0 Pa@40=20 Pb@50=0 Pb@90=20";
    QTest::newRow("moves within it change nothing") << 0 << "a w10 a w10 a w25"
                                                    << "Pa@0=0 Pa@40=20";
    // The steps stay 40 ms long but are now measured against 100 ms, giving 40 and 80. At 200 and
    // 300 the display drops to 0 instead of vanishing, because another run starts at once.
    QTest::newRow("repeat time filling anew")
        << 100 << "a w300"
        << "Pa@0=0 Pa@40=20 Pa@80=40 Pa@120=60 Pa@160=80 Pa@200=0 Pa@240=40 Pa@280=80 Pa@300=0";
}

void TestDwellSelector::timeShownOnTheBox() {
    QFETCH(int, repeatMs);
    QFETCH(QString, script);
    QFETCH(QString, expected);
    Rig rig(200, repeatMs);
    rig.Run(script);
    QCOMPARE(rig.shown.join(QLatin1Char(' ')), expected);
}

void TestDwellSelector::stopForgetsTheBox() {
    Rig rig(1000, 0);
    rig.Run(QStringLiteral("a w500 x w2000"));
    QVERIFY(rig.selected.isEmpty());
    QVERIFY(!rig.selector.Running());
    QCOMPARE(rig.selector.Box(), std::nullopt);
    QCOMPARE(rig.shown.last(), QStringLiteral("P-@500"));
    // Neither the dwell nor the display may leave a timer behind after a stop.
    QCOMPARE(rig.clock.ActiveTimers(), 0);
    // The box the pointer rests on counts anew, as a box entered.
    rig.Run(QStringLiteral("a w1000"));
    // The pointer comes back at 500 + 2000 = 2500, so the selection is due at 3500. Had the stop
    // kept the box, this would count as a mere move within it.
    QCOMPARE(rig.selected, QStringList({QStringLiteral("Sa@3500")}));
}

// A select that rebuilds the board may put the pointer's box elsewhere before the selector
// goes on: what it was told then stands.
void TestDwellSelector::selectThatMovesThePointerStands() {
    FakeScanClock clock;
    QStringList selected;
    DwellSelector* self = nullptr;
    DwellSelector selector(
        clock,
        [&](const BoardBox& box) {
            selected << LetterOf(box);
            // This calls back into the selector while it is still handling the selection of a. If
            // it then finished by restoring its state for a, b would be forgotten.
            self->PointerAt(BoxOf(QLatin1Char('b')));
        },
        [](const std::optional<BoardBox>&, double) {});
    self = &selector;
    selector.SetTimes(1000, 0);
    selector.PointerAt(BoxOf(QLatin1Char('a')));
    clock.Advance(2000);
    // Box b is entered at 1000, inside the callback, and has its own full time up at 2000.
    QCOMPARE(selected, QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(selector.Box(), BoxOf(QLatin1Char('b')));
}

void TestDwellSelector::newTimesFromTheNextStart() {
    Rig rig(1000, 0);
    rig.Run(QStringLiteral("a w500"));
    // Box a is already being timed and keeps its 1000 ms. Only b, entered at 1000, gets the new
    // 3000 and is due at 4000; the script stops at 3999 to show that it does not come early.
    rig.selector.SetTimes(3000, 0);
    rig.Run(QStringLiteral("w500 - b w2999"));
    QCOMPARE(rig.selected, QStringList({QStringLiteral("Sa@1000")}));
    rig.Run(QStringLiteral("w1"));
    QCOMPARE(rig.selected, QStringList({QStringLiteral("Sa@1000"), QStringLiteral("Sb@4000")}));
}

QTEST_GUILESS_MAIN(TestDwellSelector)
#include "test_dwellselector.moc"
