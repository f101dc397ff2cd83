// The call for help end to end on the test's own X server: xdotool holds a key or mouse buttons
// down through the server in each mode, as a user's switch would, past the hold time; the press
// acts as always, the call begins, a carer ends it on the notice. The signal is recorded from a
// sound server of the test's own with a sink that goes nowhere, and the spoken text is captured
// by a speech-dispatcher of the test's own.
#include "features/scanmode.h"
#include "platform/sound/signaltone.h"
#include "testsupport/featureaccess.h"
#include "testsupport/modalanswerer.h"
#include "testsupport/privatespeechservice.h"
#include "ui/features/callforhelp/callforhelpfeature.h"
#include "ui/features/callforhelp/callforhelpsetupform.h"
#include "ui/features/callforhelp/helpnotice.h"
#include "ui/uifixture.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtEndian>
#include <memory>

namespace {
constexpr int ToolTimeoutMs = 10000;
// The hold time of these tests, and how long a call may take to begin after it.
constexpr int HoldMs = 1000;
constexpr int CallBeginsWithinMs = 4000;

const QByteArray Board = "[Tafel]\r\nAnzahl=2\r\nZeile1_Text=Ich;du;wir;bitte\r\nZeile1_Farbe=2\r\n"
                         "Zeile1_TB=1\r\nZeile2_Text=H;a;l;o\r\nZeile2_Farbe=3\r\nZeile2_TB=0\r\n";
// Slow steps: the highlight stays where the test expects it.
const QByteArray SlowScan = "[Automatik]\r\nSchrittzeit=10000\r\nFeldzeit=10000\r\n";
const QByteArray CallOn = "[Hilferuf]\r\nEin=1\r\nHaltezeit=1\r\n";

// Runs an X client tool to its end. Returns what went wrong, empty when nothing did.
QString RunTool(const QString& program, const QStringList& arguments) {
    const QString command = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(ToolTimeoutMs))
        return QStringLiteral("%1: cannot start: %2").arg(command, process.errorString());
    if (!process.waitForFinished(ToolTimeoutMs)) {
        process.kill();
        process.waitForFinished(ToolTimeoutMs);
        return QStringLiteral("%1: no end within %2 ms").arg(command).arg(ToolTimeoutMs);
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("%1: exit code %2").arg(command).arg(process.exitCode());
    return {};
}

QStringList Words(const QString& line) {
    return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QPoint Centre(const QWidget* widget) {
    return widget->mapToGlobal(widget->rect().center());
}

// A sound server of the test's own, its only sink a null sink whose monitor is recorded from
// the start: what the program plays is in Recorded().
class RecordedSoundServer {
public:
    RecordedSoundServer() {
        const QString server = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        const QString recorder = QStandardPaths::findExecutable(QStringLiteral("parec"));
        if (server.isEmpty() || recorder.isEmpty()) {
            m_failure = QStringLiteral("pulseaudio and parec are needed (scripts/install-deps "
                                       "--test: pulseaudio, pulseaudio-utils)");
            return;
        }
        m_socket = m_dir.filePath(QStringLiteral("native"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_dir.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        environment.insert(QStringLiteral("PULSE_SERVER"), Address());
        m_server.setProcessEnvironment(environment);
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.start(server,
                       {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                        QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disable-shm=yes"),
                        QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-level=error"),
                        QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=capture"),
                        QStringLiteral("-L"),
                        QStringLiteral("module-native-protocol-unix auth-anonymous=1 "
                                       "socket=") +
                            m_socket});
        if (!m_server.waitForStarted(ToolTimeoutMs)) {
            m_failure = m_server.errorString();
            return;
        }
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(m_socket) && waited.elapsed() < ToolTimeoutMs)
            QTest::qWait(20);
        m_recorder.setProcessEnvironment(environment);
        m_recorder.start(recorder,
                         {QStringLiteral("-d"), QStringLiteral("capture.monitor"),
                          QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                          QStringLiteral("--rate=%1").arg(SignalTone::SampleRate),
                          QStringLiteral("--raw"), QStringLiteral("--latency-msec=20")});
        if (!m_recorder.waitForStarted(ToolTimeoutMs))
            m_failure = m_recorder.errorString();
    }
    ~RecordedSoundServer() {
        m_recorder.kill();
        m_recorder.waitForFinished(ToolTimeoutMs);
        m_server.terminate();
        if (!m_server.waitForFinished(ToolTimeoutMs))
            m_server.kill();
    }
    RecordedSoundServer(const RecordedSoundServer&) = delete;
    RecordedSoundServer& operator=(const RecordedSoundServer&) = delete;

    [[nodiscard]] QString Failure() const { return m_failure; }
    [[nodiscard]] QString Address() const { return QStringLiteral("unix:") + m_socket; }

    // The samples recorded since the last call.
    QList<qint16> Take() {
        m_bytes += m_recorder.readAllStandardOutput();
        QList<qint16> values;
        const qsizetype whole = m_bytes.size() & ~qsizetype(1);
        for (qsizetype i = 0; i < whole; i += 2)
            values << qFromLittleEndian<qint16>(m_bytes.constData() + i);
        m_bytes.remove(0, whole);
        return values;
    }

private:
    QTemporaryDir m_dir;
    QString m_socket;
    QProcess m_server;
    QProcess m_recorder;
    QByteArray m_bytes;
    QString m_failure;
};

int LoudSamples(const QList<qint16>& values, int above) {
    return int(std::count_if(values.cbegin(), values.cend(),
                             [above](qint16 value) { return qAbs(value) > above; }));
}
} // namespace

#define XDOTOOL(line)                                                                              \
    do {                                                                                           \
        const QString toolError = RunTool(QStringLiteral("xdotool"), Words(line));                 \
        QVERIFY2(toolError.isEmpty(), qPrintable(toolError));                                      \
    } while (false)

class TestXCallForHelp : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void heldSelectCallsForHelp_data();
    void heldSelectCallsForHelp();
    void shortHoldIsAnOrdinaryPress_data();
    void shortHoldIsAnOrdinaryPress();
    void heldRepeatingKeyCountsOnce();
    void releaseAfterACallDoesNothing();
    void callIsHeardAndSpokenUntilEnded();
    void setupWindowOpenStillCalls_data();
    void setupWindowOpenStillCalls();
    void offByDefault();

private:
    // Starts the program with the board and the further sections, in the mode whose menu entry
    // is named, the window active.
    TForm1* Start(const QString& mode, const QByteArray& more);
    [[nodiscard]] CallForHelpFeature& Call() {
        return FeatureOf<CallForHelpFeature>(m_ui->Form1());
    }
    // xdotool's words that put the pointer on the first row's second box.
    [[nodiscard]] QString PointerOnBoard() {
        return QStringLiteral("mousemove %1 %2")
            .arg(Centre(m_ui->Board().Rows[1]->Items[1]).x())
            .arg(Centre(m_ui->Board().Rows[1]->Items[1]).y());
    }

    std::unique_ptr<UiFixture> m_ui;
    std::unique_ptr<RecordedSoundServer> m_sound;
    std::unique_ptr<PrivateSpeechService> m_speech;
};

void TestXCallForHelp::initTestCase() {
    QVERIFY2(QGuiApplication::platformName() == QStringLiteral("xcb"),
             "this test needs a real X server (run it under xvfb-run with QT_QPA_PLATFORM=xcb)");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool not found in PATH: install the package xdotool");
    m_sound = std::make_unique<RecordedSoundServer>();
    QVERIFY2(m_sound->Failure().isEmpty(), qPrintable(m_sound->Failure()));
    qputenv("PULSE_SERVER", m_sound->Address().toLocal8Bit());
    m_speech = std::make_unique<PrivateSpeechService>();
    QVERIFY2(m_speech->Failure().isEmpty(), qPrintable(m_speech->Failure()));
    m_speech->Use();
    // Keys repeat as on a desktop, fast: a held key sends presses all the while.
    QVERIFY(RunTool(QStringLiteral("xset"), {QStringLiteral("r"), QStringLiteral("rate"),
                                             QStringLiteral("200"), QStringLiteral("30")})
                .isEmpty());
}

void TestXCallForHelp::cleanupTestCase() {
    m_speech.reset();
    m_sound.reset();
    qputenv("PULSE_SERVER", "unix:/nonexistent/zeigwort-test/native");
}

// Whatever a failed check left held is let go before the next test.
void TestXCallForHelp::cleanup() {
    RunTool(QStringLiteral("xdotool"), Words(QStringLiteral("keyup space keyup Insert mouseup 1 "
                                                            "mouseup 3")));
    QTest::qWait(50);
    m_ui.reset();
}

TForm1* TestXCallForHelp::Start(const QString& mode, const QByteArray& more) {
    m_ui = std::make_unique<UiFixture>();
    m_ui->WriteIni(Board + more);
    TForm1& form = m_ui->Create();
    m_ui->Show();
    form.raise();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        return nullptr;
    form.findChild<QAction*>(mode)->trigger();
    return &form;
}

void TestXCallForHelp::heldSelectCallsForHelp_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("down");
    QTest::addColumn<QString>("up");
    // What the press does, once, as it always does: the row entered, or "wir" written.
    QTest::addColumn<bool>("selects");
    QTest::newRow("one-switch scanning, Space") << "Automatik1"
                                                << "keydown space"
                                                << "keyup space" << false;
    QTest::newRow("keyboard, Einfg") << "Tastatur1"
                                     << "keydown Insert"
                                     << "keyup Insert" << true;
    QTest::newRow("keyboard, keypad 0") << "Tastatur1"
                                        << "keydown KP_Insert"
                                        << "keyup KP_Insert" << true;
    QTest::newRow("mouse, both buttons") << "Maus1"
                                         << "mousedown 1 mousedown 3"
                                         << "mouseup 1 mouseup 3" << true;
    QTest::newRow("wheel, a button") << "Mausrad1"
                                     << "mousedown 1"
                                     << "mouseup 1" << true;
}

