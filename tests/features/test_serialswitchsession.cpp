// The serial switch session on a scripted port: the probe, the selection of a port, the
// debounced switch events with their kinds, the bounce messages and the re-arming of the
// switch trigger after every notification.
#include "features/serialswitches.h"
#include "platform/serial/comport_fake.h"

#include <QtTest>

namespace {
// Splits at single blanks and drops empty parts, so doubled blanks in an expected text only group
// the events of one notification for the reader and add no entries.
QStringList Ev(const char* words) {
    return QString::fromUtf8(words).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// A session on a fake port; switch events are recorded as "kind+" (pressed) or "kind-"
// (released), messages as they are. The port records the debounce waits by their length.
struct Rig {
    // By default COM1 is the one port marked as openable. The session takes ownership of the fake,
    // and the connected lambdas hold this, so a Rig has to stay where it was built.
    explicit Rig(const QList<qint32>& openable = {1}) {
        auto owned = std::make_unique<FakeComPort>();
        // Taken before the move below, after which owned is empty and the session holds the port.
        port = owned.get();
        for (qint32 number : openable)
            port->SetOpenable(number);
        switches = std::make_unique<SerialSwitches>(std::move(owned));
        // The kind is recorded as its number. The tests read 1 as CTS, 2 as DCD, 3 as DSR and 4 as
        // CTS and DSR together, so renumbering SwitchKind breaks the expected texts.
        QObject::connect(switches.get(), &SerialSwitches::Switched,
                         [this](SwitchKind kind, bool pressed) {
                             events << QString::number(qint32(kind)) +
                                           (pressed ? QStringLiteral("+") : QStringLiteral("-"));
                         });
        QObject::connect(switches.get(), &SerialSwitches::Message,
                         [this](const QString& line) { messages << line; });
    }
    // Hands over the recorded events and leaves the list empty, so each comparison sees just what
    // came since the last call. Waits() and messages are not emptied and grow over the whole life
    // of the Rig.
    QStringList Events() { return std::exchange(events, {}); }
    [[nodiscard]] const QList<int>& Waits() const { return port->waits; }

    // Not owned: it points into the session and dangles once switches is reset.
    FakeComPort* port = nullptr;
    std::unique_ptr<SerialSwitches> switches;
    QStringList events;
    QStringList messages;
};
} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data supplies the rows for the test
// of the same name, so the two have to be renamed together.
class TestSerialSwitchSession : public QObject {
    Q_OBJECT

private slots:
    void switchKinds_data();
    void switchKinds();
    void debounceWaitComesBeforeTheReads();
    void delayInForce();
    void bounce_data();
    void bounce();
    void rearmedAfterEveryNotification();
    void foreignNotificationOnlyRearms();
    void probe();
    void devicesNamedReplaceTheSystems();
    void selectArmsBeforeRts();
    void failingSelectionIsSilent();
    void ctsAlwaysOnIsSaid();
    void closedPortIsSilentUntilSelectedAgain();
    void closingTheSessionClosesThePort();
};

// Each row gives the lines held before the port is selected, the lines after one change, and the
// events of that change. A notification reports all three lines, not just the one that moved,
// while the chord is reported alone.
void TestSerialSwitchSession::switchKinds_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("CTS pressed: next item") << 0 << int(MsCts) << Ev("1+ 2- 3-");
    QTest::newRow("DCD pressed: select") << 0 << int(MsDcd) << Ev("1- 2+ 3-");
    QTest::newRow("DSR pressed: next row") << 0 << int(MsDsr) << Ev("1- 2- 3+");
    QTest::newRow("CTS and DSR together: the chord") << 0 << int(MsCts | MsDsr) << Ev("4+");
    QTest::newRow("the chord leaves DCD unread")
        << int(MsDcd) << int(MsCts | MsDsr | MsDcd) << Ev("4+");
    QTest::newRow("CTS and DCD are no chord") << 0 << int(MsCts | MsDcd) << Ev("1+ 2+ 3-");
    QTest::newRow("all let go") << int(MsCts) << 0 << Ev("1- 2- 3-");
    QTest::newRow("one of the chord let go: the other again")
        << int(MsCts | MsDsr) << int(MsDsr) << Ev("1- 2- 3+");
    // CTS was held all along, yet it is reported as pressed again, because the falling DCD causes
    // a notification and that reports the state of each line.
    QTest::newRow("held CTS repeats when DCD goes")
        << int(MsCts | MsDcd) << int(MsCts) << Ev("1+ 2- 3-");
    // The ring line is outside the trigger's mask, so no notification comes: no events, and in the
    // test no debounce wait either.
    QTest::newRow("the ring line is not watched") << 0 << int(MsRing) << QStringList();
}

