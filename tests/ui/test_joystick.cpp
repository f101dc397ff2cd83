// Joysticks end to end: SDL's own virtual joysticks stand in for the boxes, so that the path
// from SDL's joystick subsystem through the program's reading thread to the board is the one a
// box plugged in takes. The mode "Joystick-Tasten", a button as the switch of one-switch
// scanning, "Joystick einstellen", plugging and unplugging, two devices.
#include "../scan/fakescanclock.h"
#include "features/joystickswitches.h"
#include "features/scanmode.h"
#include "settings/settingsstore.h"
#include "testsupport/featureaccess.h"
#include "testsupport/modalanswerer.h"
#include "testsupport/virtualjoystick.h"
#include "ui/features/joystick/joystickfeature.h"
#include "ui/features/joystick/joysticksetupwindow.h"
#include "ui/mainwindow/contributions.h"
#include "ui/widgets/problemnotice.h"
#include "ui/widgets/statuslight.h"
#include "uifixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {
// Row 1 is "a;b;c", row 2 "Ich;bin;du". Rows count from 1 and items from 0, so Highlight(1, 0)
// stands on "a". Make appends the sections of a test behind this text, so it has to end with a
// line break.
const QByteArray BoardIni = "[System]\r\nSchrift=80\r\n[Tafel]\r\nAnzahl=2\r\n"
                            "Zeile1_Text=a;b;c\r\nZeile1_Farbe=3\r\nZeile1_TB=0\r\n"
                            "Zeile2_Text=Ich;bin;du\r\nZeile2_Farbe=2\r\nZeile2_TB=1\r\n";

// Hears the select input of the mode in force.
class SelectProbe : public Feature {
    Q_OBJECT
public:
    using Feature::Feature;
    // Keeps every change in order. The tests compare the whole list, so a call too many fails them
    // just as a missing one does.
    void SelectInputChanged(bool down) override { heard << down; }
    QList<bool> heard;
};

// The whole text of the notice, quotation marks included; the tests compare it word for word.
QString UnpluggedText(const QString& name) {
    return QStringLiteral("Der Joystick \u201E%1\u201C wurde abgezogen. Wird er wieder "
                          "angeschlossen, geht es von selbst weiter.")
        .arg(name);
}
} // namespace

// Each test builds a Rig and virtual joysticks of its own, so only SDL's initialisation is shared.
// A joystick declared before the Rig is already plugged in when the program starts; one declared
// after Make is plugged in while it runs.
class TestJoystick : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void nothingIsReadUntilWanted();
    // Qt Test pairs a "_data" slot with its test by name and runs the test once for each row, here
    // with a new program and a new pad each time.
    void modeButtons_data();
    void modeButtons();
    void heldSelectIsHeard();
    void noJoystickIsSaid();
    void theRememberedOfTwoWorksTheMode();
    void unpluggedInTheModeIsSaidOnceAndWorksAgain();
    void setupWindowShowsDevicesAndLights();
    void setupWindowChoosesByPressing_data();
    void setupWindowChoosesByPressing();
    void setupWindowChoosesTheScanSwitchOnAnyDevice();
    void setupWindowOkPutsIntoForce();
    void scanSwitch_data();
    void scanSwitch();
    void scanSwitchIsOnlyTheChosenButton();
    void unpluggedWhileScanningIsSaidOnceAndWorksAgain();

