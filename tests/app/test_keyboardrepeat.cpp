// The program as a user starts it on an X server (the test's own Xvfb, started with -noreset so
// that its keyboard controls survive between clients): the saved repeat rates are in force
// while it runs, and the rates of before come back exactly however it ends: its window closed,
// asked to end by a signal, or killed outright. The rates are read back through the X keyboard
// extension on a connection of the test's own, in X's units (milliseconds).
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <csignal>
#include <memory>
#include <unistd.h>

namespace {
constexpr int StartTimeoutMs = 20000;

struct Rates {
    unsigned delayMs = 0;
    unsigned intervalMs = 0;
    bool operator==(const Rates&) const = default;
};

char* toString(const Rates& rates) {
    return QTest::toString(
        QStringLiteral("delay %1 ms, interval %2 ms").arg(rates.delayMs).arg(rates.intervalMs));
}

// Whether the process has a handler of its own for a signal (Linux: /proc/<pid>/status): the
// program installs its handlers once all its windows exist.
bool CatchesSignal(qint64 pid, int signal) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}
// Marks the processes this test starts (the program and the guardian it starts inherit it), so
// that other tests running the program at the same time are not counted.
const QByteArray RunTag = "ZEIGWORT_KEYBOARDREPEAT_TEST=" + QByteArray::number(::getpid());

// How many live processes of this test run that executable: the program, and the small
// guardian it starts, which must not outlive it.
int RunningProcessesOf(const QString& path) {
    const QString executable = QFileInfo(path).canonicalFilePath();
    int count = 0;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool isPid = false;
        entry.toInt(&isPid);
        if (!isPid ||
            QFileInfo(QStringLiteral("/proc/%1/exe").arg(entry)).symLinkTarget() != executable)
            continue;
        QFile environment(QStringLiteral("/proc/%1/environ").arg(entry));
        if (environment.open(QIODevice::ReadOnly) &&
            environment.readAll().split('\0').contains(RunTag))
            ++count;
    }
    return count;
}

// The program and its guardian, however the guardian was started.
int RunningPrograms() {
    return RunningProcessesOf(QStringLiteral(ZEIGWORT_EXECUTABLE)) +
           RunningProcessesOf(QStringLiteral(ZEIGWORT_GUARDIAN_EXECUTABLE));
}
} // namespace

Q_DECLARE_METATYPE(Rates)

class TestKeyboardRepeat : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void ratesComeBack_data();
    void ratesComeBack();
    void otherPlatformLeavesRatesAlone();
    void endsFromAStartMessage_data();
    void endsFromAStartMessage();

private:
    [[nodiscard]] Rates ServerRates() const;
    void SetServerRates(Rates rates) const;
    [[nodiscard]] Window ShownWindowOf(qint64 pid, bool dialog = false) const;
    void AskToClose(Window window) const;
    void Start(QProcess& program, const QTemporaryDir& dir, const QString& platform,
               const QString& executable = QStringLiteral(ZEIGWORT_EXECUTABLE)) const;

    Display* m_display = nullptr;
};

void TestKeyboardRepeat::initTestCase() {
    m_display = XOpenDisplay(nullptr);
    QVERIFY2(m_display, "no X server: run under xvfb-run");
}

void TestKeyboardRepeat::cleanupTestCase() {
    if (m_display)
        XCloseDisplay(m_display);
}

Rates TestKeyboardRepeat::ServerRates() const {
    Rates rates;
    if (!XkbGetAutoRepeatRate(m_display, XkbUseCoreKbd, &rates.delayMs, &rates.intervalMs))
        qWarning("XkbGetAutoRepeatRate failed");
    return rates;
}

void TestKeyboardRepeat::SetServerRates(Rates rates) const {
    XkbSetAutoRepeatRate(m_display, XkbUseCoreKbd, rates.delayMs, rates.intervalMs);
    XSync(m_display, False);
}

// The program's top-level window that is on the screen (the hidden ones are not mapped); with
// dialog, one that is a dialog, as a message box is.
Window TestKeyboardRepeat::ShownWindowOf(qint64 pid, bool dialog) const {
    const Atom pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
    const Atom typeAtom = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialogAtom = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    auto isDialog = [&](Window window) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        bool found = false;
        if (XGetWindowProperty(m_display, window, typeAtom, 0, 8, False, XA_ATOM, &type, &format,
                               &items, &after, &data) == Success &&
            data) {
            const auto* types = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < items && format == 32; ++i)
                found = found || types[i] == dialogAtom;
            XFree(data);
        }
        return found;
    };
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, children[i], &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(m_display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type,
                               &format, &items, &after, &data) == Success &&
            data) {
            if (items == 1 && format == 32 &&
                *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid) &&
                (!dialog || isDialog(children[i])))
                found = children[i];
            XFree(data);
        }
    }
    if (children)
        XFree(children);
    return found;
}