void TestSerialSwitchSession::switchKinds() {
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(QStringList, events);
    Rig rig;
    // Set before the selection, so the starting state causes no event and the change below is the
    // one notification.
    rig.port->ChangeLines(quint8(before));
    QVERIFY(rig.switches->Select(1));
    rig.port->ChangeLines(quint8(after));
    QCOMPARE(rig.Events(), events);
    // One notification costs one debounce wait however many events it yields, three or a single
    // chord. An unwatched line costs none.
    QCOMPARE(rig.Waits().size(), events.isEmpty() ? 0 : 1);
    QVERIFY(rig.messages.isEmpty());
}

void TestSerialSwitchSession::debounceWaitComesBeforeTheReads() {
    Rig rig;
    QVERIFY(rig.switches->Select(1));
    int readsBeforeWait = -1;
    // The count so far is subtracted, so that reads made while selecting do not pass for reads
    // made before the wait.
    const int readsAtStart = rig.port->reads;
    // Runs inside the fake's wait. It notes how many reads came before and then changes the lines
    // once more, as a second contact closing within the debounce time would.
    rig.port->duringWait = [&](int) {
        readsBeforeWait = rig.port->reads - readsAtStart;
        // DCD closes while the wait lasts: the reads after it see it.
        rig.port->ChangeLines(MsCts | MsDcd);
    };
    rig.port->ChangeLines(MsCts);
    QCOMPARE(readsBeforeWait, 0);
    // DCD closed after the notification but is reported as pressed, which proves that the lines
    // are read after the wait and not taken from the moment of the change.
    QCOMPARE(rig.Events(), Ev("1+ 2+ 3-"));
    // Seen by the reads, the change during the wait is not reported a second time.
    QCOMPARE(rig.Waits(), QList<int>{50});
}

// The delay in force at each notification: the default, one set, the settings' own, each
// brought into range; also one set before the port was chosen.
void TestSerialSwitchSession::delayInForce() {
    Rig rig;
    rig.switches->SetDelay(30);
    QVERIFY(rig.switches->Select(1));
    rig.port->ChangeLines(MsCts);
    rig.switches->SetDelay(120);
    rig.port->ChangeLines(0);
    rig.switches->SetDelay(7);
    rig.port->ChangeLines(MsDsr);
    // Below the range: the wait that follows is 1, not 0.
    rig.switches->SetDelay(0);
    rig.port->ChangeLines(0);
    // Above the range: the wait that follows is 500.
    rig.switches->SetDelay(900);
    rig.port->ChangeLines(MsDcd);
    // Default settings replace the 900 set before, so the last change waits 50 again.
    rig.switches->UseSettings(SerialSettings());
    rig.port->ChangeLines(0);
    // One wait for each of the six changes, in order: 30, 120 and 7 as set, 0 raised to 1, 900
    // lowered to 500, and 50 from the settings.
    QCOMPARE(rig.Waits(), (QList<int>{30, 120, 7, 1, 500, 50}));
    QCOMPARE(rig.switches->Settings().Prellzeit, 50);
    // A new trigger after another selection waits the same.
    rig.switches->SetDelay(75);
    QVERIFY(rig.switches->Select(1));
    rig.port->ChangeLines(MsCts);
    QCOMPARE(rig.Waits().last(), 75);
    QCOMPARE(rig.switches->Settings().Port, 1);
}

