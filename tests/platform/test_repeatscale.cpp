// Keyboard repeat rates between the scales and X's milliseconds.
#include "platform/keyboard/repeatscale.h"

#include <QtTest>

// Checks the four conversions against fixed tables, then both pairs against each other. Each _data
// method fills the rows for the test it is named after, which runs once per row and fetches the
// columns by name and type. The tables pin the end values and what happens outside the scales; the
// last test walks all 32 speeds and 4 delays there and back.
class TestRepeatScale : public QObject {
    Q_OBJECT

private slots:
    void delay_data();
    void delay();
    void speed_data();
    void speed();
    void millisecondsToDelay_data();
    void millisecondsToDelay();
    void intervalToSpeed_data();
    void intervalToSpeed();
    void everyStepComesBack();
};

void TestRepeatScale::delay_data() {
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("milliseconds");
    QTest::newRow("0") << 0 << 250;
    QTest::newRow("1") << 1 << 500;
    QTest::newRow("3") << 3 << 1000;
    // Out-of-range steps are held to the nearest end: -2 gives the 250 of step 0, 9 the 1000 of
    // step 3.
    QTest::newRow("below the scale") << -2 << 250;
    QTest::newRow("above the scale") << 9 << 1000;
}

void TestRepeatScale::delay() {
    QFETCH(int, delay);
    QFETCH(int, milliseconds);
    QCOMPARE(RepeatScale::DelayToMilliseconds(delay), milliseconds);
}

void TestRepeatScale::speed_data() {
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("interval");
    QTest::newRow("slowest, 2.5 a second") << 0 << 400;
    // Even steps in repeats per second, not in milliseconds: 2.5 + 8 * 27.5 / 31 is about 9.6 a
    // second, so 104 ms.
    QTest::newRow("8") << 8 << 104;
    QTest::newRow("20") << 20 << 49;
    QTest::newRow("fastest, 30 a second") << 31 << 33;
    QTest::newRow("below the scale") << -1 << 400;
    QTest::newRow("above the scale") << 45 << 33;
}

void TestRepeatScale::speed() {
    QFETCH(int, speed);
    QFETCH(int, interval);
    QCOMPARE(RepeatScale::SpeedToIntervalMilliseconds(speed), interval);
}

void TestRepeatScale::millisecondsToDelay_data() {
    QTest::addColumn<int>("milliseconds");
    QTest::addColumn<int>("delay");
    // The nearest step wins: 660 is 90 from 750 but 160 from 500, while 600 is nearer to 500.
    QTest::newRow("X's default 660") << 660 << 2;
    QTest::newRow("600") << 600 << 1;
    QTest::newRow("very short") << 10 << 0;
    QTest::newRow("very long") << 5000 << 3;
}

void TestRepeatScale::millisecondsToDelay() {
    QFETCH(int, milliseconds);
    QFETCH(int, delay);
    QCOMPARE(RepeatScale::MillisecondsToDelay(milliseconds), delay);
}

void TestRepeatScale::intervalToSpeed_data() {
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("speed");
    QTest::newRow("X's default 40, 25 a second") << 40 << 25;
    QTest::newRow("1000, once a second") << 1000 << 0;
    QTest::newRow("1, faster than the scale") << 1 << 31;
    // Zero has no rate to divide out, yet must give the fastest step.
    QTest::newRow("0") << 0 << 31;
}

void TestRepeatScale::intervalToSpeed() {
    QFETCH(int, interval);
    QFETCH(int, speed);
    QCOMPARE(RepeatScale::IntervalMillisecondsToSpeed(interval), speed);
}

// Reading back what was set gives the step that was set.
void TestRepeatScale::everyStepComesBack() {
    // Intervals are whole milliseconds, so the way back must absorb the rounding: 31 becomes 33
    // ms, about 30.3 a second, and must still end at 31.
    for (int speed = 0; speed <= 31; ++speed) {
        QCOMPARE(RepeatScale::IntervalMillisecondsToSpeed(
                     RepeatScale::SpeedToIntervalMilliseconds(speed)),
                 speed);
    }
    for (int delay = 0; delay <= 3; ++delay)
        QCOMPARE(RepeatScale::MillisecondsToDelay(RepeatScale::DelayToMilliseconds(delay)), delay);
}

QTEST_GUILESS_MAIN(TestRepeatScale)
#include "test_repeatscale.moc"
