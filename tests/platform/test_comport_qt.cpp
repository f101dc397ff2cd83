// The system's serial layer on a pseudo terminal whose modem lines a preloaded shim answers
// from a state file: opening, line reads, triggers, order and waiting of notifications, an
// adapter pulled and plugged in again, a device without permission, closing mid-notification.
// CTest runs it as a port whose driver reports line changes (the watcher sleeps until one comes)
// and as one whose driver cannot (the watcher polls).
#include "platform/serial/comport.h"
#include "testsupport/modempty.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QtTest>

// Hears a port's notifications through a slot, which knows the object that sent them.
class StatusListener : public QObject {
    Q_OBJECT
public:
    std::function<void(QObject* sender, quint16 handle)> heard;

public slots:
    void Heard(quint16 handle) { heard(sender(), handle); }
};

class TestComPortQt : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensWithDtrAndRtsAndReadsLines();
    void refusesWhatIsNoSerialPort_data();
    void refusesWhatIsNoSerialPort();
    void permissionIsExplained();
    void triggerFiresOnceOnTheUiThread();
    void triggersFireInOrderOneAtATime();
    void delayedTriggerLeavesTheUiThreadRunning();
    void closingDuringTheDelayDropsTheNotification();
    void unpluggedPortClosesAndOpensAgain();
    void closingInsideTheHandlerNeitherHangsNorLeaks();
    void closingWhileWaitingForAChangeNeitherHangsNorLeaks();
    void changeRacingTheWaitIsSeen_data();
    void changeRacingTheWaitIsSeen();
    void changesTheDriverSleepsThroughAreFound();
    void systemDevicesAreListedOnceUntilRescanned();

private:
    [[nodiscard]] std::unique_ptr<ComPort> OpenPort();
    static int ThreadCount();

    std::unique_ptr<ModemPty> m_pty;
};

void TestComPortQt::initTestCase() {
    if (!ModemPty::ShimLoaded())
        QSKIP("needs the modem shim preloaded (run through CTest)");
    m_pty = std::make_unique<ModemPty>();
    QVERIFY(m_pty->IsReady());
}

void TestComPortQt::init() {
    m_pty->SetLines("");
}

void TestComPortQt::cleanup() {
    m_pty->SetLines("");
}

std::unique_ptr<ComPort> TestComPortQt::OpenPort() {
    std::unique_ptr<ComPort> port = CreateSystemComPort();
    port->SetDevice(1, m_pty->Device());
    port->SetComNumber(1);
    port->Open();
    return port;
}

int TestComPortQt::ThreadCount() {
    return int(QDir(QStringLiteral("/proc/self/task")).count()) - 2;
}

void TestComPortQt::opensWithDtrAndRtsAndReadsLines() {
    m_pty->SetLines("DSR");
    std::unique_ptr<ComPort> port = OpenPort();
    QVERIFY(port->IsOpen());
    QCOMPARE(port->DeviceName(1), m_pty->Device());
    QCOMPARE(m_pty->OutputLines(), QByteArray("DTR RTS"));
    QVERIFY(!port->CTS());
    QVERIFY(port->DSR());
    QVERIFY(!port->DCD());
    m_pty->SetLines("CTS DCD");
    QVERIFY(port->CTS());
    QVERIFY(!port->DSR());
    QVERIFY(port->DCD());
    port->Close();
    QVERIFY(!port->IsOpen());
    QVERIFY(!port->CTS()); // a closed port reads false
}

void TestComPortQt::refusesWhatIsNoSerialPort_data() {
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("failure");
    QTest::newRow("missing") << QStringLiteral("/nonexistent/ttyUSB9")
                             << int(ComPortFailure::Missing);
    QTest::newRow("no terminal") << QStringLiteral("/dev/null") << int(ComPortFailure::Other);
}

void TestComPortQt::refusesWhatIsNoSerialPort() {
    QFETCH(QString, device);
    QFETCH(int, failure);
    std::unique_ptr<ComPort> port = CreateSystemComPort();
    port->SetDevice(2, device);
    port->SetComNumber(2);
    try {
        port->Open();
        QFAIL("opened");
    } catch (const ComPortError& error) {
        QCOMPARE(int(error.Failure()), failure);
    }
    QVERIFY(!port->IsOpen());
    QVERIFY_THROWS_EXCEPTION(ComPortError, (void)port->AddStatusTrigger());
}