private:
    // The program under test with a hand-driven scan clock and a listening feature. Make comes
    // first: clock and probe are null until then, and the other helpers look into the main window
    // it creates.
    struct Rig {
        UiFixture ui;
        FakeScanClock* clock = nullptr;
        SelectProbe* probe = nullptr;

        // The settings are written before the program is created, and the probe joins the features
        // before the window is shown.
        void Make(const QByteArray& ini = {}) {
            ui.WriteIni(BoardIni + ini);
            ui.Create();
            auto* host = ui.Form1().findChild<Contributions*>();
            QVERIFY(host);
            probe = new SelectProbe(*host);
            host->Add(probe);
            ui.Show();
            auto fake = std::make_unique<FakeScanClock>();
            // The pointer is taken before the move, which leaves "fake" empty. The form owns the
            // clock from then on, so "clock" is good only as long as the form is.
            clock = fake.get();
            ui.Form1().UseScanClock(std::move(fake));
        }
        JoystickFeature& Feature() { return FeatureOf<JoystickFeature>(ui.Form1()); }
        JoystickSwitches& Switches() { return Feature().Switches(); }
        // Reading starts on another thread, hence the wait. Ready does not mean that a device is
        // there: it is reached with nothing plugged in too, so a test that presses buttons calls
        // WaitFor as well.
        void ChooseMode() {
            ui.Form1().findChild<QAction*>(QStringLiteral("Joystick1"))->trigger();
            QTRY_VERIFY(Switches().IsReady());
        }
        // Waits until the program knows this very joystick by its id. With two devices each needs
        // its own wait.
        void WaitFor(const VirtualJoystick& joystick) {
            QTRY_VERIFY(Switches().Device(joystick.Id()));
        }
        // The program has seen the change: its reading thread looked and handed it over.
        void Press(VirtualJoystick& joystick, int button, bool down) {
            // Buttons count from 1, so a pad of 4 has 1 to 4. Because the wait ends only when the
            // program holds the new state, the callers can check the effect with a plain QCOMPARE.
            joystick.Press(button, down);
            QTRY_COMPARE(Switches().IsDown(joystick.Id(), button), down);
        }
        // The press is waited for before the release is sent, so that a short tap cannot fall
        // between two looks of the reading thread.
        void Tap(VirtualJoystick& joystick, int button) {
            Press(joystick, button, true);
            Press(joystick, button, false);
        }
        // The messages the notice holds now. A size of 1 after a second event shows that nothing
        // was said twice.
        [[nodiscard]] QStringList Notices() {
            return ui.Form1().findChild<ProblemNotice*>()->Messages();
        }
        // Off outside scanning, Rows while a row is being sought, Items once a press has entered
        // one.
        [[nodiscard]] ScanEngine::Level Level() {
            return ui.Form1().Scanning().Engine().CurrentLevel();
        }
    };
};

void TestJoystick::initTestCase() {
    // Has to run before the first virtual joystick is made; some tests make theirs before the
    // program exists and cannot lean on it to start SDL.
    VirtualJoystick::Init();
}

// Nothing chosen that needs them, the joysticks are not read: a start pays nothing.
void TestJoystick::nothingIsReadUntilWanted() {
    Rig rig;
    rig.Make();
    VirtualJoystick pad(QStringLiteral("Pad"), 4);
    // A device is there, so that the next check shows reading is off by choice and not for want of
    // a joystick.
    QVERIFY(pad.IsAttached());
    QVERIFY(!rig.Switches().IsReading());
    rig.ChooseMode();
    QVERIFY(rig.Switches().IsReading());
    // Changing to another input mode ends the reading again.
    rig.ui.Form1().Maus1->trigger();
    QVERIFY(!rig.Switches().IsReading());
}