void TestXCallForHelp::heldSelectCallsForHelp() {
    QFETCH(QString, mode);
    QFETCH(QString, down);
    QFETCH(QString, up);
    QFETCH(bool, selects);
    TForm1* started = Start(mode, SlowScan + CallOn);
    QVERIFY(started);
    // The highlight on "du" in the first row of the board.
    if (mode != QStringLiteral("Automatik1"))
        m_ui->Highlight(1, 1);
    const QString selected = m_ui->Board().CurrentZeile().CurrentOutput();
    QVERIFY(!Call().Calling());

    XDOTOOL(PointerOnBoard() + QLatin1Char(' ') + down);
    QElapsedTimer held;
    held.start();
    QTRY_VERIFY_WITH_TIMEOUT(Call().Calling(), CallBeginsWithinMs);
    QVERIFY2(held.elapsed() >= HoldMs - 100, qPrintable(QString::number(held.elapsed())));
    HelpNotice* notice = Call().Notice();
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->findChild<QLabel*>(QStringLiteral("HelpNoticeText"))->text(),
             QStringLiteral("Ich brauche Hilfe!"));
    // It never takes the focus: the switch must not end the call it started.
    QVERIFY(!notice->EndButton()->hasFocus());
    XDOTOOL(up);

    if (selects) {
        // A held key of the keyboard mode repeats its select, as it always did: the item's word
        // at least once (the space after it shows as the last one's "_").
        const QString word = selected.left(selected.size() - 1);
        QTRY_VERIFY2(m_ui->Output().startsWith(word),
                     qPrintable(m_ui->Output() + QStringLiteral(" / ") + selected));
    } else {
        const ScanEngine& engine = m_ui->Form1().Scanning().Engine();
        QCOMPARE(engine.CurrentLevel(), ScanEngine::Level::Items);
        QVERIFY(engine.IsSuspended());
        QVERIFY(m_ui->Output().isEmpty());
    }
    QTest::qWait(300);
    QVERIFY(Call().Calling());

    // A carer ends it with the mouse; the text stays as it was.
    const QString text = m_ui->Output();
    XDOTOOL(QStringLiteral("mousemove %1 %2 click 1")
                .arg(Centre(notice->EndButton()).x())
                .arg(Centre(notice->EndButton()).y()));
    QTRY_VERIFY(!Call().Calling());
    QVERIFY(!notice->isVisible());
    QCOMPARE(m_ui->Output(), text);
    QVERIFY(!m_ui->Form1().Scanning().Engine().IsSuspended());
}

