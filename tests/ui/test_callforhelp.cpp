// The call for help in the main window: its menu entry and setup window, "Probe", a hold of the
// select input as the modes tell it, the call with its signal, spoken text and notice, ended by
// a carer's key or by itself, and scanning waiting meanwhile. A fake sound counts the signals,
// a fake engine records what is said.
#include "features/scanmode.h"
#include "features/speechfeedback.h"
#include "platform/sound/signalsound_fake.h"
#include "platform/speech/speechengine_fake.h"
#include "settings/inifile.h"
#include "testsupport/featureaccess.h"
#include "testsupport/modalanswerer.h"
#include "ui/features/callforhelp/callforhelpfeature.h"
#include "ui/features/callforhelp/callforhelpsetupform.h"
#include "ui/features/callforhelp/helpnotice.h"
#include "ui/mainwindow/contributions.h"
#include "ui/uifixture.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

namespace {
const QByteArray CallOn = "[Hilferuf]\r\nEin=1\r\nHaltezeit=1\r\n";

// The windows as the program makes them, with a fake sound for the call and a fake engine for
// speech.
class CallUi : public UiFixture {
public:
    explicit CallUi(const QByteArray& ini) {
        WriteIni(ini + "[System]\r\nSchrift=80\r\n");
        Create();
        SetSlot(1, QStringLiteral("Ich;bin;müde"), QStringLiteral("2"), true);
        FeatureOf<SpeechFeature>(Form1()).Speech().SetEngineFactory([this] {
            auto engine = std::make_unique<FakeSpeechEngine>();
            speech = engine.get();
            return engine;
        });
        auto fake = std::make_unique<FakeSignalSound>();
        sound = fake.get();
        Call().UseSound(std::move(fake));
        Show();
    }

    [[nodiscard]] CallForHelpFeature& Call() { return FeatureOf<CallForHelpFeature>(Form1()); }

    // A key as the X server sends it, to whatever has the focus.
    void Key(QEvent::Type type, int key, bool autoRepeat = false) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &Form1();
        QKeyEvent event(type, key, Qt::NoModifier, 0, key == Qt::Key_Insert ? 0x76 : 0x41, 0,
                        QString(), autoRepeat);
        QApplication::sendEvent(target, &event);
    }

    FakeSignalSound* sound = nullptr;
    FakeSpeechEngine* speech = nullptr;
};
} // namespace

class TestCallForHelp : public QObject {
    Q_OBJECT

private slots:
    void menuEntryOpensTheSetupWindow();
    void setupWindowEditsAndSaves();
    void probeSoundsAndSaysOnce();
    void heldKeyCallsAndRepeatsDoNotRestartTheHold();
    void callSignalsSpeaksAndEndsByItself();
    void carerEndsWithAKey_data();
    void carerEndsWithAKey();
    void scanningWaitsWhileTheCallGoesOn();
    void choosingAnotherModeLetsGo();
    void featureModeHoldCalls();
};

void TestCallForHelp::menuEntryOpensTheSetupWindow() {
    CallUi ui({});
    TForm1& form = ui.Form1();
    QAction* entry = ui.Call().HilferufSetup1;
    QCOMPARE(entry->objectName(), QStringLiteral("HilferufSetup1"));
    QCOMPARE(entry->text(), QStringLiteral("Hilferuf-Setup"));
    const QList<QAction*> system = form.Setup1->actions();
    QVERIFY(system.contains(entry));
    QVERIFY(system.indexOf(entry) < system.indexOf(form.Speichern));
    QCOMPARE(ui.Call().SetupWindow().windowTitle(), QStringLiteral("Hilferuf einstellen"));
}