// Each event is a button, pressed when positive and released when negative; the highlight
// starts on "a". A row or item of -1 is not looked at.
void TestJoystick::modeButtons_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QList<int>>("events");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("output");
    QTest::newRow("1: next item") << QByteArray() << QList<int>{1, -1} << 1 << 1 << QString();
    QTest::newRow("2: next row") << QByteArray() << QList<int>{2, -2} << 2 << -1 << QString();
    QTest::newRow("3: select") << QByteArray() << QList<int>{3, -3} << -1 << -1
                               << QStringLiteral("a");
    // With 1 held, 2 no longer means "next row": 1 moves from "a" to "b", then 2 selects "b". The
    // releases add nothing.
    QTest::newRow("1 and 2 together: moves, then selects")
        << QByteArray() << QList<int>{1, 2, -2, -1} << -1 << -1 << QStringLiteral("b");
    // Button 4 has no task. Its press and release while 1 is held must not make 1 count again, so
    // the highlight stops at item 1.
    QTest::newRow("a held button is one press")
        << QByteArray() << QList<int>{1, 4, -4, -1} << 1 << 1 << QString();
    QTest::newRow("other buttons do nothing")
        << QByteArray() << QList<int>{4, -4, 5, -5} << 1 << 0 << QString();
    // Button 1 has lost its task to 5, so the first tap does nothing; 5 twice goes from "a" over
    // "b" to "c", and 4 selects it.
    QTest::newRow("buttons set in the section")
        << QByteArray("[Joystick]\r\nRechts=5\r\nLinks=6\r\nUnten=4\r\n")
        << QList<int>{1, -1, 5, -5, 5, -5, 4, -4} << -1 << -1 << QStringLiteral("c");
}

void TestJoystick::modeButtons() {
    QFETCH(QByteArray, ini);
    QFETCH(QList<int>, events);
    QFETCH(int, row);
    QFETCH(int, item);
    QFETCH(QString, output);
    Rig rig;
    rig.Make(ini);
    // Eight buttons, so that the numbers used in the rows, up to 5, exist on the pad.
    VirtualJoystick pad(QStringLiteral("Pad"), 8);
    rig.ChooseMode();
    rig.WaitFor(pad);
    rig.ui.Highlight(1, 0);
    // Strictly one after the other, each change seen before the next is sent: the rows with two
    // buttons held depend on this order.
    for (int event : events)
        rig.Press(pad, qAbs(event), event > 0);
    if (row >= 0)
        QCOMPARE(rig.ui.Board().CurrentRow, row);
    if (item >= 0)
        QCOMPARE(rig.ui.Board().CurrentZeile().Current, item);
    // Checked in every row, so the rows that only move the highlight also show that they put
    // nothing out.
    QCOMPARE(rig.ui.Output(), output);
}

// "Unten", and 1 with 2, are the mode's select input: every feature hears it go down and up.
void TestJoystick::heldSelectIsHeard() {
    Rig rig;
    rig.Make();
    VirtualJoystick pad(QStringLiteral("Pad"), 4);
    rig.ChooseMode();
    rig.WaitFor(pad);
    rig.Press(pad, 3, true);
    QCOMPARE(rig.probe->heard, QList<bool>{true});
    rig.Press(pad, 3, false);
    QCOMPARE(rig.probe->heard, (QList<bool>{true, false}));
    // The select input goes down with the second button, not the first, and up as soon as one of
    // the two is let go, here 1 while 2 is still held: one true and one false.
    rig.Press(pad, 1, true);
    rig.Press(pad, 2, true);
    rig.Press(pad, 1, false);
    QCOMPARE(rig.probe->heard, (QList<bool>{true, false, true, false}));
    // Lets go of the rest before the next step. Were this heard as another change, the last
    // comparison would find it in the list.
    rig.Press(pad, 2, false);
    // Left while held: the mode lets go of it.
    rig.Press(pad, 3, true);
    rig.ui.Form1().Maus1->trigger();
    // The last false comes from leaving the mode, as button 3 of the pad is still down. Without it
    // a feature would take the input for held for good.
    QCOMPARE(rig.probe->heard, (QList<bool>{true, false, true, false, true, false}));
}

void TestJoystick::noJoystickIsSaid() {
    Rig rig;
    rig.Make();
    rig.ChooseMode();
    QTRY_COMPARE(rig.Notices(), QStringList{QStringLiteral("Kein Joystick angeschlossen.")});
    // The missing joystick is reported, but the mode stays in force.
    QCOMPARE(rig.ui.Form1().Mode(), InputMode::Feature);
}

