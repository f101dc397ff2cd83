// The serial switch window on a scripted port: the probe at start, the saved port and delay,
// the port selection, the debounced switch events with their panels and bounce messages, the
// status lights, a pulled adapter, and the save question.
#include "features/serialswitches.h"
#include "platform/desktop/wincolors.h"
#include "platform/serial/comport_fake.h"
#include "testsupport/modalanswerer.h"
#include "ui/setup/statuslightcontroller.h"
#include "ui/setup/trs232form.h"
#include "ui/widgets/boundedspinedit.h"
#include "ui/widgets/statuslight.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Switch events or other words, written as one text separated by blanks.
QStringList Ev(const char* words) {
    // SkipEmptyParts lets runs of blanks pass and turns "" into an empty list. "1+ 2- 3-" becomes
    // three entries, which are compared in that order.
    return QString::fromUtf8(words).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The window with the switch session on a fake port in a directory of its own; switch events
// are recorded as "kind+" (pressed) or "kind-" (released), debounce waits (by the port) by
// their length.
class Rig {
public:
    // Prepares the surroundings and builds no window yet, so a test can still script failures or
    // line states on the port before Create() runs the probe. The ini file has to be on disk by
    // then too.
    explicit Rig(const QList<qint32>& openable, const QByteArray& ini = {}) {
        // Null and empty differ here: the default argument is null and leaves the directory
        // without a file, while an empty but non-null text would create an empty file.
        if (!ini.isNull()) {
            QFile file(IniPath());
            if (file.open(QIODevice::WriteOnly))
                file.write(ini);
        }
        // The raw pointer stays in the rig after the session has taken the port over, because the
        // tests go on driving the lines through it.
        port = new FakeComPort; // the session takes it over in Create()
        for (qint32 number : openable)
            port->SetOpenable(number);
    }
    // The rig owns the port just until Create(). From then on the session's unique_ptr deletes it,
    // and a delete here as well would free it twice.
    ~Rig() {
        if (!session)
            delete port;
    }
    // A copy would share the raw port pointer, and the callbacks made in Create() capture the
    // address of this one rig.
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    // Call once per rig: a second call would wrap the same raw port in another unique_ptr. The
    // probe runs while the form is being built, so what it should meet must be set up on the port
    // beforehand. The recorder is connected last, so it sees switch events from after the
    // building.
    TRS232Form& Create() {
        session = std::make_unique<SerialSwitches>(std::unique_ptr<ComPort>(port));
        form = std::make_unique<TRS232Form>(*session, [this] { return IniPath(); });
        QObject::connect(session.get(), &SerialSwitches::Switched,
                         [this](SwitchKind kind, bool pressed) {
                             // The number is the value of the SwitchKind itself. The tests fix the
                             // meaning: 1 is CTS, 2 is DCD, 3 is DSR, and 4 is the chord of CTS
                             // and DSR. Renumbering the enum would break the expected texts.
                             events << QString::number(qint32(kind)) +
                                           (pressed ? QStringLiteral("+") : QStringLiteral("-"));
                         });
        return *form;
    }

    [[nodiscard]] QString IniPath() const { return dir.filePath(QStringLiteral("Zeigwort.ini")); }
    // A missing file reads as empty, so an empty result also serves as proof that nothing was
    // saved.
    [[nodiscard]] QByteArray Ini() const {
        QFile file(IniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Needs Create() first, since form is null before it. A wrong name or type gives null, which
    // the helpers below dereference without a check.
    template <class T> T* Child(const QString& name) { return form->findChild<T*>(name); }
    QRadioButton* Button(int n) { return Child<QRadioButton>(QStringLiteral("RBCom%1").arg(n)); }
    // The colour is read from the label's dynamic property and not from its palette. A property
    // that is missing would read as 0.
    WinColor PanelColor(const char* name) {
        return Child<QLabel>(QString::fromLatin1(name))->property("winColor").value<quint32>();
    }
    bool Lit(int n) {
        return Child<StatusLight>(QStringLiteral("ApdStatusLight%1").arg(n))->IsLit();
    }
    // Splitting an empty text would give a list with one empty line, so an empty memo is turned
    // into an empty list and size() counts messages.
    QStringList MemoLines() {
        const QString text = Child<QPlainTextEdit>(QStringLiteral("Memo1"))->toPlainText();
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }
    // Takes the recorded events.
    QStringList Events() { return std::exchange(events, {}); }
    // Unlike Events(), this leaves the list as it is, so an expected list has to cover the waits
    // since the start of the test.
    [[nodiscard]] const QList<int>& Waits() const { return port->waits; }

    // Members are destroyed from the last to the first: the form goes before the session it refers
    // to, and the directory with the ini file is removed after both.
    QTemporaryDir dir;
    // Not an owner once Create() has run; it is valid for as long as the session lives.
    FakeComPort* port = nullptr;
    std::unique_ptr<SerialSwitches> session; // outlives the window, as in the program
    std::unique_ptr<TRS232Form> form;
    QStringList events;
};
} // namespace

// Each test builds its own Rig, and does so anew for each data row, so no port state and no ini
// file carries over. The _data slots supply the rows for the slot of the same name.
class TestTRS232Form : public QObject {
    Q_OBJECT

private slots:
    void probe_data();
    void probe();
    void noPortOpensNothingIsRead();
    void storedDelay_data();
    void storedDelay();
    void delayField_data();
    void delayField();
    void portsNamedInSettings();
    void permissionAndCtsAlwaysOnAreSaid();
    void ctsPressAndRelease();
    void heldSwitchRepeatsWhenAnotherChanges();
    void chordCloseTogether();
    void chordFarApart();
    void bounce_data();
    void bounce();
    void controllerTriggerOnlyRearms();
    void statusLightsFollowLines();
    void choosingAnotherPort();
    void failingPortStaysChosenAndSilent();
    void unpluggedAndPluggedAgain();
    void saveQuestion_data();
    void saveQuestion();
};

// "enabled" has one digit per button from COM1 to COM4, so "0010" means that just COM3 can be
// chosen. "port" is expected both in the window and on the fake port, even where the port could
// not be opened.
void TestTRS232Form::probe_data() {
    QTest::addColumn<QList<qint32>>("openable");
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("highest");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<int>("checked");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("all four, no settings") << QList<qint32>{1, 2, 3, 4} << QByteArray() << 4
                                           << "1111" << 1 << 1 << true << QStringList();
    QTest::newRow("saved port 2 of 2") << QList<qint32>{1, 2} << QByteArray("[RS232]\r\nPort=2\r\n")
                                       << 2 << "1100" << 2 << 2 << true << QStringList();
    // A saved port counts as available when it is not above the highest port found, whether or not
    // it opens itself. With COM3 alone the highest is 3: 2 is kept without a word, while 4 in the
    // next row brings the message and falls back to 1. Neither of them opens.
    QTest::newRow("only COM3, saved 2: disabled but chosen, silent")
        << QList<qint32>{3} << QByteArray("[RS232]\r\nPort=2\r\n") << 3 << "0010" << 2 << 2 << false
        << QStringList();
    QTest::newRow("only COM3, saved 4: message, then port 1")
        << QList<qint32>{3} << QByteArray("[RS232]\r\nPort=4\r\n") << 3 << "0010" << 1 << 1 << false
        << QStringList{QStringLiteral("COM4 nicht verfügbar.\nRS232-Setup erneut ausführen")};
    // Below the range there is no message, in contrast to a number above the highest port: 0
    // becomes 1 and COM1 is opened.
    QTest::newRow("saved port 0 taken as 1")
        << QList<qint32>{1, 2} << QByteArray("[RS232]\r\nPort=0\r\n") << 2 << "1100" << 1 << 1
        << true << QStringList();
}

// Checks the window right after it was built, one row per combination of openable ports and saved
// settings, with no click in between.
void TestTRS232Form::probe() {
    QFETCH(QList<qint32>, openable);
    QFETCH(QByteArray, ini);
    QFETCH(int, highest);
    QFETCH(QString, enabled);
    QFETCH(int, checked);
    QFETCH(int, port);
    QFETCH(bool, open);
    QFETCH(QStringList, messages);
    // Has to exist before Create(), because the message about an unavailable port comes up while
    // the window is being built and is modal.
    ModalAnswerer answerer;
    Rig rig(openable, ini);
    TRS232Form& form = rig.Create();
    QCOMPARE(form.HighestPort, highest);
    QString seenEnabled;
    for (int n = 1; n <= 4; ++n) {
        seenEnabled += rig.Button(n)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(rig.Button(n)->isChecked(), n == checked);
    }
    QCOMPARE(seenEnabled, enabled);
    QCOMPARE(form.Port, port);
    QCOMPARE(rig.port->IsOpen(), open);
    QCOMPARE(rig.port->ComNumber(), port);
    // The probe tries the four numbers in order, including those that do not open. Just the first
    // four entries are compared, since opening the chosen port afterwards may add to the list.
    QCOMPARE(rig.port->tried.mid(0, 4), (QList<qint32>{1, 2, 3, 4}));
    QStringList seen;
    for (const ModalAnswerer::Seen& box : answerer.seen) {
        seen << box.text;
        QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
    }
    QCOMPARE(seen, messages);
    QVERIFY(rig.MemoLines().isEmpty()); // the design-time text is gone
    if (open) {
        QVERIFY(form.TriggerHandle != 0);
        QVERIFY(rig.port->dtr && rig.port->rts);
        // The flag alone could be a state the port came with; the count shows that RTS was really
        // set by a call.
        QVERIFY(rig.port->rtsCalls > 0);
        QVERIFY(form.StatusCtrl->Monitoring());
    } else {
        // A handle of 0 means that no trigger was set up, as no port was opened for the window.
        QCOMPARE(form.TriggerHandle, quint16(0));
        QVERIFY(!form.StatusCtrl->Monitoring());
    }
    // With the port shut, line changes report nothing.
    rig.port->ChangeLines(MsCts);
    // One comparison serves both kinds of row: an open port must have recorded something, a shut
    // one nothing.
    QCOMPARE(rig.Events().isEmpty(), !open);
}

// When the probe finds no port at all, the saved values are ignored: the file says port 3 and 200,
// yet the window shows port 0 and the default delay of 50. No message appears either, unlike the
// case of a saved port above the highest one found.
void TestTRS232Form::noPortOpensNothingIsRead() {
    ModalAnswerer answerer;
    Rig rig({}, "[RS232]\r\nPort=3\r\nPrellzeit=200\r\n");
    TRS232Form& form = rig.Create();
    QCOMPARE(form.HighestPort, 0);
    QCOMPARE(form.Port, 0);
    QCOMPARE(rig.Child<BoundedSpinEdit>(QStringLiteral("SEPrellen"))->Value(), 50);
    for (int n = 1; n <= 4; ++n) {
        QVERIFY(!rig.Button(n)->isEnabled());
        QVERIFY(!rig.Button(n)->isChecked());
    }
    QVERIFY(rig.port->opened.isEmpty());
    QVERIFY(answerer.seen.isEmpty());
}

// The stored delay is brought into the range 1 to 500, so 0 becomes 1 and 900 becomes 500. A
// missing entry gives the default of 50, not the lower limit.
void TestTRS232Form::storedDelay_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("delay");
    QTest::newRow("missing") << QByteArray("[RS232]\r\nPort=1\r\n") << 50;
    QTest::newRow("0") << QByteArray("[RS232]\r\nPrellzeit=0\r\n") << 1;
    QTest::newRow("900") << QByteArray("[RS232]\r\nPrellzeit=900\r\n") << 500;
    QTest::newRow("120") << QByteArray("[RS232]\r\nPrellzeit=120\r\n") << 120;
}

void TestTRS232Form::storedDelay() {
    QFETCH(QByteArray, ini);
    QFETCH(int, delay);
    Rig rig({1}, ini);
    rig.Create();
    auto* field = rig.Child<BoundedSpinEdit>(QStringLiteral("SEPrellen"));
    QCOMPARE(field->text(), QString::number(delay));
    // One change of the lines costs one debounce wait, so the length of that wait shows which
    // delay is in force.
    rig.port->ChangeLines(MsDcd);
    QCOMPARE(rig.Waits(), QList<int>{delay});
    // A change in the field takes effect at once, unsaved.
    field->SetValue(7);
    // Going back to 0 is a change as well and waits again; for the row "120" the list is then 120,
    // 7.
    rig.port->ChangeLines(0);
    QCOMPARE(rig.Waits(), (QList<int>{delay, 7}));
}

// "whileTyping" is the value in force while the field still has the focus, "afterLeaving" the text
// once the focus has gone. An empty field counts as 1 and not as the default of 50. The row "far
// above" does not fit into 32 bits and must still end at the upper limit.
void TestTRS232Form::delayField_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("whileTyping");
    QTest::addColumn<QString>("afterLeaving");
    QTest::newRow("in range") << "230" << 230 << "230";
    QTest::newRow("above") << "900" << 500 << "500";
    QTest::newRow("far above") << "99999999999" << 500 << "500";
    QTest::newRow("zero") << "0" << 1 << "1";
    QTest::newRow("negative") << "-5" << 1 << "1";
    QTest::newRow("empty") << "" << 1 << "1";
    QTest::newRow("letters are not taken") << "12ab" << 12 << "12";
}