void TestCallForHelp::setupWindowEditsAndSaves() {
    CallUi ui({});
    CallForHelpSetupForm& window = ui.Call().SetupWindow();
    window.show();
    QVERIFY(!window.CBEin->isChecked());
    QCOMPARE(window.SEHaltezeit->value(), 3);
    QCOMPARE(window.EdText->text(), QStringLiteral("Ich brauche Hilfe!"));
    QCOMPARE(window.SEDauer->value(), 5);
    QCOMPARE(window.SEHaltezeit->minimum(), 1);
    QCOMPARE(window.SEHaltezeit->maximum(), 10);
    window.CBEin->setChecked(true);
    window.SEHaltezeit->setValue(6);
    window.EdText->setText(QStringLiteral("Bitte kommen!"));
    window.SEDauer->setValue(2);
    {
        ModalAnswerer answerer(QMessageBox::Yes);
        window.BtnOKClick();
    }
    const CallForHelpSettings& settings = ui.Call().Settings();
    QVERIFY(settings.On);
    QCOMPARE(settings.HoldSeconds, 6);
    QCOMPARE(settings.Text, QStringLiteral("Bitte kommen!"));
    QCOMPARE(settings.CallMinutes, 2);
    IniFile file(ui.IniPath());
    QCOMPARE(CallForHelpSettings::Read(file), settings);

    // Shown again, it starts from what is in force; an emptied text is the default one.
    window.show();
    QCOMPARE(window.EdText->text(), QStringLiteral("Bitte kommen!"));
    window.EdText->clear();
    QCOMPARE(window.ControlSettings().Text, QStringLiteral("Ich brauche Hilfe!"));
    window.reject();
}

void TestCallForHelp::probeSoundsAndSaysOnce() {
    CallUi ui({});
    CallForHelpSetupForm& window = ui.Call().SetupWindow();
    window.show();
    window.EdText->setText(QStringLiteral("Probe des Hilferufs"));
    QTest::mouseClick(window.BtnProbe, Qt::LeftButton);
    QCOMPARE(ui.sound->Plays, 1);
    QTRY_VERIFY(ui.speech &&
                ui.speech->SpokenTexts().contains(QStringLiteral("Probe des Hilferufs")));
    QVERIFY(!ui.Call().Calling());
    QTest::qWait(CallForHelpFeature::SignalEveryMs / 2);
    QCOMPARE(ui.sound->Plays, 1);
    window.reject();
}

// Einfg in the keyboard mode, its repeats coming as the platform marks them, and as presses of
// a key that is down: the call comes one hold time after the first press.
void TestCallForHelp::heldKeyCallsAndRepeatsDoNotRestartTheHold() {
    CallUi ui(CallOn);
    ui.Form1().Tastatur1->trigger();
    ui.Key(QEvent::KeyPress, Qt::Key_Insert);
    QElapsedTimer held;
    held.start();
    while (!ui.Call().Calling() && held.elapsed() < 3000) {
        ui.Key(QEvent::KeyPress, Qt::Key_Insert, held.elapsed() % 200 < 100);
        QTest::qWait(50);
    }
    QVERIFY(ui.Call().Calling());
    QVERIFY2(held.elapsed() >= 900 && held.elapsed() < 2000,
             qPrintable(QString::number(held.elapsed())));
    ui.Key(QEvent::KeyRelease, Qt::Key_Insert);
    ui.Call().EndCall();
}