void TestComPortQt::permissionIsExplained() {
    std::unique_ptr<ComPort> port = CreateSystemComPort();
    port->SetDevice(3, m_pty->DeniedDevice());
    port->SetComNumber(3);
    try {
        port->Open();
        QFAIL("opened");
    } catch (const ComPortError& error) {
        QCOMPARE(error.Failure(), ComPortFailure::Permission);
        QVERIFY2(error.Message().contains(m_pty->DeniedDevice()), qPrintable(error.Message()));
        // The fix names the device's group (dialout for serial ports on Debian).
        const QString group = QFileInfo(m_pty->DeniedDevice()).group();
        QVERIFY(!group.isEmpty());
        QVERIFY2(error.Message().contains(QStringLiteral("„%1“").arg(group)),
                 qPrintable(error.Message()));
        QVERIFY(error.Message().contains(QStringLiteral("Gruppe")));
    }
    QVERIFY(!port->IsOpen());
}

void TestComPortQt::triggerFiresOnceOnTheUiThread() {
    std::unique_ptr<ComPort> port = OpenPort();
    QList<quint16> fired;
    QList<bool> onUiThread;
    StatusListener listener;
    connect(port.get(), &ComPort::StatusTriggered, &listener, &StatusListener::Heard);
    listener.heard = [&](QObject* sender, quint16 handle) {
        QCOMPARE(sender, port.get());
        fired << handle;
        onUiThread << (QThread::currentThread() == thread());
    };
    const quint16 handle = port->AddStatusTrigger();
    QVERIFY(handle != 0);
    port->SetStatusTrigger(handle, MsCts | MsDsr | MsDcd, true);
    m_pty->SetLines("RI"); // not a watched line
    m_pty->SetLines("DCD");
    QTRY_COMPARE(fired, QList<quint16>{handle});
    QCOMPARE(onUiThread, QList<bool>{true});
    // Inactive until armed again: a later trigger on the same change comes alone.
    const quint16 later = port->AddStatusTrigger();
    port->SetStatusTrigger(later, MsDcd, true);
    m_pty->SetLines("");
    QTRY_COMPARE(fired, (QList<quint16>{handle, later}));
    port->SetStatusTrigger(handle, MsCts | MsDsr | MsDcd, true);
    m_pty->SetLines("CTS");
    QTRY_COMPARE(fired, (QList<quint16>{handle, later, handle}));
}

void TestComPortQt::triggersFireInOrderOneAtATime() {
    std::unique_ptr<ComPort> port = OpenPort();
    const quint16 first = port->AddStatusTrigger();
    const quint16 second = port->AddStatusTrigger();
    QVERIFY(first != second);
    QList<quint16> fired;
    bool inHandler = false;
    bool overlapped = false;
    connect(port.get(), &ComPort::StatusTriggered, this, [&](quint16 handle) {
        overlapped = overlapped || inHandler;
        inHandler = true;
        fired << handle;
        if (handle == first) {
            // The watcher must wait for this handler: the other trigger comes only after it.
            QThread::msleep(60);
        }
        inHandler = false;
    });
    // Armed in the opposite order: the order of adding decides.
    port->SetStatusTrigger(second, MsDsr, true);
    port->SetStatusTrigger(first, MsDsr, true);
    m_pty->SetLines("DSR");
    QTRY_COMPARE(fired, (QList<quint16>{first, second}));
    QVERIFY(!overlapped);
}

// A trigger with a delay is told of after it, the delay being waited off the user-interface
// thread: a timer fires meanwhile, a change made then is seen by the reads after the delay, and
// the other trigger, fired by the same change, comes after it all the same.
void TestComPortQt::delayedTriggerLeavesTheUiThreadRunning() {
    std::unique_ptr<ComPort> port = OpenPort();
    const quint16 debounced = port->AddStatusTrigger();
    const quint16 lights = port->AddStatusTrigger();
    port->SetStatusTriggerDelay(debounced, 400);
    QStringList heard;
    connect(port.get(), &ComPort::StatusTriggered, this, [&](quint16 handle) {
        if (handle == debounced) {
            heard << QStringLiteral("debounced CTS=%1 DCD=%2").arg(port->CTS()).arg(port->DCD());
        } else {
            heard << QStringLiteral("lights");
        }
        port->SetStatusTrigger(handle, MsCts | MsDsr | MsDcd, true);
    });
    port->SetStatusTrigger(debounced, MsCts | MsDsr | MsDcd, true);
    port->SetStatusTrigger(lights, MsCts | MsDsr | MsDcd, true);
    QTimer::singleShot(100, this, [&] {
        heard << QStringLiteral("timer");
        m_pty->SetLines("CTS DCD");
    });
    m_pty->SetLines("CTS");
    const QStringList expected{QStringLiteral("timer"), QStringLiteral("debounced CTS=1 DCD=1"),
                               QStringLiteral("lights")};
    QTRY_COMPARE_WITH_TIMEOUT(heard, expected, 10000);
    // Armed again after the reads, the debounced trigger comes again after its delay.
    m_pty->SetLines("");
    QTRY_COMPARE_WITH_TIMEOUT(heard.size(), 5, 10000);
    QCOMPARE(heard.mid(3),
             (QStringList{QStringLiteral("debounced CTS=0 DCD=0"), QStringLiteral("lights")}));
}