void TestTRS232Form::delayField() {
    QFETCH(QString, typed);
    QFETCH(int, whileTyping);
    QFETCH(QString, afterLeaving);
    Rig rig({1});
    TRS232Form& form = rig.Create();
    form.show();
    form.activateWindow();
    // Focus changes need an active window, and both the typing and the correction on leaving the
    // field depend on the focus.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* field = rig.Child<BoundedSpinEdit>(QStringLiteral("SEPrellen"));
    QLineEdit* edit = field->findChild<QLineEdit*>();
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    edit->selectAll();
    // Clears the field by a key of its own, because the row "empty" types nothing afterwards and
    // would otherwise keep the 50.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, typed);
    QCOMPARE(field->Value(), whileTyping);
    // The debounce uses the limited value even before the field is left: with "900" typed the wait
    // is 500.
    rig.port->ChangeLines(MsCts);
    QCOMPARE(rig.Waits(), QList<int>{whileTyping});
    // Moving the focus is enough to leave the field. A click on the button would bring up the save
    // question.
    rig.Child<QPushButton>(QStringLiteral("BtnOK"))->setFocus();
    QTRY_VERIFY(!field->hasFocus());
    QCOMPARE(field->text(), afterLeaving);
    QCOMPARE(field->Value(), afterLeaving.toInt());
}