// What a window manager sends when the user clicks the window's close box.
void TestKeyboardRepeat::AskToClose(Window window) const {
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XSync(m_display, False);
}

void TestKeyboardRepeat::Start(QProcess& program, const QTemporaryDir& dir, const QString& platform,
                               const QString& executable) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    const QList<QByteArray> tag = RunTag.split('=');
    environment.insert(QString::fromLatin1(tag.at(0)), QString::fromLatin1(tag.at(1)));
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(DisplayString(m_display)));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(dir.path());
    program.start(executable, {});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(CatchesSignal(program.processId(), SIGTERM), StartTimeoutMs);
}

void TestKeyboardRepeat::ratesComeBack_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<Rates>("whileRunning");
    QTest::addColumn<Rates>("before");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("withHelper");

    // No settings file: speed 8 (about 9.6 a second) and delay 1. X's own default 660/40 and
    // 333/17 lie between the steps of the program's scales.
    const QByteArray none;
    const Rates eightAndOne{500, 104};
    QTest::newRow("window closed") << none << eightAndOne << Rates{660, 40} << "close" << true;
    QTest::newRow("SIGTERM") << none << eightAndOne << Rates{333, 17} << "SIGTERM" << true;
    QTest::newRow("SIGINT") << none << eightAndOne << Rates{660, 40} << "SIGINT" << true;
    QTest::newRow("SIGHUP") << none << eightAndOne << Rates{333, 17} << "SIGHUP" << true;
    QTest::newRow("SIGKILL") << none << eightAndOne << Rates{660, 40} << "SIGKILL" << true;
    QTest::newRow("SIGKILL, saved rates") << QByteArray("[Keyboard]\r\nSpeed=31\r\nDelay=3\r\n")
                                          << Rates{1000, 33} << Rates{333, 17} << "SIGKILL" << true;
    QTest::newRow("window closed, saved rates beyond the scales")
        << QByteArray("[Keyboard]\r\nSpeed=45\r\nDelay=-1\r\n") << Rates{250, 33} << Rates{660, 40}
        << "close" << true;
    // Where the guardian's helper executable is missing, a forked copy of the program guards.
    QTest::newRow("SIGKILL, no helper")
        << none << eightAndOne << Rates{333, 17} << "SIGKILL" << false;
    QTest::newRow("SIGTERM, no helper")
        << none << eightAndOne << Rates{660, 40} << "SIGTERM" << false;
}