// The device remembered works the mode while it is there, the first connected while it is not.
void TestJoystick::theRememberedOfTwoWorksTheMode() {
    // Plugged in only to learn its GUID, which has to stand in the settings before the program
    // starts. The same arguments later give the same GUID, as is checked below.
    auto second = std::make_unique<VirtualJoystick>(QStringLiteral("Box B"), 4, 2);
    const QString secondGuid = second->Guid();
    second.reset();
    Rig rig;
    rig.Make("[Joystick]\r\nGeraet=Box B\r\nGUID=" + secondGuid.toLatin1() + "\r\n");
    // Box A is connected before Box B, so taking the first one connected would give the wrong
    // device here.
    VirtualJoystick first(QStringLiteral("Box A"), 4, 1);
    second = std::make_unique<VirtualJoystick>(QStringLiteral("Box B"), 4, 2);
    QCOMPARE(second->Guid(), secondGuid);
    rig.ChooseMode();
    rig.WaitFor(first);
    rig.WaitFor(*second);
    QCOMPARE(rig.Feature().ModeDevice(), second->Id());
    rig.ui.Highlight(1, 0);
    // The device that does not work the mode is read as well, but its tap leaves the highlight at
    // 0; the same tap on Box B moves it to 1.
    rig.Tap(first, 1);
    QCOMPARE(rig.ui.Board().CurrentZeile().Current, 0);
    rig.Tap(*second, 1);
    QCOMPARE(rig.ui.Board().CurrentZeile().Current, 1);

    second->Unplug();
    // With the remembered device gone, Box A takes over and moves the highlight on from 1 to 2.
    QTRY_COMPARE(rig.Feature().ModeDevice(), first.Id());
    rig.Tap(first, 1);
    QCOMPARE(rig.ui.Board().CurrentZeile().Current, 2);
    second = std::make_unique<VirtualJoystick>(QStringLiteral("Box B"), 4, 2);
    // Plugged in again, Box B takes the mode back from Box A with nobody choosing it.
    QTRY_COMPARE(rig.Feature().ModeDevice(), second->Id());
    rig.ui.Highlight(1, 0);
    rig.Tap(first, 1);
    rig.Tap(*second, 1);
    // Both were tapped from item 0. 1 means that only Box B counted; 2 would mean that both did.
    QCOMPARE(rig.ui.Board().CurrentZeile().Current, 1);
}

void TestJoystick::unpluggedInTheModeIsSaidOnceAndWorksAgain() {
    Rig rig;
    rig.Make();
    auto pad = std::make_unique<VirtualJoystick>(QStringLiteral("Schalterbox"), 4);
    rig.ChooseMode();
    rig.WaitFor(*pad);
    rig.ui.Highlight(1, 0);
    // Pulled out while "Rechts" is held: it is let go, and nothing waits on anyone.
    rig.Press(*pad, 3, true);
    pad->Unplug();
    QTRY_COMPARE(rig.Notices(), QStringList{UnpluggedText(QStringLiteral("Schalterbox"))});
    // Button 3 is the select input. Its release was never sent: the false comes from the
    // unplugging.
    QCOMPARE(rig.probe->heard, (QList<bool>{true, false}));
    // The notice must not be a dialog that waits for an answer.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(rig.ui.Form1().Mode(), InputMode::Feature);

    pad = std::make_unique<VirtualJoystick>(QStringLiteral("Schalterbox"), 4);
    rig.WaitFor(*pad);
    rig.ui.Highlight(1, 0);
    rig.Tap(*pad, 1);
    QCOMPARE(rig.ui.Board().CurrentZeile().Current, 1);
    // Still the one message from the unplugging; the return and the tap add none.
    QCOMPARE(rig.Notices().size(), 1);
}