// Closed while the watcher waits out a delay: the close does not wait for the delay's end, and
// the notification it was waiting to give is dropped.
void TestComPortQt::closingDuringTheDelayDropsTheNotification() {
    const int threadsBefore = ThreadCount();
    std::unique_ptr<ComPort> port = OpenPort();
    const quint16 handle = port->AddStatusTrigger();
    port->SetStatusTriggerDelay(handle, 60000);
    port->SetStatusTrigger(handle, MsCts, true);
    int notifications = 0;
    connect(port.get(), &ComPort::StatusTriggered, this, [&](quint16) { ++notifications; });
    // Not a measure of speed: what must not be waited is the minute of the delay.
    qint64 closing = -1;
    QTimer::singleShot(200, this, [&] {
        QElapsedTimer clock;
        clock.start();
        port->Close();
        closing = clock.elapsed();
    });
    m_pty->SetLines("CTS");
    QTRY_VERIFY(closing >= 0);
    QVERIFY2(closing < 30000, qPrintable(QString::number(closing)));
    QVERIFY(!port->IsOpen());
    QTRY_COMPARE(ThreadCount(), threadsBefore);
    QCoreApplication::processEvents();
    QCOMPARE(notifications, 0);
}

void TestComPortQt::unpluggedPortClosesAndOpensAgain() {
    const int threadsBefore = ThreadCount();
    std::unique_ptr<ComPort> port = OpenPort();
    QSignalSpy closed(port.get(), &ComPort::Closed);
    const quint16 handle = port->AddStatusTrigger();
    port->SetStatusTrigger(handle, MsCts | MsDsr | MsDcd, true);
    m_pty->SetLines("EIO");
    QTRY_VERIFY(!port->IsOpen());
    QCOMPARE(closed.size(), 1);
    QVERIFY(!port->DSR());
    QTRY_COMPARE(ThreadCount(), threadsBefore);
    // While it is away, opening fails; plugged in again, it works as before.
    QVERIFY_THROWS_EXCEPTION(ComPortError, port->Open());
    m_pty->SetLines("");
    port->Open();
    QVERIFY(port->IsOpen());
    QList<quint16> fired;
    connect(port.get(), &ComPort::StatusTriggered, this, [&](quint16 fresh) { fired << fresh; });
    const quint16 fresh = port->AddStatusTrigger();
    QVERIFY(fresh != handle); // a handle from before the closing is never given out again
    port->SetStatusTrigger(fresh, MsCts | MsDsr | MsDcd, true);
    m_pty->SetLines("CTS");
    QTRY_COMPARE(fired, QList<quint16>{fresh});
}

void TestComPortQt::closingInsideTheHandlerNeitherHangsNorLeaks() {
    const int threadsBefore = ThreadCount();
    std::unique_ptr<ComPort> port = OpenPort();
    int notifications = 0;
    connect(port.get(), &ComPort::StatusTriggered, this, [&](quint16) {
        ++notifications;
        // Reopening from the handler while the watcher waits for it to return.
        port->Close();
        port->Open();
        const quint16 handle = port->AddStatusTrigger();
        port->SetStatusTrigger(handle, MsCts, true);
    });
    QByteArray lines = "CTS";
    for (int round = 0; round < 20; ++round) {
        const quint16 handle = port->AddStatusTrigger();
        port->SetStatusTrigger(handle, MsCts, true);
        m_pty->SetLines(lines);
        QTRY_COMPARE(notifications, round + 1);
        lines = lines.isEmpty() ? QByteArray("CTS") : QByteArray();
    }
    port.reset();
    QTRY_COMPARE(ThreadCount(), threadsBefore);
}

void TestComPortQt::closingWhileWaitingForAChangeNeitherHangsNorLeaks() {
    const int threadsBefore = ThreadCount();
    const int waitsBefore = m_pty->WaitsBegun();
    for (int round = 0; round < 40; ++round) {
        std::unique_ptr<ComPort> port = OpenPort();
        const quint16 handle = port->AddStatusTrigger();
        port->SetStatusTrigger(handle, MsCts, true);
        // Every other round asleep in the driver; else closed at once, as the wait may begin.
        if (round % 2 == 0 && ModemPty::WaitForChangeSupported())
            QTRY_VERIFY(m_pty->Waiting() > 0);
        port->Close();
        QVERIFY(!port->IsOpen());
        QCOMPARE(m_pty->Waiting(), 0);
    }
    QTRY_COMPARE(ThreadCount(), threadsBefore);
    // Where the driver cannot wait, the port is polled and never waited on.
    QCOMPARE(m_pty->WaitsBegun() > waitsBefore, ModemPty::WaitForChangeSupported());
}