// An entry such as COM2= in the settings replaces the system's device name for that port, and the
// tooltip shows the name in use. An entry of blanks counts as absent.
void TestTRS232Form::portsNamedInSettings() {
    Rig rig({1, 2}, "[RS232]\r\nPort=2\r\nCOM2=/dev/serial/by-id/usb-switchbox\r\nCOM4= \r\n");
    TRS232Form& form = rig.Create();
    QCOMPARE(rig.port->DeviceName(2), QStringLiteral("/dev/serial/by-id/usb-switchbox"));
    QCOMPARE(rig.port->DeviceName(1), QStringLiteral("/dev/fake1")); // the system's
    QCOMPARE(rig.port->DeviceName(4), QStringLiteral("/dev/fake4")); // blank changes nothing
    QCOMPARE(rig.Button(2)->toolTip(), QStringLiteral("/dev/serial/by-id/usb-switchbox"));
    QCOMPARE(rig.Button(1)->toolTip(), QStringLiteral("/dev/fake1"));
    ModalAnswerer answerer(QMessageBox::Yes);
    // Saving keeps the name that came from the settings but does not write the system's own names
    // for COM1 and COM3, which would otherwise be pinned for later starts.
    form.SavePort();
    const QByteArray saved = rig.Ini();
    QVERIFY(saved.contains("COM2=/dev/serial/by-id/usb-switchbox"));
    QVERIFY(!saved.contains("COM1"));
    QVERIFY(!saved.contains("COM3"));
}