void TestCallForHelp::callSignalsSpeaksAndEndsByItself() {
    CallUi ui(CallOn + "Text=Hilfe!\r\n");
    ui.Form1().Tastatur1->trigger();
    ui.Highlight(1, 0);
    const QString selected = ui.Board().CurrentZeile().CurrentOutput();
    ui.Key(QEvent::KeyPress, Qt::Key_Insert);
    QCOMPARE(ui.Output(), selected);
    CallForHelpFeature& call = ui.Call();
    call.UseLongestCallMs(CallForHelpFeature::SignalEveryMs + 2000);
    QTRY_VERIFY(call.Calling());
    ui.Key(QEvent::KeyRelease, Qt::Key_Insert);
    QCOMPARE(ui.sound->Plays, 1);
    QTRY_COMPARE(ui.speech ? ui.speech->SpokenTexts().count(QStringLiteral("Hilfe!")) : 0, 1);
    QTRY_COMPARE_WITH_TIMEOUT(ui.sound->Plays, 2, 2 * CallForHelpFeature::SignalEveryMs);
    QTRY_VERIFY_WITH_TIMEOUT(!call.Calling(), 2 * CallForHelpFeature::SignalEveryMs);
    QVERIFY(!call.Notice()->isVisible());
    // The composed text is as it was; the spoken text is no part of the history.
    QCOMPARE(ui.Output(), selected);
    const int plays = ui.sound->Plays;
    QTest::qWait(CallForHelpFeature::SignalEveryMs + 200);
    QCOMPARE(ui.sound->Plays, plays);
}

void TestCallForHelp::carerEndsWithAKey_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("mode");
    QTest::newRow("Enter, keyboard mode") << int(Qt::Key_Return) << "Tastatur1";
    QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter) << "Tastatur1";
    QTest::newRow("Space, scanning") << int(Qt::Key_Space) << "Automatik1";
    QTest::newRow("Escape, mouse mode") << int(Qt::Key_Escape) << "Maus1";
}

void TestCallForHelp::carerEndsWithAKey() {
    QFETCH(int, key);
    QFETCH(QString, mode);
    CallUi ui(CallOn);
    ui.Form1().findChild<QAction*>(mode)->trigger();
    CallForHelpFeature& call = ui.Call();
    call.StartCall();
    QPushButton* end = call.Notice()->EndButton();
    QCOMPARE(end->text(), QStringLiteral("Hilferuf beenden"));
    QVERIFY(!end->hasFocus());
    // Another key does not end it.
    end->setFocus();
    QTest::keyClick(end, Qt::Key_A);
    QVERIFY(call.Calling());
    QTest::keyClick(end, Qt::Key(key));
    QVERIFY(!call.Calling());
    QVERIFY(!call.Notice()->isVisible());
    QVERIFY(ui.Output().isEmpty());
}

void TestCallForHelp::scanningWaitsWhileTheCallGoesOn() {
    CallUi ui(CallOn);
    ui.Form1().Automatik1->trigger();
    const ScanEngine& engine = ui.Form1().Scanning().Engine();
    QVERIFY(!engine.IsSuspended());
    ui.Call().StartCall();
    QVERIFY(engine.IsSuspended());
    // Over the board, the size of the window's client area, on top.
    HelpNotice* notice = ui.Call().Notice();
    QCOMPARE(notice->geometry(), notice->parentWidget()->rect());
    QVERIFY(notice->isVisible());
    ui.Call().EndCall();
    QVERIFY(!engine.IsSuspended());
}

// A key held when another mode is chosen is let go for the call: its release goes nowhere.
void TestCallForHelp::choosingAnotherModeLetsGo() {
    CallUi ui(CallOn);
    ui.Form1().Tastatur1->trigger();
    ui.Key(QEvent::KeyPress, Qt::Key_Insert);
    ui.Form1().Maus1->trigger();
    QTest::qWait(1500);
    QVERIFY(!ui.Call().Calling());
}

// A mode a feature brings tells of its select input through the host, as the program's own do.
void TestCallForHelp::featureModeHoldCalls() {
    CallUi ui(CallOn);
    FeatureHost& host = *ui.Form1().findChild<Contributions*>();
    host.ReportSelectInput(true);
    QTRY_VERIFY(ui.Call().Calling());
    host.ReportSelectInput(false);
    ui.Call().EndCall();
    // Let go before the time: nothing.
    host.ReportSelectInput(true);
    QTest::qWait(500);
    host.ReportSelectInput(false);
    QTest::qWait(1000);
    QVERIFY(!ui.Call().Calling());
}

QTEST_MAIN(TestCallForHelp)
#include "test_callforhelp.moc"