void TestJoystick::setupWindowShowsDevicesAndLights() {
    Rig rig;
    rig.Make();
    JoystickSetupWindow& window = rig.Feature().SetupWindow();
    window.show();
    auto* list = window.findChild<QListWidget*>(QStringLiteral("LBGeraete"));
    auto* none = window.findChild<QLabel*>(QStringLiteral("LKeinJoystick"));
    // The open window alone starts the reading, without the mode being chosen.
    QTRY_VERIFY(rig.Switches().IsReady());
    QVERIFY(none->isVisible());
    QCOMPARE(none->text(), QStringLiteral("Kein Joystick angeschlossen."));

    VirtualJoystick pad(QStringLiteral("Pad"), 6);
    QTRY_COMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Pad"));
    // The first device to appear is selected by itself.
    QCOMPARE(list->currentRow(), 0);
    QVERIFY(!none->isVisible());
    auto* light = window.findChild<StatusLight*>(QStringLiteral("Licht2"));
    QVERIFY(light->isVisible());
    // Lights show only for buttons the device has: the pad has 6, so there is a second light but
    // no seventh.
    QVERIFY(!window.findChild<StatusLight*>(QStringLiteral("Licht7"))->isVisible());
    rig.Press(pad, 2, true);
    QVERIFY(light->IsLit());
    QVERIFY(!window.findChild<StatusLight*>(QStringLiteral("Licht1"))->IsLit());
    rig.Press(pad, 2, false);
    QVERIFY(!light->IsLit());

    pad.Unplug();
    QTRY_COMPARE(list->count(), 0);
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("LStatus"))->text(),
             QStringLiteral("\u201EPad\u201C wurde abgezogen."));
    QVERIFY(none->isVisible());
    window.hide();
    // Neither the mode nor a scan switch needs the joysticks here, so closing the window ends the
    // reading.
    QVERIFY(!rig.Switches().IsReading());
}

void TestJoystick::setupWindowChoosesByPressing_data() {
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("list");
    QTest::newRow("Rechts") << QStringLiteral("BtnRechts") << QStringLiteral("CBRechts");
    QTest::newRow("Links") << QStringLiteral("BtnLinks") << QStringLiteral("CBLinks");
    QTest::newRow("Unten") << QStringLiteral("BtnUnten") << QStringLiteral("CBUnten");
}

void TestJoystick::setupWindowChoosesByPressing() {
    QFETCH(QString, press);
    QFETCH(QString, list);
    Rig rig;
    rig.Make();
    // Forty buttons, so that the choice of button 37 further down is possible.
    VirtualJoystick pad(QStringLiteral("Pad"), 40);
    JoystickSetupWindow& window = rig.Feature().SetupWindow();
    window.show();
    rig.WaitFor(pad);
    auto* box = window.findChild<QComboBox*>(list);
    // Before "Drücken" a press chooses nothing.
    const int before = box->currentIndex();
    rig.Tap(pad, 7);
    QCOMPARE(box->currentIndex(), before);
    // Arms the window for one press. Button 37 then goes into the list that belongs to this push
    // button, and the capture ends by itself.
    window.findChild<QPushButton*>(press)->click();
    rig.Tap(pad, 37);
    QCOMPARE(box->currentText(), QStringLiteral("Taste 37"));
    QCOMPARE(window.Capturing(), JoystickSetupWindow::Capture::None);
    // The next press chooses nothing more.
    rig.Tap(pad, 5);
    QCOMPARE(box->currentText(), QStringLiteral("Taste 37"));
    window.hide();
}