void TestXCallForHelp::shortHoldIsAnOrdinaryPress_data() {
    heldSelectCallsForHelp_data();
}

void TestXCallForHelp::shortHoldIsAnOrdinaryPress() {
    QFETCH(QString, mode);
    QFETCH(QString, down);
    QFETCH(QString, up);
    QFETCH(bool, selects);
    TForm1* started = Start(mode, SlowScan + CallOn);
    QVERIFY(started);
    if (mode != QStringLiteral("Automatik1"))
        m_ui->Highlight(1, 1);
    const QString selected = m_ui->Board().CurrentZeile().CurrentOutput();
    XDOTOOL(PointerOnBoard() + QLatin1Char(' ') + down + QStringLiteral(" sleep 0.4 ") + up);
    if (selects) {
        QTRY_COMPARE(m_ui->Output(), selected);
    } else {
        QTRY_COMPARE(m_ui->Form1().Scanning().Engine().CurrentLevel(), ScanEngine::Level::Items);
    }
    // Well past the hold time: nothing calls.
    QTest::qWait(2 * HoldMs);
    QVERIFY(!Call().Calling());
    QCOMPARE(Call().Signals(), 0);
}

// Space held while it repeats fast: one press (the row entered, nothing selected), and the hold
// is not started again by the repeats, so that the call comes after the hold time.
void TestXCallForHelp::heldRepeatingKeyCountsOnce() {
    TForm1* started = Start(QStringLiteral("Automatik1"), SlowScan + CallOn);
    QVERIFY(started);
    XDOTOOL(QStringLiteral("keydown space"));
    QTRY_VERIFY_WITH_TIMEOUT(Call().Calling(), CallBeginsWithinMs);
    // Held on past the call, repeating all the while.
    QTest::qWait(1500);
    XDOTOOL(QStringLiteral("keyup space"));
    QTest::qWait(300);
    const ScanEngine& engine = m_ui->Form1().Scanning().Engine();
    QCOMPARE(engine.CurrentLevel(), ScanEngine::Level::Items);
    QCOMPARE(engine.Item(), 0);
    QVERIFY(m_ui->Output().isEmpty());
    Call().EndCall();
    // Scanning goes on where it was; the next press selects the item highlighted.
    QVERIFY(!engine.IsSuspended());
    QCOMPARE(engine.CurrentLevel(), ScanEngine::Level::Items);
    const QString selected = m_ui->Board().CurrentZeile().CurrentOutput();
    XDOTOOL(QStringLiteral("key space"));
    QTRY_VERIFY(!m_ui->Output().isEmpty());
    QCOMPARE(m_ui->Output(), selected);
}