// Three kinds of findings from one probe: COM1 lacks permission, COM3 is in use and COM2 opens but
// reports CTS as on at all times. The first and the last are told in the memo, in the order of the
// ports, and no box appears for them.
void TestTRS232Form::permissionAndCtsAlwaysOnAreSaid() {
    Rig rig({2}, "[RS232]\r\nPort=2\r\n");
    const QString denied =
        QStringLiteral("Keine Berechtigung für /dev/ttyUSB0. Abhilfe: Gruppe „dialout“");
    // The failures must be set before Create(), which runs the probe. The text given here is
    // expected unchanged in the tooltip, and behind "COM1: " in the memo.
    rig.port->SetFailure(1, ComPortFailure::Permission, denied);
    rig.port->SetFailure(3, ComPortFailure::InUse, QStringLiteral("belegt"));
    rig.port->SetCtsAlwaysOn(2);
    TRS232Form& form = rig.Create();
    QCOMPARE(form.HighestPort, 2);
    QVERIFY(!rig.Button(1)->isEnabled());
    QCOMPARE(rig.Button(1)->toolTip(), denied);
    QVERIFY(rig.port->IsOpen());
    const QStringList lines = rig.MemoLines();
    QCOMPARE(lines.size(), 2); // a port in use is not worth a word
    QCOMPARE(lines[0], QStringLiteral("COM1: ") + denied);
    QVERIFY2(lines[1].startsWith(QStringLiteral("COM2 (/dev/fake2) meldet CTS immer als an")),
             qPrintable(lines[1]));
}