void TestComPortQt::changeRacingTheWaitIsSeen_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("wake");
    QTest::addColumn<QByteArray>("race");
    // A line the trigger does not watch wakes the watcher; as its next wait begins, the
    // watched line changes, which that wait never reports.
    QTest::newRow("press") << QByteArray("") << QByteArray("DSR") << QByteArray("DSR CTS");
    QTest::newRow("release") << QByteArray("CTS") << QByteArray("CTS DSR") << QByteArray("DSR");
}

void TestComPortQt::changeRacingTheWaitIsSeen() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, wake);
    QFETCH(QByteArray, race);
    if (!ModemPty::WaitForChangeSupported())
        QSKIP("the port is polled: there is no wait to race");
    m_pty->SetLines(before);
    std::unique_ptr<ComPort> port = OpenPort();
    QList<quint16> fired;
    connect(port.get(), &ComPort::StatusTriggered, this, [&](quint16 handle) { fired << handle; });
    const quint16 handle = port->AddStatusTrigger();
    port->SetStatusTrigger(handle, MsCts, true);
    QTRY_VERIFY(m_pty->Waiting() > 0);
    m_pty->SetLinesAsWaitBegins(race);
    m_pty->SetLines(wake);
    QTRY_VERIFY(m_pty->RaceHappened());
    QTRY_COMPARE(fired, QList<quint16>{handle});
    QCOMPARE(port->CTS(), race.contains("CTS"));
}

void TestComPortQt::changesTheDriverSleepsThroughAreFound() {
    if (!ModemPty::WaitForChangeSupported())
        QSKIP("the port is polled from the start");
    // A UART without modem-status interrupts accepts the wait but never ends it for a change.
    const QByteArray mode = qgetenv("MODEMSHIM_WAIT");
    qputenv("MODEMSHIM_WAIT", "silent");
    std::unique_ptr<ComPort> port = OpenPort();
    QList<quint16> fired;
    connect(port.get(), &ComPort::StatusTriggered, this, [&](quint16 handle) { fired << handle; });
    const quint16 handle = port->AddStatusTrigger();
    QTRY_VERIFY(m_pty->Waiting() > 0);
    QByteArray lines = "CTS";
    for (int change = 1; change <= 4; ++change) {
        // At a different moment of the watcher's wait each time; after two found only when
        // the wait ran out, the port is polled.
        QTest::qWait(change * 150);
        port->SetStatusTrigger(handle, MsCts, true);
        m_pty->SetLines(lines);
        QTRY_COMPARE(fired.size(), change);
        QCOMPARE(port->CTS(), !lines.isEmpty());
        lines = lines.isEmpty() ? QByteArray("CTS") : QByteArray();
    }
    port->Close();
    qputenv("MODEMSHIM_WAIT", mode);
}

// Listing the system's devices scans /dev and /sys: a port looks once, however often it is
// asked for names, opened or checked, and again only after RescanDevices.
void TestComPortQt::systemDevicesAreListedOnceUntilRescanned() {
    int listings = 0;
    QStringList devices{m_pty->Device()};
    std::unique_ptr<ComPort> port = CreateComPortListing([&] {
        ++listings;
        return devices;
    });
    QCOMPARE(listings, 0);
    for (qint32 number = 1; number <= 4; ++number)
        QCOMPARE(port->DeviceName(number), number == 1 ? m_pty->Device() : QString());
    port->SetComNumber(1);
    port->Open();
    QVERIFY(port->IsOpen());
    QVERIFY(!port->CtsAlwaysOn(1));
    port->Close();
    QCOMPARE(listings, 1);

    // An adapter plugged in meanwhile shows after a rescan, not before.
    devices << QStringLiteral("/dev/ttyUSB7");
    QCOMPARE(port->DeviceName(2), QString());
    port->RescanDevices();
    QCOMPARE(listings, 1);
    QCOMPARE(port->DeviceName(2), QStringLiteral("/dev/ttyUSB7"));
    QCOMPARE(port->DeviceName(1), m_pty->Device());
    QCOMPARE(listings, 2);
}

QTEST_GUILESS_MAIN(TestComPortQt)
#include "test_comport_qt.moc"