// With "Loslassen" the press acts on its release: after a call, that release does nothing.
void TestXCallForHelp::releaseAfterACallDoesNothing() {
    TForm1* started = Start(QStringLiteral("Automatik1"), SlowScan + "Loslassen=1\r\n" + CallOn);
    QVERIFY(started);
    const ScanEngine& engine = m_ui->Form1().Scanning().Engine();
    QVERIFY(engine.Settings().ActOnRelease);
    XDOTOOL(QStringLiteral("keydown space"));
    QTRY_VERIFY_WITH_TIMEOUT(Call().Calling(), CallBeginsWithinMs);
    XDOTOOL(QStringLiteral("keyup space"));
    QTest::qWait(300);
    QCOMPARE(engine.CurrentLevel(), ScanEngine::Level::Rows);
    Call().EndCall();
    QCOMPARE(engine.CurrentLevel(), ScanEngine::Level::Rows);
    QCOMPARE(engine.Row(), 0);
    // A short press afterwards acts on its release as before.
    XDOTOOL(QStringLiteral("key space"));
    QTRY_COMPARE(engine.CurrentLevel(), ScanEngine::Level::Items);
}

// The signal at full volume on the sound server, again after a few seconds, the text spoken
// between; Escape on the notice, given the focus by a click on its red area, ends the call.
void TestXCallForHelp::callIsHeardAndSpokenUntilEnded() {
    TForm1* started = Start(QStringLiteral("Tastatur1"), CallOn + "Text=Bitte kommen Sie!\r\n");
    QVERIFY(started);
    m_sound->Take();
    XDOTOOL(QStringLiteral("keydown Insert"));
    QTRY_VERIFY_WITH_TIMEOUT(Call().Calling(), CallBeginsWithinMs);
    XDOTOOL(QStringLiteral("keyup Insert"));

    // Far louder than the end-of-rounds signal, which stays below half the scale.
    QList<qint16> recorded;
    QTRY_VERIFY_WITH_TIMEOUT((recorded += m_sound->Take(), LoudSamples(recorded, 24000) > 8000),
                             10000);
    QTRY_VERIFY_WITH_TIMEOUT(m_speech->Captured().contains(QStringLiteral("Bitte kommen Sie!")),
                             10000);
    // And again, a few seconds later.
    recorded.clear();
    QTRY_VERIFY_WITH_TIMEOUT((recorded += m_sound->Take(), LoudSamples(recorded, 24000) > 8000),
                             3 * CallForHelpFeature::SignalEveryMs);
    QCOMPARE(Call().Signals(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(m_speech->Captured().count(QStringLiteral("Bitte kommen Sie!")), 2,
                              10000);

    HelpNotice* notice = Call().Notice();
    const QPoint redArea = notice->mapToGlobal(QPoint(8, 8));
    XDOTOOL(QStringLiteral("mousemove %1 %2 click 1").arg(redArea.x()).arg(redArea.y()));
    QTRY_VERIFY(notice->EndButton()->hasFocus());
    QVERIFY(Call().Calling());
    XDOTOOL(QStringLiteral("key Escape"));
    QTRY_VERIFY(!Call().Calling());
    QVERIFY(!notice->isVisible());
    // Silence from then on, once the signal under way is over.
    QTest::qWait(1500);
    m_sound->Take();
    QTest::qWait(CallForHelpFeature::SignalEveryMs + 500);
    QCOMPARE(LoudSamples(m_sound->Take(), 2000), 0);
    QCOMPARE(Call().Signals(), 2);
}

void TestXCallForHelp::setupWindowOpenStillCalls_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("key");
    QTest::newRow("one-switch scanning, Space") << "Automatik1"
                                                << "space";
    QTest::newRow("keyboard, Einfg") << "Tastatur1"
                                     << "Insert";
}

// A setup window left open has the keyboard: the key held there still calls.
void TestXCallForHelp::setupWindowOpenStillCalls() {
    QFETCH(QString, mode);
    QFETCH(QString, key);
    TForm1* started = Start(mode, SlowScan + CallOn);
    QVERIFY(started);
    CallForHelpSetupForm& setup = Call().SetupWindow();
    setup.setWindowModality(Qt::ApplicationModal);
    setup.show();
    setup.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&setup));
    setup.BtnCancel->setFocus();
    XDOTOOL(QStringLiteral("keydown ") + key);
    QTRY_VERIFY_WITH_TIMEOUT(Call().Calling(), CallBeginsWithinMs);
    XDOTOOL(QStringLiteral("keyup ") + key);
    QVERIFY(Call().Notice()->isVisible());
    Call().EndCall();
    setup.reject();
}

void TestXCallForHelp::offByDefault() {
    TForm1* started = Start(QStringLiteral("Tastatur1"), {});
    QVERIFY(started);
    QVERIFY(!Call().Settings().On);
    XDOTOOL(QStringLiteral("keydown Insert"));
    QTest::qWait(CallForHelpSettings().HoldSeconds * 1000 + 1000);
    XDOTOOL(QStringLiteral("keyup Insert"));
    QVERIFY(!Call().Calling());
    QCOMPARE(Call().Signals(), 0);
    QVERIFY(!Call().Notice());
}

QTEST_MAIN(TestXCallForHelp)
#include "test_xcallforhelp.moc"