// The switch of "Automatik (1 Taste)" may be any button of any device connected.
void TestJoystick::setupWindowChoosesTheScanSwitchOnAnyDevice() {
    Rig rig;
    rig.Make();
    VirtualJoystick first(QStringLiteral("Box A"), 4, 1);
    VirtualJoystick second(QStringLiteral("Box B"), 12, 2);
    JoystickSetupWindow& window = rig.Feature().SetupWindow();
    window.show();
    rig.WaitFor(first);
    rig.WaitFor(second);
    window.findChild<QCheckBox*>(QStringLiteral("CBAutomatik"))->setChecked(true);
    window.findChild<QPushButton*>(QStringLiteral("BtnAutomatik"))->click();
    // Button 9 exists only on Box B, which is not the device selected in the list. The press has
    // to bring its device along with its number.
    rig.Tap(second, 9);
    QCOMPARE(window.findChild<QComboBox*>(QStringLiteral("CBAutomatikTaste"))->currentText(),
             QStringLiteral("Taste 9"));
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("LAutomatikGeraet"))->text(),
             QStringLiteral("an \u201EBox B\u201C"));
    // The values as they stand in the window, read without pressing OK.
    const JoystickSettings edited = window.ControlSettings();
    QCOMPARE(edited.ScanButton, 9);
    QCOMPARE(edited.ScanDeviceName, QStringLiteral("Box B"));
    QCOMPARE(edited.ScanDeviceGuid, second.Guid());
    // The mode's device stays the one chosen in the list.
    QCOMPARE(edited.DeviceName, QStringLiteral("Box A"));
    window.hide();
}

void TestJoystick::setupWindowOkPutsIntoForce() {
    Rig rig;
    rig.Make();
    VirtualJoystick first(QStringLiteral("Box A"), 4, 1);
    VirtualJoystick second(QStringLiteral("Box B"), 4, 2);
    JoystickSetupWindow& window = rig.Feature().SetupWindow();
    window.show();
    rig.WaitFor(first);
    rig.WaitFor(second);
    // Row 1 is the second device, Box B.
    window.findChild<QListWidget*>(QStringLiteral("LBGeraete"))->setCurrentRow(1);
    // The list starts with button 1, so index 3 is button 4, the value expected in Down below.
    window.findChild<QComboBox*>(QStringLiteral("CBUnten"))->setCurrentIndex(3);
    {
        // Answers a message box with Yes while it is in scope; the block keeps it to the click on
        // OK.
        ModalAnswerer answerer(QMessageBox::Yes);
        window.findChild<QPushButton*>(QStringLiteral("BtnOK"))->click();
    }
    QVERIFY(!window.isVisible());
    const JoystickSettings& inForce = rig.Feature().Settings();
    QCOMPARE(inForce.DeviceName, QStringLiteral("Box B"));
    QCOMPARE(inForce.DeviceGuid, second.Guid());
    QCOMPARE(inForce.Down, 4);
    // Read back from the settings file, so OK has saved the choice and not only put it into force.
    QCOMPARE(rig.ui.Form1().findChild<Contributions*>()->SettingsFile().Read<JoystickSettings>(),
             inForce);

    rig.ChooseMode();
    QCOMPARE(rig.Feature().ModeDevice(), second.Id());
    // Starts on "b", so the output shows that button 4 of Box B now selects.
    rig.ui.Highlight(1, 1);
    rig.Tap(second, 4);
    QCOMPARE(rig.ui.Output(), QStringLiteral("b"));
}

// The button chosen acts as every switch of one-switch scanning: acceptance time, "Loslassen".
void TestJoystick::scanSwitch_data() {
    QTest::addColumn<QByteArray>("automatik");
    QTest::addColumn<int>("heldMs");
    QTest::addColumn<ScanEngine::Level>("whileHeld");
    QTest::addColumn<ScanEngine::Level>("afterRelease");
    // No acceptance time: the press acts at once, and the release does nothing more.
    QTest::newRow("a press enters the row")
        << QByteArray() << 0 << ScanEngine::Level::Items << ScanEngine::Level::Items;
    QTest::newRow("held too short for the acceptance time")
        << QByteArray("Annahmezeit=300\r\n") << 200 << ScanEngine::Level::Rows
        << ScanEngine::Level::Rows;
    // Exactly the acceptance time is enough: 300 of 300 ms enters the row, where 200 in the row
    // above did not.
    QTest::newRow("held long enough") << QByteArray("Annahmezeit=300\r\n") << 300
                                      << ScanEngine::Level::Items << ScanEngine::Level::Items;
    QTest::newRow("acting on release") << QByteArray("Loslassen=1\r\n") << 0
                                       << ScanEngine::Level::Rows << ScanEngine::Level::Items;
}