// One notification reports all three switches in the order CTS, DCD, DSR, whether they changed or
// not. Pressing CTS alone therefore also gives 2- and 3-.
void TestTRS232Form::ctsPressAndRelease() {
    Rig rig({1});
    rig.Create();
    rig.port->ChangeLines(MsCts);
    QCOMPARE(rig.Events(), Ev("1+ 2- 3-"));
    QCOMPARE(rig.PanelColor("Panel1"), clRed);
    QCOMPARE(rig.PanelColor("Panel2"), clBtnFace);
    QCOMPARE(rig.PanelColor("Panel3"), clBtnFace);
    QCOMPARE(rig.Waits(), QList<int>{50}); // the lights' own trigger waits for nothing
    rig.port->ChangeLines(0);
    QCOMPARE(rig.Events(), Ev("1- 2- 3-"));
    QCOMPARE(rig.PanelColor("Panel1"), clBtnFace);
}

// A switch that is held is reported as pressed again whenever another line changes, so whoever
// receives the events must be ready for a repeated 1+ without a 1- in between.
void TestTRS232Form::heldSwitchRepeatsWhenAnotherChanges() {
    Rig rig({1});
    rig.Create();
    rig.port->ChangeLines(MsCts);
    rig.Events();
    rig.port->ChangeLines(MsCts | MsDcd);
    QCOMPARE(rig.Events(), Ev("1+ 2+ 3-"));
    QCOMPARE(rig.PanelColor("Panel2"), clRed);
    rig.port->ChangeLines(MsCts);
    QCOMPARE(rig.Events(), Ev("1+ 2- 3-"));
    QCOMPARE(rig.PanelColor("Panel2"), clBtnFace);
}

// When CTS and DSR are both on after the debounce wait, the chord replaces the single events
// altogether: one 4+ and no 1+ or 3+. Its two panels turn green instead of red.
void TestTRS232Form::chordCloseTogether() {
    Rig rig({1});
    rig.Create();
    rig.port->ChangeLines(MsCts | MsDsr | MsDcd);
    QCOMPARE(rig.Events(), Ev("4+"));
    QCOMPARE(rig.PanelColor("Panel1"), clGreen);
    QCOMPARE(rig.PanelColor("Panel3"), clGreen);
    QCOMPARE(rig.PanelColor("Panel2"), clBtnFace); // DCD is not looked at
}