// The reads are scripted for the bouncing line. A line whose two readings differ gives a message
// in place of its event, and the other lines still report.
void TestSerialSwitchSession::bounce_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("bouncing");
    QTest::addColumn<QList<bool>>("reads");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("message");
    // CTS is read first by the chord test, then twice for itself.
    QTest::newRow("CTS") << int(MsCts) << int(MsCts) << QList<bool>{true, true, false}
                         << Ev("2- 3-") << "Prellen CTS";
    QTest::newRow("DCD") << int(MsDcd) << int(MsDcd) << QList<bool>{true, false} << Ev("1- 3-")
                         << "Prellen DCD";
    QTest::newRow("DSR") << int(MsDsr) << int(MsDsr) << QList<bool>{true, false} << Ev("1- 2-")
                         << "Prellen DSR";
    // Both lines are on in the chord test, then DSR reads false the second time. The whole
    // notification is dropped, without single events, and the message names CTS whichever of the
    // two bounced.
    QTest::newRow("chord, DSR bouncing")
        << int(MsCts | MsDsr) << int(MsDsr) << QList<bool>{true, false} << QStringList()
        << "Prellen CTS";
    QTest::newRow("chord, CTS bouncing")
        << int(MsCts | MsDsr) << int(MsCts) << QList<bool>{true, false} << QStringList()
        << "Prellen CTS";
}

void TestSerialSwitchSession::bounce() {
    QFETCH(int, lines);
    QFETCH(int, bouncing);
    QFETCH(QList<bool>, reads);
    QFETCH(QStringList, events);
    QFETCH(QString, message);
    Rig rig;
    QVERIFY(rig.switches->Select(1));
    // Scripted after the selection, so that reads made while selecting cannot use up the script.
    rig.port->ScriptReads(quint8(bouncing), reads);
    rig.port->ChangeLines(quint8(lines));
    QCOMPARE(rig.Events(), events);
    QCOMPARE(rig.messages, QStringList{message});
}

void TestSerialSwitchSession::rearmedAfterEveryNotification() {
    Rig rig;
    QVERIFY(rig.switches->Select(1));
    const QList<quint8> changes{MsCts, 0, MsDcd, MsDcd | MsDsr, 0};
    for (quint8 lines : changes)
        rig.port->ChangeLines(lines);
    // A trigger left unarmed after its first notification would give one wait here instead of
    // five.
    QCOMPARE(rig.Waits().size(), changes.size());
    // One group of three for each change. DCD with DSR is no chord, so the fourth group reports
    // both singly.
    QCOMPARE(rig.Events(), Ev("1+ 2- 3-  1- 2- 3-  1- 2+ 3-  1- 2+ 3+  1- 2- 3-"));
}

void TestSerialSwitchSession::foreignNotificationOnlyRearms() {
    Rig rig;
    QVERIFY(rig.switches->Select(1));
    // The session's own trigger was added during the selection, ahead of the other one below.
    const quint16 own = rig.switches->TriggerHandle();
    // Another trigger on the same port, added later, as the window's lights have.
    const quint16 other = rig.port->AddStatusTrigger();
    rig.port->SetStatusTrigger(other, MsCts | MsDsr | MsDcd, true);
    QList<quint16> heard;
    // Listens on the port itself, beside the session. The foreign trigger is armed again here
    // because the session does so just for its own.
    QObject::connect(rig.port, &ComPort::StatusTriggered, [&](quint16 handle) {
        heard << handle;
        if (handle == other)
            rig.port->SetStatusTrigger(other, MsCts | MsDsr | MsDcd, true);
    });
    rig.port->ChangeLines(MsDcd);
    // The switch trigger is notified first, and acted on once.
    QCOMPARE(heard, (QList<quint16>{own, other}));
    // The port signalled twice, but the session waited and read once: the foreign handle led to no
    // second round.
    QCOMPARE(rig.Waits().size(), 1);
    rig.Events();
    // As if the switch trigger had fired and not yet been armed again.
    rig.port->SetStatusTrigger(own, MsCts | MsDsr | MsDcd, false);
    // Called with the foreign handle while the own trigger is disarmed. It must neither wait nor
    // report, but it has to arm the own trigger again.
    rig.switches->TriggerStatus(other);
    QVERIFY(rig.Events().isEmpty());
    QCOMPARE(rig.Waits().size(), 1);
    // ... and it was armed again: a change still reports.
    rig.port->ChangeLines(0);
    QCOMPARE(rig.Events(), Ev("1- 2- 3-"));
}