void TestJoystick::scanSwitch() {
    QFETCH(QByteArray, automatik);
    QFETCH(int, heldMs);
    QFETCH(ScanEngine::Level, whileHeld);
    QFETCH(ScanEngine::Level, afterRelease);
    VirtualJoystick pad(QStringLiteral("Pad"), 4);
    Rig rig;
    // The extra lines belong to the "Automatik" section and so stand before the "Joystick" one.
    // With 5000 ms a step, the 300 ms a button is held at most cannot move the scan on.
    rig.Make("[Automatik]\r\nSchrittzeit=5000\r\n" + automatik +
             "[Joystick]\r\nAutomatikTaste=2\r\n");
    // A scan switch in the settings is reason enough to read from the start, before scanning is
    // chosen.
    QVERIFY(rig.Switches().IsReading());
    rig.WaitFor(pad);
    rig.ui.Form1().Automatik1->trigger();
    QCOMPARE(rig.Level(), ScanEngine::Level::Rows);
    rig.Press(pad, 2, true);
    // Moves the scan's time by hand, so the acceptance time is met or missed exactly, however long
    // the waits for the joystick take.
    rig.clock->Advance(heldMs);
    QCOMPARE(rig.Level(), whileHeld);
    rig.Press(pad, 2, false);
    QCOMPARE(rig.Level(), afterRelease);
}

void TestJoystick::scanSwitchIsOnlyTheChosenButton() {
    VirtualJoystick pad(QStringLiteral("Pad"), 4);
    Rig rig;
    // The settings name a button but no device; the pad's button 2 works all the same.
    rig.Make("[Joystick]\r\nAutomatikTaste=2\r\n");
    rig.WaitFor(pad);
    // Outside one-switch scanning the button does nothing.
    rig.Tap(pad, 2);
    QCOMPARE(rig.Level(), ScanEngine::Level::Off);
    rig.ui.Form1().Automatik1->trigger();
    // The buttons on either side of the chosen one must not enter the row.
    rig.Tap(pad, 1);
    rig.Tap(pad, 3);
    QCOMPARE(rig.Level(), ScanEngine::Level::Rows);
    // Held through a press of another: one press.
    rig.Press(pad, 2, true);
    QCOMPARE(rig.Level(), ScanEngine::Level::Items);
    rig.Tap(pad, 1);
    QCOMPARE(rig.Level(), ScanEngine::Level::Items);
    rig.Press(pad, 2, false);
}

void TestJoystick::unpluggedWhileScanningIsSaidOnceAndWorksAgain() {
    auto pad = std::make_unique<VirtualJoystick>(QStringLiteral("Taster"), 2);
    Rig rig;
    rig.Make("[Joystick]\r\nAutomatikTaste=1\r\n");
    rig.WaitFor(*pad);
    rig.ui.Form1().Automatik1->trigger();
    pad->Unplug();
    QTRY_COMPARE(rig.Notices(), QStringList{UnpluggedText(QStringLiteral("Taster"))});
    // Scanning goes on without its switch; only the notice tells of the loss.
    QVERIFY(rig.ui.Form1().Scanning().IsRunning());
    QVERIFY(!QApplication::activeModalWidget());

    pad = std::make_unique<VirtualJoystick>(QStringLiteral("Taster"), 2);
    rig.WaitFor(*pad);
    // The new device takes up the switch with nothing chosen again, and scanning is still on the
    // rows, so the press enters one.
    rig.Press(*pad, 1, true);
    QCOMPARE(rig.Level(), ScanEngine::Level::Items);
    rig.Press(*pad, 1, false);
    QCOMPARE(rig.Notices().size(), 1);
}

// Supplies main() with the application object. The moc file is included below because the classes
// with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(TestJoystick)
#include "test_joystick.moc"