// The second switch comes after the first was already reported. The change to the chord gives 4+
// without a 3- before it, so the earlier 3+ is not taken back by an event of its own.
void TestTRS232Form::chordFarApart() {
    Rig rig({1});
    rig.Create();
    rig.port->ChangeLines(MsDsr);
    QCOMPARE(rig.Events(), Ev("1- 2- 3+"));
    rig.port->ChangeLines(MsDsr | MsCts);
    QCOMPARE(rig.Events(), Ev("4+"));
    // Letting go of one while the other is held reports the held one pressed again.
    rig.port->ChangeLines(MsCts);
    QCOMPARE(rig.Events(), Ev("1+ 2- 3-"));
    QCOMPARE(rig.PanelColor("Panel1"), clRed);
    QCOMPARE(rig.PanelColor("Panel3"), clBtnFace);
}

// "reads" holds the values that the bouncing line returns to one read after the other. A switch
// counts as bouncing when its first read says on and the second says off. It then gives no event
// of its own and its panel keeps its colour, while the other switches are reported as usual.
void TestTRS232Form::bounce_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("bouncing");
    QTest::addColumn<QList<bool>>("reads");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("untouchedPanel");
    // CTS is read first by the chord test, then twice for itself.
    QTest::newRow("CTS") << int(MsCts) << int(MsCts) << QList<bool>{true, true, false}
                         << Ev("2- 3-") << "Prellen CTS"
                         << "Panel1";
    QTest::newRow("DCD") << int(MsDcd) << int(MsDcd) << QList<bool>{true, false} << Ev("1- 3-")
                         << "Prellen DCD"
                         << "Panel2";
    // CTS is off in this row, so the chord test ends there and uses up no DSR value; both scripted
    // reads are left for DSR itself.
    QTest::newRow("DSR") << int(MsDsr) << int(MsDsr) << QList<bool>{true, false} << Ev("1- 2-")
                         << "Prellen DSR"
                         << "Panel3";
    // In the chord test only the second DSR read fails; the message names CTS all the same.
    QTest::newRow("chord") << int(MsCts | MsDsr) << int(MsDsr) << QList<bool>{true, false}
                           << QStringList() << "Prellen CTS"
                           << "Panel1";
}

void TestTRS232Form::bounce() {
    QFETCH(int, lines);
    QFETCH(int, bouncing);
    QFETCH(QList<bool>, reads);
    QFETCH(QStringList, events);
    QFETCH(QString, message);
    QFETCH(QString, untouchedPanel);
    Rig rig({1});
    rig.Create();
    // Pressed and released once, so that a panel that keeps its colour shows it.
    rig.port->ChangeLines(quint8(lines));
    rig.port->ChangeLines(0);
    rig.Events();
    const WinColor before = rig.PanelColor(qPrintable(untouchedPanel));
    // The script has to be in place before the lines change, because the notification reads them
    // within that call. The expected results are checked right after it.
    rig.port->ScriptReads(quint8(bouncing), reads);
    rig.port->ChangeLines(quint8(lines));
    QCOMPARE(rig.Events(), events);
    QCOMPARE(rig.MemoLines(), QStringList{message});
    QCOMPARE(rig.PanelColor(qPrintable(untouchedPanel)), before);
    // The next notification reads the lines afresh; messages are added, never cleared.
    rig.port->ChangeLines(0);
    // The values are scripted anew for the second round. The release before it makes the next call
    // a change again, so that it notifies.
    rig.port->ScriptReads(quint8(bouncing), reads);
    rig.port->ChangeLines(quint8(lines));
    QCOMPARE(rig.MemoLines(), (QStringList{message, message}));
}