void TestSerialSwitchSession::probe() {
    // COM2 and COM4 open. COM1 and COM3 are given two different reasons for refusing.
    Rig rig({2, 4});
    const QString denied =
        QStringLiteral("Keine Berechtigung für /dev/ttyUSB0. Abhilfe: Gruppe „dialout“");
    rig.port->SetFailure(1, ComPortFailure::Permission, denied);
    rig.port->SetFailure(3, ComPortFailure::InUse, QStringLiteral("belegt"));
    // The result is the highest number that opens, not how many do: 4 here with two ports opening,
    // and 0 below where none does.
    QCOMPARE(rig.switches->Probe(), 4);
    // A refusal does not end the probe: the ports after it are still tried, in rising order.
    QCOMPARE(rig.port->tried, (QList<qint32>{1, 2, 3, 4}));
    QCOMPARE(rig.port->opened, (QList<qint32>{2, 4}));
    // The probe closes again what it opened, so that a later selection starts from a closed port.
    QVERIFY(!rig.port->IsOpen());
    const QList<bool> opens{false, true, false, true};
    const QStringList refusals{denied, QString(), QString(), QString()};
    // Port numbers start at 1 and the lists at 0, hence n - 1.
    for (qint32 n = 1; n <= 4; ++n) {
        QCOMPARE(rig.switches->Probed(n).opens, opens[n - 1]);
        QCOMPARE(rig.switches->Probed(n).refusal, refusals[n - 1]);
    }
    // Numbers outside the four probed, 0 and 5, are answered as not opening instead of being out
    // of bounds.
    QVERIFY(!rig.switches->Probed(0).opens);
    QVERIFY(!rig.switches->Probed(5).opens);
    // A port in use is not worth a word; one the user may not open is.
    QCOMPARE(rig.messages, QStringList{QStringLiteral("COM1: ") + denied});
    // A handle of 0 means that no trigger was taken: probing arms nothing.
    QCOMPARE(rig.switches->TriggerHandle(), quint16(0));

    Rig none(QList<qint32>{});
    QCOMPARE(none.switches->Probe(), 0);
    QVERIFY(none.messages.isEmpty());
}

void TestSerialSwitchSession::devicesNamedReplaceTheSystems() {
    Rig rig;
    // The place in the list is the port number less one. An empty entry keeps the system's name,
    // so just COM2 is renamed.
    rig.switches->UseDevices(
        {QString(), QStringLiteral("/dev/serial/by-id/usb-switchbox"), QString(), QString()});
    QCOMPARE(rig.port->DeviceName(1), QStringLiteral("/dev/fake1"));
    QCOMPARE(rig.port->DeviceName(2), QStringLiteral("/dev/serial/by-id/usb-switchbox"));
    QCOMPARE(rig.port->DeviceName(3), QStringLiteral("/dev/fake3"));
}

void TestSerialSwitchSession::selectArmsBeforeRts() {
    Rig rig({1, 2});
    int armed = 0;
    int rtsCallsWhenArmed = -1;
    quint16 handleWhenArmed = 0;
    // Takes down the state at the moment of the signal, since the order of arming and raising RTS
    // cannot be seen once Select has returned.
    QObject::connect(rig.switches.get(), &SerialSwitches::Armed, [&] {
        ++armed;
        rtsCallsWhenArmed = rig.port->rtsCalls;
        handleWhenArmed = rig.switches->TriggerHandle();
    });
    QVERIFY(rig.switches->Select(2));
    QCOMPARE(armed, 1);
    // RTS was not yet raised when the trigger was armed, so a line that changes because the
    // switches get their power is already watched.
    QCOMPARE(rtsCallsWhenArmed, 0);
    QVERIFY(handleWhenArmed != 0);
    QCOMPARE(rig.port->rtsCalls, 1);
    QVERIFY(rig.port->rts && rig.port->dtr);
    QVERIFY(rig.switches->IsOpen());
    QCOMPARE(rig.port->ComNumber(), 2);
    // Another selection closes the port first and takes a new trigger.
    const quint16 first = rig.switches->TriggerHandle();
    QVERIFY(rig.switches->Select(1));
    QCOMPARE(rig.port->opened, (QList<qint32>{2, 1}));
    QVERIFY(rig.switches->TriggerHandle() != first);
    // The handler saw the new handle, so the handle is replaced before Armed is emitted.
    QCOMPARE(handleWhenArmed, rig.switches->TriggerHandle());
    QCOMPARE(armed, 2);
    QVERIFY(rig.messages.isEmpty());
}