void TestKeyboardRepeat::ratesComeBack() {
    QFETCH(QByteArray, ini);
    QFETCH(Rates, whileRunning);
    QFETCH(Rates, before);
    QFETCH(QString, ending);
    QFETCH(bool, withHelper);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A copy of the program in a directory of its own has no helper beside it.
    const QString executable =
        withHelper ? QStringLiteral(ZEIGWORT_EXECUTABLE) : dir.filePath(QStringLiteral("zeigwort"));
    if (!withHelper)
        QVERIFY(QFile::copy(QStringLiteral(ZEIGWORT_EXECUTABLE), executable));
    const QString guardian = withHelper ? QStringLiteral(ZEIGWORT_GUARDIAN_EXECUTABLE) : executable;
    {
        // A board definition, so that no start message holds the program before its rates.
        QFile file(dir.filePath(QStringLiteral("Zeigwort.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ini + "[Tafel]\r\nAnzahl=1\r\nZeile1_Text=ja\r\nZeile1_Farbe=2\r\n");
    }
    SetServerRates(before);
    QCOMPARE(ServerRates(), before);

    QCOMPARE(RunningProcessesOf(executable), 0);
    QCOMPARE(RunningProcessesOf(guardian), 0);
    QProcess program;
    Start(program, dir, QStringLiteral("xcb"), executable);
    // The program answers signals from before its windows exist; the rates follow.
    QTRY_COMPARE_WITH_TIMEOUT(ServerRates(), whileRunning, StartTimeoutMs);
    if (withHelper) {
        // The guardian is the small helper, not a copy of the program.
        QCOMPARE(RunningProcessesOf(executable), 1);
        QCOMPARE(RunningProcessesOf(guardian), 1);
    } else {
        QCOMPARE(RunningProcessesOf(executable), 2);
    }

    const pid_t pid = pid_t(program.processId());
    if (ending == QLatin1String("close")) {
        Window window = 0;
        QTRY_VERIFY_WITH_TIMEOUT((window = ShownWindowOf(pid)) != 0, StartTimeoutMs);
        AskToClose(window);
    } else if (ending == QLatin1String("SIGTERM")) {
        ::kill(pid, SIGTERM);
    } else if (ending == QLatin1String("SIGINT")) {
        ::kill(pid, SIGINT);
    } else if (ending == QLatin1String("SIGHUP")) {
        ::kill(pid, SIGHUP);
    } else {
        ::kill(pid, SIGKILL);
    }
    QVERIFY(program.waitForFinished(StartTimeoutMs));

    if (ending == QLatin1String("SIGKILL")) {
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
        // The guardian puts them back once it notices that the program is gone.
        QTRY_COMPARE_WITH_TIMEOUT(ServerRates(), before, StartTimeoutMs);
    } else {
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        // Put back by the program itself before it ended.
        QCOMPARE(ServerRates(), before);
    }
    QTRY_COMPARE_WITH_TIMEOUT(RunningProcessesOf(executable), 0, StartTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(RunningProcessesOf(guardian), 0, StartTimeoutMs);
    QCOMPARE(ServerRates(), before);
}

// On a platform without X keyboard control (here Qt's offscreen platform, as in a Wayland
// session) the program runs and leaves the X server's rates as they are.
void TestKeyboardRepeat::otherPlatformLeavesRatesAlone() {
    const Rates before{660, 40};
    SetServerRates(before);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess program;
    Start(program, dir, QStringLiteral("offscreen"));
    QCOMPARE(ServerRates(), before);
    ::kill(pid_t(program.processId()), SIGKILL);
    QVERIFY(program.waitForFinished(StartTimeoutMs));
    QCOMPARE(ServerRates(), before);
}

void TestKeyboardRepeat::endsFromAStartMessage_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<Rates>("whileShown");
    QTest::addColumn<int>("signal");

    // A colour digit that is no number: the general error report, shown by the main window's
    // first show, once the saved rates are in force.
    const QByteArray badColour = "[Keyboard]\r\nSpeed=31\r\nDelay=3\r\n[Tafel]\r\nAnzahl=1\r\n"
                                 "Zeile1_Text=ja\r\nZeile1_Farbe=x\r\n";
    const Rates saved{1000, 33};
    QTest::newRow("error report at the first show, SIGTERM") << badColour << saved << SIGTERM;
    QTest::newRow("error report at the first show, SIGHUP") << badColour << saved << SIGHUP;
    QTest::newRow("error report at the first show, SIGINT") << badColour << saved << SIGINT;
    // No board yet: the message about it comes while the windows are created, before the rates.
    QTest::newRow("message while the windows are created, SIGTERM")
        << QByteArray("[Keyboard]\r\nSpeed=31\r\nDelay=3\r\n") << Rates{333, 17} << SIGTERM;
}

// A logout while a message of the start waits for an answer that nobody gives: the program
// ends all the same, puts the rates back and leaves the settings file as it was.
void TestKeyboardRepeat::endsFromAStartMessage() {
    QFETCH(QByteArray, ini);
    QFETCH(Rates, whileShown);
    QFETCH(int, signal);

    const Rates before{333, 17};
    SetServerRates(before);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString iniPath = dir.filePath(QStringLiteral("Zeigwort.ini"));
    {
        QFile file(iniPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ini);
    }
    QCOMPARE(RunningPrograms(), 0);
    QProcess program;
    Start(program, dir, QStringLiteral("xcb"));
    const pid_t pid = pid_t(program.processId());
    QTRY_VERIFY_WITH_TIMEOUT(ShownWindowOf(pid, true) != 0, StartTimeoutMs);
    QCOMPARE(ServerRates(), whileShown);

    QElapsedTimer ending;
    ending.start();
    ::kill(pid, signal);
    // Before, it waited for the message's OK for ever; the bound is generous, not a goal.
    QVERIFY2(program.waitForFinished(5000), "still running 5 s after the signal");
    qInfo("ended %lld ms after the signal", ending.elapsed());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(ServerRates(), before);
    QTRY_COMPARE_WITH_TIMEOUT(RunningPrograms(), 0, StartTimeoutMs);
    QCOMPARE(ServerRates(), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Zeigwort.ini")});
    QFile file(iniPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), ini);
}

QTEST_GUILESS_MAIN(TestKeyboardRepeat)
#include "test_keyboardrepeat.moc"