// One handler serves two triggers, the program's and that of the status lights, and tells them
// apart by the handle. For the lights' handle it must not wait, report or paint, but it does arm
// the program's trigger again.
void TestTRS232Form::controllerTriggerOnlyRearms() {
    Rig rig({1});
    TRS232Form& form = rig.Create();
    const quint16 lights = form.StatusCtrl->TriggerHandle();
    // Were the two handles equal, the handler could not tell whose notification it got.
    QVERIFY(lights != 0 && lights != form.TriggerHandle);
    // As if the program's trigger had fired and not yet been armed again.
    rig.port->SetStatusTrigger(form.TriggerHandle, MsCts | MsDsr | MsDcd, false);
    // Calls the handler directly with the lights' handle, so the notification arrives without any
    // change of the lines.
    form.CPortTriggerStatus(rig.port, lights);
    QVERIFY(rig.Events().isEmpty());
    QVERIFY(rig.Waits().isEmpty());
    QCOMPARE(rig.PanelColor("Panel1"), clBtnFace);
    QVERIFY(rig.MemoLines().isEmpty());
    // ... and the program's trigger was armed again: a change still reports.
    rig.port->ChangeLines(MsDcd);
    QCOMPARE(rig.Events(), Ev("1- 2+ 3-"));
    // Each change: the program's notification first, the lights' after it.
    QCOMPARE(rig.Waits().size(), 1);
}

// The lights show the state found when the port opens, not just later changes. Light 1 is CTS, 2
// is DCD and 3 is DSR, the same numbering as for the panels and events.
void TestTRS232Form::statusLightsFollowLines() {
    Rig rig({1});
    rig.port->ChangeLines(MsDsr); // on before the port opens
    rig.Create();
    QVERIFY(!rig.Lit(1));
    QVERIFY(rig.Lit(3)); // DSR
    QVERIFY(!rig.Lit(2));
    // A second and third change follow to show that the lights' trigger is armed again after it
    // has fired.
    rig.port->ChangeLines(MsCts | MsDcd);
    QVERIFY(rig.Lit(1));
    QVERIFY(rig.Lit(2));
    QVERIFY(!rig.Lit(3));
    rig.port->ChangeLines(0);
    QVERIFY(!rig.Lit(1) && !rig.Lit(2) && !rig.Lit(3));
}

void TestTRS232Form::choosingAnotherPort() {
    Rig rig({1, 2});
    TRS232Form& form = rig.Create();
    const quint16 first = form.TriggerHandle;
    QTest::mouseClick(rig.Button(2), Qt::LeftButton);
    QCOMPARE(form.Port, 2);
    // The first 1, 2 come from the probe, the next 1 is the default port opened for the window,
    // and the last 2 is the click.
    QCOMPARE(rig.port->opened, (QList<qint32>{1, 2, 1, 2}));
    QVERIFY(rig.port->IsOpen());
    // Opening another port sets up a new trigger; a handle remembered from before no longer fits.
    QVERIFY(form.TriggerHandle != first);
    QVERIFY(form.StatusCtrl->Monitoring());
    // The checked one again: nothing.
    QTest::mouseClick(rig.Button(2), Qt::LeftButton);
    QCOMPARE(rig.port->opened.size(), 4);
    rig.port->ChangeLines(MsDcd);
    QCOMPARE(rig.Events(), Ev("1- 2+ 3-"));
    QVERIFY(rig.Ini().isEmpty()); // nothing saved without the question
}

// COM2 passes the probe, so its button is enabled, and fails when it is chosen later. The choice
// stands although no port is open, and neither a box nor the memo says so.
void TestTRS232Form::failingPortStaysChosenAndSilent() {
    Rig rig({1, 2});
    TRS232Form& form = rig.Create();
    const quint16 handle = form.TriggerHandle;
    rig.port->SetFailure(2, ComPortFailure::InUse, QStringLiteral("belegt"));
    ModalAnswerer answerer;
    QTest::mouseClick(rig.Button(2), Qt::LeftButton);
    QVERIFY(answerer.seen.isEmpty());
    QCOMPARE(form.Port, 2);
    QVERIFY(rig.Button(2)->isChecked());
    QVERIFY(!rig.port->IsOpen());
    // The old handle is kept after the failure, so a handle other than 0 does not mean that a port
    // is open.
    QCOMPARE(form.TriggerHandle, handle);
    QVERIFY(!rig.Lit(1) && !rig.Lit(2) && !rig.Lit(3));
    rig.port->ChangeLines(MsCts);
    QVERIFY(rig.Events().isEmpty());
    QVERIFY(rig.MemoLines().isEmpty());
}