void TestSerialSwitchSession::failingSelectionIsSilent() {
    Rig rig({1});
    QVERIFY(rig.switches->Select(1));
    const quint16 handle = rig.switches->TriggerHandle();
    int armed = 0;
    QObject::connect(rig.switches.get(), &SerialSwitches::Armed, [&] { ++armed; });
    rig.port->SetFailure(2, ComPortFailure::InUse, QStringLiteral("belegt"));
    // The working COM1 is given up for the attempt: afterwards no port is open, although the
    // number is already 2.
    QVERIFY(!rig.switches->Select(2));
    QVERIFY(!rig.switches->IsOpen());
    QCOMPARE(rig.port->ComNumber(), 2);
    // The old handle stays as it was, so a handle other than 0 does not mean that a port is open.
    QCOMPARE(rig.switches->TriggerHandle(), handle);
    QCOMPARE(armed, 0);
    rig.port->ChangeLines(MsCts);
    QVERIFY(rig.Events().isEmpty());
    QVERIFY(rig.messages.isEmpty());
}

void TestSerialSwitchSession::ctsAlwaysOnIsSaid() {
    Rig rig({1, 2});
    // Set for COM2 alone, so selecting COM1 first shows that an ordinary port brings no message.
    rig.port->SetCtsAlwaysOn(2);
    QVERIFY(rig.switches->Select(1));
    QVERIFY(rig.messages.isEmpty());
    QVERIFY(rig.switches->Select(2));
    QCOMPARE(rig.messages.size(), 1);
    // Just the beginning is compared, with port number and device name; the advice after it may be
    // reworded.
    QVERIFY2(rig.messages[0].startsWith(QStringLiteral("COM2 (/dev/fake2) meldet CTS immer als "
                                                       "an: ein Taster an CTS („Rechts“)")),
             qPrintable(rig.messages[0]));
}

void TestSerialSwitchSession::closedPortIsSilentUntilSelectedAgain() {
    Rig rig;
    QVERIFY(rig.switches->Select(1));
    rig.port->ChangeLines(MsCts);
    rig.Events();
    // The fake loses its device while CTS is held. The release that follows gives no event and no
    // further wait, so the count stays at 1.
    rig.port->Unplug();
    rig.port->ChangeLines(0);
    QVERIFY(rig.Events().isEmpty());
    QCOMPARE(rig.Waits().size(), 1);
    // Selecting the same number again is enough to open the port and arm a trigger; no new session
    // is needed.
    QVERIFY(rig.switches->Select(1));
    rig.port->ChangeLines(MsDsr);
    QCOMPARE(rig.Events(), Ev("1- 2- 3+"));
}

void TestSerialSwitchSession::closingTheSessionClosesThePort() {
    Rig rig;
    QVERIFY(rig.switches->Select(1));
    int closed = 0;
    QObject::connect(rig.port, &ComPort::Closed, [&] { ++closed; });
    // The port is destroyed with the session, so rig.port dangles from here on and only the
    // counter may be looked at.
    rig.switches.reset();
    QCOMPARE(closed, 1);
}

// Needs no display: the fake port and direct signals get by with a core application.
QTEST_GUILESS_MAIN(TestSerialSwitchSession)
#include "test_serialswitchsession.moc"
