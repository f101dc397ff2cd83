// The joysticks as the program sees them, on a fake source: read only while needed, the device
// remembered found again, and a device that goes letting go of what was held on it.
#include "features/joystickswitches.h"
#include "platform/joystick/fakejoysticksource.h"

#include <QSignalSpy>
#include <QtTest>

// Drives JoystickSwitches through a fake source, on which the tests plug devices in and press
// buttons by hand. Want tells who needs the joysticks: reading starts with the first need and ends
// with the last. While reading, events from the source are filtered against the known devices and
// held buttons and passed on as signals. These arrive during the call that causes them, so the
// tests count them right afterwards, and a spy has to be set up before the step it watches.
class TestJoystickSwitches : public QObject {
    Q_OBJECT

private slots:
    void choose_data();
    void choose();
    void readOnlyWhileNeeded();
    void devicesFollowPlugging();
    void unpluggingLetsGoOfHeldButtons();
    void pressesOfUnknownDevicesAndRepeatsAreDropped();
    void startThatFailsIsSaid();
    void stoppingForgetsTheDevices();
};

namespace {
// The rows for Choose differ in id, name and GUID; the last field is the same 8 for each device.
JoystickDevice Device(qint32 id, const char* name, const char* guid) {
    return {id, QLatin1String(name), QLatin1String(guid), 8};
}

// The order of the members matters: they are set up in the order of declaration, and switches is
// given the pointer held in source. The pointer stays at hand so that a test can play the
// hardware.
struct Rig {
    FakeJoystickSource* source = new FakeJoystickSource;
    JoystickSwitches switches{source};
};
} // namespace

// The answer is an index into the list, or -1 when the list is empty. A device with the same GUID
// comes before one with the same name, and without either the first one is taken, so a list with
// devices always gives one.
void TestJoystickSwitches::choose_data() {
    QTest::addColumn<QList<JoystickDevice>>("connected");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("guid");
    QTest::addColumn<int>("chosen");
    const QList<JoystickDevice> three{Device(0, "Pad", "aa"), Device(1, "Box", "bb"),
                                      Device(2, "Box", "cc")};
    QTest::newRow("none connected")
        << QList<JoystickDevice>() << QStringLiteral("Box") << QStringLiteral("bb") << -1;
    QTest::newRow("nothing remembered: the first") << three << QString() << QString() << 0;
    // Two devices are called Box. The name alone would give index 1, and the GUID makes it 2.
    QTest::newRow("name and GUID alike")
        << three << QStringLiteral("Box") << QStringLiteral("cc") << 2;
    QTest::newRow("GUID alone, renamed by another driver")
        << three << QStringLiteral("Schalterbox") << QStringLiteral("cc") << 2;
    QTest::newRow("name alone, GUID changed")
        << three << QStringLiteral("Box") << QStringLiteral("dd") << 1;
    QTest::newRow("absent: the first")
        << three << QStringLiteral("Arcade") << QStringLiteral("dd") << 0;
    QTest::newRow("GUID before name")
        << QList<JoystickDevice>{Device(0, "Box", "aa"), Device(1, "Pad", "bb")}
        << QStringLiteral("Box") << QStringLiteral("bb") << 1;
    // Ids and positions differ here: the devices have ids 0, 4 and 5, and the answer 1 is the
    // position of id 4.
    QTest::newRow("two of one model: the first of them")
        << QList<JoystickDevice>{Device(0, "Pad", "aa"), Device(4, "Box", "bb"),
                                 Device(5, "Box", "bb")}
        << QStringLiteral("Box") << QStringLiteral("bb") << 1;
}

void TestJoystickSwitches::choose() {
    QFETCH(QList<JoystickDevice>, connected);
    QFETCH(QString, name);
    QFETCH(QString, guid);
    QFETCH(int, chosen);
    QCOMPARE(JoystickSwitches::Choose(connected, name, guid), chosen);
}

void TestJoystickSwitches::readOnlyWhileNeeded() {
    Rig rig;
    QVERIFY(!rig.switches.IsReading());
    rig.switches.Want(JoystickSwitches::Need::Window, true);
    QVERIFY(rig.switches.IsReading());
    // The new need is raised before the old one is dropped, so there is always one left. The count
    // of starts staying at 1 shows that reading was not stopped and started again in between.
    rig.switches.Want(JoystickSwitches::Need::Mode, true);
    rig.switches.Want(JoystickSwitches::Need::Window, false);
    QVERIFY(rig.switches.IsReading());
    QCOMPARE(rig.source->starts, 1);
    rig.switches.Want(JoystickSwitches::Need::Mode, false);
    QVERIFY(!rig.switches.IsReading());
    QVERIFY(!rig.switches.Wanted(JoystickSwitches::Need::Mode));
    rig.switches.Want(JoystickSwitches::Need::ScanSwitch, true);
    QVERIFY(rig.switches.Wanted(JoystickSwitches::Need::ScanSwitch));
    // The last need had gone, so this one has to start the source a second time.
    QCOMPARE(rig.source->starts, 2);
}

