// A file written a little after a change and at the end: when it is written, what stays unsaved,
// and a failed write told once.
#include "features/deferredsave.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {
// Counts the writes; fails them while `failure` is set.
struct FakeFile {
    int writes = 0;
    QString failure;
    DeferredSave::Write Writer() {
        return [this] {
            ++writes;
            return failure;
        };
    }
};

bool Waiting(const DeferredSave& save) {
    const auto* timer = save.findChild<QTimer*>(u"saveTimer"_s);
    return timer != nullptr && timer->isActive();
}
} // namespace

class TestDeferredSave : public QObject {
    Q_OBJECT

private slots:
    void changesAreWrittenAfterTheDelay();
    void eachChangeRestartsTheDelay();
    void saveNowWritesOnlyWhatIsUnsaved_data();
    void saveNowWritesOnlyWhatIsUnsaved();
    void notAllowedKeepsTheChanges();
    void failedWriteToldOnceAndTriedAgain();
    void droppedChangesAreNeverWritten();
};

void TestDeferredSave::changesAreWrittenAfterTheDelay() {
    FakeFile file;
    DeferredSave save(20ms, file.Writer());
    save.Changed();
    save.Changed();
    QVERIFY(Waiting(save));
    QCOMPARE(file.writes, 0);
    QTRY_COMPARE(file.writes, 1);
    QVERIFY(!save.Unsaved());
    QVERIFY(!Waiting(save));
}

// Timed against the clock with a wide margin: a write that came at the first change's time
// instead of the last one's is at least 250 ms early.
void TestDeferredSave::eachChangeRestartsTheDelay() {
    constexpr auto Delay = 300ms;
    QElapsedTimer clock;
    clock.start();
    qint64 writtenAt = -1;
    DeferredSave save(Delay, [&] {
        writtenAt = clock.elapsed();
        return QString();
    });
    save.Changed();
    QTest::qWait(50);
    const qint64 lastChange = clock.elapsed();
    save.Changed();
    QTRY_VERIFY(writtenAt >= 0);
    // Coarse timers may fire up to a twentieth early.
    QVERIFY2(writtenAt - lastChange >= Delay.count() * 19 / 20,
             qPrintable(u"written %1 ms after the last change"_s.arg(writtenAt - lastChange)));
}

void TestDeferredSave::saveNowWritesOnlyWhatIsUnsaved_data() {
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("writes");
    QTest::newRow("changed") << true << 1;
    QTest::newRow("unchanged") << false << 0;
}

void TestDeferredSave::saveNowWritesOnlyWhatIsUnsaved() {
    QFETCH(bool, changed);
    QFETCH(int, writes);
    FakeFile file;
    DeferredSave save(1h, file.Writer());
    if (changed)
        save.Changed();
    save.SaveNow();
    QCOMPARE(file.writes, writes);
    QVERIFY(!save.Unsaved());
    QVERIFY(!Waiting(save));
    save.SaveNow();
    QCOMPARE(file.writes, writes);
}

void TestDeferredSave::notAllowedKeepsTheChanges() {
    FakeFile file;
    bool allowed = false;
    DeferredSave save(20ms, file.Writer());
    save.SetAllowed([&allowed] { return allowed; });
    save.Changed();
    QVERIFY(!Waiting(save));
    save.SaveNow();
    QCOMPARE(file.writes, 0);
    QVERIFY(save.Unsaved());
    allowed = true;
    save.Resume();
    QVERIFY(Waiting(save));
    QTRY_COMPARE(file.writes, 1);
    QVERIFY(!save.Unsaved());
    // Nothing unsaved: nothing waits.
    save.Resume();
    QVERIFY(!Waiting(save));
}

void TestDeferredSave::failedWriteToldOnceAndTriedAgain() {
    FakeFile file;
    file.failure = u"Geht nicht."_s;
    DeferredSave save(1h, file.Writer());
    QSignalSpy problems(&save, &DeferredSave::Problem);
    save.Changed();
    save.SaveNow();
    QCOMPARE(problems.count(), 1);
    QCOMPARE(problems[0][0].toString(), u"Geht nicht."_s);
    QVERIFY(save.Unsaved());
    save.SaveNow(); // tried again without a new change
    QCOMPARE(file.writes, 2);
    QCOMPARE(problems.count(), 1);
    file.failure.clear();
    save.SaveNow();
    QCOMPARE(file.writes, 3);
    QVERIFY(!save.Unsaved());
    QCOMPARE(problems.count(), 1);
}

void TestDeferredSave::droppedChangesAreNeverWritten() {
    FakeFile file;
    DeferredSave save(1ms, file.Writer());
    save.Changed();
    save.Drop();
    QVERIFY(!Waiting(save));
    QVERIFY(!save.Unsaved());
    save.SaveNow();
    QTest::qWait(20);
    QCOMPARE(file.writes, 0);
}

QTEST_GUILESS_MAIN(TestDeferredSave)
#include "test_deferredsave.moc"