void TestTRS232Form::unpluggedAndPluggedAgain() {
    Rig rig({1});
    TRS232Form& form = rig.Create();
    // The system's devices as listed at start serve until the user chooses a port.
    QCOMPARE(rig.port->rescans, 0);
    rig.port->ChangeLines(MsCts);
    QVERIFY(rig.Lit(1));
    rig.Events();
    // Pulled while CTS is on: the port shuts, and the light must go out although no line change
    // announces it.
    rig.port->Unplug();
    QVERIFY(!rig.port->IsOpen());
    QVERIFY(!rig.Lit(1));
    QVERIFY(!form.StatusCtrl->Monitoring());
    rig.port->ChangeLines(0);
    QVERIFY(rig.Events().isEmpty());
    // Plugged in again (perhaps under another device name), choosing the port once more looks
    // at the system's devices afresh and takes it up.
    QTest::mouseClick(rig.Button(1), Qt::LeftButton);
    QCOMPARE(rig.port->rescans, 1);
    QVERIFY(rig.port->IsOpen());
    QVERIFY(form.StatusCtrl->Monitoring());
    rig.port->ChangeLines(MsCts);
    QCOMPARE(rig.Events(), Ev("1+ 2- 3-"));
    QVERIFY(rig.Lit(1));
}

void TestTRS232Form::saveQuestion_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Ja") << int(QMessageBox::Yes) << true << true;
    QTest::newRow("Nein") << int(QMessageBox::No) << false << true;
    QTest::newRow("Abbrechen") << int(QMessageBox::Cancel) << false << false;
}

// OK asks whether to save, and the answer decides about the file and the closing. The chosen port
// and delay are in force in the session whatever the answer.
void TestTRS232Form::saveQuestion() {
    QFETCH(int, answer);
    QFETCH(bool, saved);
    QFETCH(bool, closes);
    Rig rig({1, 2});
    TRS232Form& form = rig.Create();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(rig.Button(2), Qt::LeftButton);
    rig.Child<BoundedSpinEdit>(QStringLiteral("SEPrellen"))->SetValue(75);
    // Has to stand ready before the click, since the modal question comes up within it.
    ModalAnswerer answerer{QMessageBox::StandardButton(answer)};
    QTest::mouseClick(rig.Child<QPushButton>(QStringLiteral("BtnOK")), Qt::LeftButton);
    QVERIFY(!answerer.seen.isEmpty());
    const ModalAnswerer::Seen& question = answerer.seen.first();
    QCOMPARE(question.title, QStringLiteral("Informationen"));
    QCOMPARE(question.text, QStringLiteral("Setup speichern?"));
    QCOMPARE(question.icon, QMessageBox::Information);
    QStringList buttons = question.buttons; // in the platform's order
    buttons.sort();
    QCOMPARE(buttons, Ev("&Ja &Nein Abbrechen"));
    if (saved) {
        // With "Ja" a second box confirms the saving, so two boxes are seen instead of one.
        QCOMPARE(answerer.seen.size(), 2);
        QCOMPARE(answerer.seen[1].text, QStringLiteral("Einstellungen gespeichert."));
        QVERIFY(rig.Ini().contains("[RS232]"));
        QVERIFY(rig.Ini().contains("Port=2"));
        QVERIFY(rig.Ini().contains("Prellzeit=75"));
    } else {
        QCOMPARE(answerer.seen.size(), 1);
        // The rig was made without an ini file, so its absence shows that nothing was written.
        QVERIFY(!QFile::exists(rig.IniPath()));
    }
    QCOMPARE(form.isVisible(), !closes);
    // Closing never closes the port.
    QVERIFY(rig.port->IsOpen());
    QCOMPARE(form.Port, 2);
    // Saved or not, what the window shows is in force.
    QCOMPARE(rig.session->Settings().Port, 2);
    QCOMPARE(rig.session->Settings().Prellzeit, 75);
    rig.port->ChangeLines(MsCts);
    QCOMPARE(rig.Waits().last(), 75);
}

// QTEST_MAIN supplies the application object that the widgets need. The moc file is included after
// it because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestTRS232Form)
#include "test_trs232form.moc"
