// Status triggers: which one fires for a change of lines, in which order, and their handles.
#include "platform/serial/comport.h"
#include "platform/serial/statustriggers.h"

#include <QtTest>

// Checks how StatusTriggers turns modem line states into handles of fired triggers. Add hands out
// a handle, Arm gives it a mask and a reference state, and TakeFired compares the current lines
// with that reference. Each call of TakeFired yields at most one handle, and that trigger then
// stays quiet until it is armed again. Each test builds its own set, so no state passes between
// them.
class TestStatusTriggers : public QObject {
    Q_OBJECT

private slots:
    void firesOnChangeOfMaskedLinesOnly_data();
    void firesOnChangeOfMaskedLinesOnly();
    void firesOnceInOrderOfAdding();
    void armingAgainKeepsAChangeNotYetReported();
    void handlesSkipZeroAndOutliveClear();
    void delaysAreEachTriggersOwn();
};

void TestStatusTriggers::firesOnChangeOfMaskedLinesOnly_data() {
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("armedWith");
    QTest::addColumn<int>("now");
    QTest::addColumn<bool>("fires");
    // Ring is left out of this mask on purpose, so that the row with only MsRing set shows a
    // change that must be ignored.
    const int switches = MsCts | MsDsr | MsDcd;
    QTest::newRow("unchanged") << switches << int(MsCts) << int(MsCts) << false;
    QTest::newRow("CTS on") << switches << 0 << int(MsCts) << true;
    // Reference DCD and DSR, now DSR alone: the two differ in DCD, which is in the mask, so a line
    // going off fires just as one going on does.
    QTest::newRow("DCD off") << switches << int(MsDcd | MsDsr) << int(MsDsr) << true;
    QTest::newRow("ring only") << switches << 0 << int(MsRing) << false;
    QTest::newRow("outside its mask") << int(MsDsr) << 0 << int(MsCts | MsDcd) << false;
}

void TestStatusTriggers::firesOnChangeOfMaskedLinesOnly() {
    QFETCH(int, mask);
    QFETCH(int, armedWith);
    QFETCH(int, now);
    QFETCH(bool, fires);
    StatusTriggers triggers;
    const quint16 handle = triggers.Add();
    triggers.Arm(handle, quint8(mask), quint8(armedWith), true);
    QCOMPARE(triggers.TakeFired(quint8(now)).has_value(), fires);
}

void TestStatusTriggers::firesOnceInOrderOfAdding() {
    StatusTriggers triggers;
    const quint16 first = triggers.Add();
    const quint16 second = triggers.Add();
    const quint16 inactive = triggers.Add();
    // Armed in the reverse order of adding, so that the order of firing shows which of the two
    // counts.
    triggers.Arm(second, MsCts, 0, true);
    triggers.Arm(first, MsCts, 0, true);
    QCOMPARE(triggers.TakeFired(MsCts), std::optional<quint16>(first));
    // The lines have not changed since the call before. The first trigger was used up by firing,
    // so the second gets its turn, and after it nothing is left.
    QCOMPARE(triggers.TakeFired(MsCts), std::optional<quint16>(second));
    QCOMPARE(triggers.TakeFired(MsCts), std::nullopt);
    QVERIFY(inactive != first && inactive != second);
    // Armed again, the reference is the state it was armed with.
    triggers.Arm(first, MsCts, MsCts, true);
    QCOMPARE(triggers.TakeFired(MsCts), std::nullopt);
    // The reference holds CTS, so CTS on was no change above, while 0 is one.
    QCOMPARE(triggers.TakeFired(0), std::optional<quint16>(first));
}

void TestStatusTriggers::armingAgainKeepsAChangeNotYetReported() {
    StatusTriggers triggers;
    const quint16 handle = triggers.Add();
    triggers.Arm(handle, MsCts | MsDcd, MsCts, true);
    // Armed again while still active, after the lines moved on: the change still fires.
    triggers.Arm(handle, MsCts | MsDcd, MsDcd, true);
    // DCD equals the state of the second Arm, so comparing with that alone would find nothing.
    // What fires is the difference between the first reference, CTS, and the second, DCD.
    QCOMPARE(triggers.TakeFired(MsDcd), std::optional<quint16>(handle));
    // Armed again while active and nothing changed: as armed before.
    triggers.Arm(handle, MsCts | MsDcd, MsDcd, true);
    triggers.Arm(handle, MsCts | MsDcd, MsDcd, true);
    QCOMPARE(triggers.TakeFired(MsDcd), std::nullopt);
    // The repeated Arm has neither fired the trigger nor switched it off: DCD going off is still
    // noticed.
    QCOMPARE(triggers.TakeFired(0), std::optional<quint16>(handle));
}

void TestStatusTriggers::handlesSkipZeroAndOutliveClear() {
    StatusTriggers triggers;
    const quint16 before = triggers.Add();
    triggers.Clear();
    QVERIFY(triggers.IsEmpty());
    const quint16 after = triggers.Add();
    // Clear empties the set but does not start the numbering afresh, so an old handle cannot hit a
    // new trigger by mistake.
    QVERIFY(after != before);
    triggers.Arm(before, MsCts, 0, true); // forgotten: ignored
    QCOMPARE(triggers.TakeFired(MsCts), std::nullopt);
    // A quint16 has 65536 values, so 70000 additions carry the numbering past its end, where 0
    // would come up if it were not skipped.
    for (int i = 0; i < 70000; ++i)
        QVERIFY(triggers.Add() != 0);
}

// Each trigger keeps its delay through firing and arming again; none is negative, and an
// unknown handle has none and takes none.
void TestStatusTriggers::delaysAreEachTriggersOwn() {
    StatusTriggers triggers;
    const quint16 first = triggers.Add();
    const quint16 second = triggers.Add();
    QCOMPARE(triggers.Delay(first), 0);
    triggers.SetDelay(first, 120);
    triggers.SetDelay(second, -5);
    // The sum is an int and is cast back to the width of a handle. No trigger was added under this
    // number, so the delay must not be stored.
    triggers.SetDelay(quint16(second + 1), 300);
    QCOMPARE(triggers.Delay(first), 120);
    QCOMPARE(triggers.Delay(second), 0);
    QCOMPARE(triggers.Delay(quint16(second + 1)), 0);
    triggers.Arm(first, MsCts, 0, true);
    QCOMPARE(triggers.TakeFired(MsCts), std::optional<quint16>(first));
    triggers.Arm(first, MsCts, MsCts, true);
    QCOMPARE(triggers.Delay(first), 120);
    triggers.Clear();
    // After Clear the handle is unknown, and its delay of 120 is gone with the trigger.
    QCOMPARE(triggers.Delay(first), 0);
}

QTEST_GUILESS_MAIN(TestStatusTriggers)
#include "test_statustriggers.moc"