void TestJoystickSwitches::devicesFollowPlugging() {
    Rig rig;
    const qint32 first = rig.source->Plug(QStringLiteral("Pad"), QStringLiteral("aa"), 4);
    // Set up before Want, because Ready is sent while Want is still running and would be missed
    // afterwards. The first device was plugged in before reading began and still has to be among
    // the known ones.
    QSignalSpy ready(&rig.switches, &JoystickSwitches::Ready);
    rig.switches.Want(JoystickSwitches::Need::Mode, true);
    QCOMPARE(ready.count(), 1);
    QVERIFY(rig.switches.IsReady());
    const qint32 second = rig.source->Plug(QStringLiteral("Box"), QStringLiteral("bb"), 12);
    QCOMPARE(rig.switches.Devices().size(), 2);
    QCOMPARE(rig.switches.Devices()[1].name, QStringLiteral("Box"));
    QCOMPARE(rig.switches.Device(second)->buttons, 12);
    QSignalSpy unplugged(&rig.switches, &JoystickSwitches::Unplugged);
    rig.source->Unplug(first);
    QCOMPARE(unplugged.count(), 1);
    // The signal carries the device itself and not just its id, so its name can still be read when
    // Device no longer finds it.
    QCOMPARE(unplugged[0][0].value<JoystickDevice>().name, QStringLiteral("Pad"));
    QCOMPARE(rig.switches.Devices().size(), 1);
    QVERIFY(!rig.switches.Device(first));
}

void TestJoystickSwitches::unpluggingLetsGoOfHeldButtons() {
    Rig rig;
    const qint32 id = rig.source->Plug(QStringLiteral("Pad"), QStringLiteral("aa"), 4);
    rig.switches.Want(JoystickSwitches::Need::Mode, true);
    rig.source->Press(id, 2, true);
    rig.source->Press(id, 4, true);
    QVERIFY(rig.switches.IsDown(id, 2));
    // Made after the two presses, so it counts nothing but the releases that unplugging brings
    // about.
    QSignalSpy buttons(&rig.switches, &JoystickSwitches::ButtonChanged);
    QSignalSpy unplugged(&rig.switches, &JoystickSwitches::Unplugged);
    // Still among the devices while its going is told, after its buttons were let go.
    connect(&rig.switches, &JoystickSwitches::Unplugged, this, [&] {
        QCOMPARE(buttons.count(), 2);
        QVERIFY(rig.switches.Device(id));
    });
    rig.source->Unplug(id);
    // Also proves that the function above ran at all; without this its checks could be passed over
    // unnoticed.
    QCOMPARE(unplugged.count(), 1);
    QList<int> released;
    for (const QList<QVariant>& call : buttons) {
        QCOMPARE(call[0].toInt(), id);
        QCOMPARE(call[2].toBool(), false);
        released.append(call[1].toInt());
    }
    // The order in which held buttons are let go is left open, so the numbers are sorted before
    // they are compared.
    std::sort(released.begin(), released.end());
    QCOMPARE(released, (QList<int>{2, 4}));
    QVERIFY(!rig.switches.IsDown(id, 2));
}

void TestJoystickSwitches::pressesOfUnknownDevicesAndRepeatsAreDropped() {
    Rig rig;
    const qint32 id = rig.source->Plug(QStringLiteral("Pad"), QStringLiteral("aa"), 4);
    rig.switches.Want(JoystickSwitches::Need::Mode, true);
    QSignalSpy buttons(&rig.switches, &JoystickSwitches::ButtonChanged);
    // No device has this id. The next call releases a button that was never pressed. Neither
    // changes a known button, so no signal may come.
    rig.source->Press(id + 7, 1, true);
    rig.source->Press(id, 1, false);
    QCOMPARE(buttons.count(), 0);
    rig.source->Press(id, 1, true);
    // Pressing a button that is down changes nothing, so the count stays at 1 until the release
    // makes it 2.
    rig.source->Press(id, 1, true);
    QCOMPARE(buttons.count(), 1);
    rig.source->Press(id, 1, false);
    QCOMPARE(buttons.count(), 2);
}

void TestJoystickSwitches::startThatFailsIsSaid() {
    Rig rig;
    // A text set here makes the fake refuse to start, and the same text has to arrive with
    // StartFailed.
    rig.source->refusal = QStringLiteral("fehlt");
    QSignalSpy failed(&rig.switches, &JoystickSwitches::StartFailed);
    rig.switches.Want(JoystickSwitches::Need::Mode, true);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed[0][0].toString(), QStringLiteral("fehlt"));
    QVERIFY(!rig.switches.IsReading());
    // The next need tries again.
    rig.switches.Want(JoystickSwitches::Need::Window, true);
    QCOMPARE(failed.count(), 2);
}

void TestJoystickSwitches::stoppingForgetsTheDevices() {
    Rig rig;
    const qint32 id = rig.source->Plug(QStringLiteral("Pad"), QStringLiteral("aa"), 4);
    rig.switches.Want(JoystickSwitches::Need::Window, true);
    // Left pressed on purpose of the check below: stopping has to forget the button although its
    // release never comes.
    rig.source->Press(id, 3, true);
    QSignalSpy unplugged(&rig.switches, &JoystickSwitches::Unplugged);
    rig.switches.Want(JoystickSwitches::Need::Window, false);
    QVERIFY(rig.switches.Devices().isEmpty());
    QVERIFY(!rig.switches.IsReady());
    QVERIFY(!rig.switches.IsDown(id, 3));
    // Leaving off reading is no unplugging.
    QCOMPARE(unplugged.count(), 0);
    // The device is still plugged into the source, so starting again finds it without a new Plug.
    rig.switches.Want(JoystickSwitches::Need::Window, true);
    QCOMPARE(rig.switches.Devices().size(), 1);
}

// Creates an application object without a user interface, which is enough for signals between
// objects.
QTEST_GUILESS_MAIN(TestJoystickSwitches)
#include "test_joystickswitches.moc"
