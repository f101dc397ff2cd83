// The program as a user starts it: without a display it says why in one line and ends with
// status 2; with one it runs until it is asked to end, and then ends cleanly.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void withoutDisplay_data();
    void withoutDisplay();
    void endsCleanlyOnSignal_data();
    void endsCleanlyOnSignal();

private:
    static QProcessEnvironment Environment();
    static bool CatchesSignal(qint64 pid, int signal);
    static bool HasLoaded(qint64 pid, const QByteArray& library);
};

QProcessEnvironment TestStartup::Environment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

// Whether the process has a handler of its own for a signal (Linux: /proc/<pid>/status).
bool TestStartup::CatchesSignal(qint64 pid, int signal) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

// Whether a library is mapped into the process (Linux: /proc/<pid>/maps).
bool TestStartup::HasLoaded(qint64 pid, const QByteArray& library) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

void TestStartup::withoutDisplay_data() {
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("no DISPLAY") << QString() << QStringLiteral("DISPLAY");
    QTest::newRow("unreachable DISPLAY") << QStringLiteral(":4711") << QStringLiteral(":4711");
}

void TestStartup::withoutDisplay() {
    QFETCH(QString, display);
    QFETCH(QString, mentions);
    QTemporaryDir dir;
    QProcess program;
    QProcessEnvironment environment = Environment();
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(dir.path());
    program.start(QStringLiteral(ZEIGWORT_EXECUTABLE), {});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit); // no crash, no core dump
    QCOMPARE(program.exitCode(), 2);
    const QString error = QString::fromLocal8Bit(program.readAllStandardError()).trimmed();
    QCOMPARE(error.count(QLatin1Char('\n')), 0);
    QVERIFY2(error.startsWith(QStringLiteral("zeigwort: ")), qPrintable(error));
    QVERIFY2(error.contains(mentions), qPrintable(error));
    QVERIFY(QDir(dir.path()).isEmpty()); // nothing written
}

// SDL, which reads the joysticks, is opened only when a joystick is needed, and then leaves the
// ending signals to the program.
void TestStartup::endsCleanlyOnSignal_data() {
    QTest::addColumn<QByteArray>("more");
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("joysticksRead");
    QTest::newRow("logout") << QByteArray() << int(SIGHUP) << false;
    // With a board, so that nothing is asked before the window is shown.
    const QByteArray joystick = "[Tafel]\r\nAnzahl=1\r\nZeile1_Text=a;b\r\nZeile1_Farbe=3\r\n"
                                "[Joystick]\r\nAutomatikTaste=1\r\n";
    QTest::newRow("joystick read, logout") << joystick << int(SIGHUP) << true;
    QTest::newRow("joystick read, SIGTERM") << joystick << int(SIGTERM) << true;
    QTest::newRow("joystick read, SIGINT") << joystick << int(SIGINT) << true;
}

void TestStartup::endsCleanlyOnSignal() {
    QFETCH(QByteArray, more);
    QFETCH(int, signal);
    QFETCH(bool, joysticksRead);
    QTemporaryDir dir;
    // Serial ports that do not exist: the program must not touch the machine's own.
    const QByteArray settings = "[RS232]\r\nCOM1=/nonexistent/com1\r\nCOM2=/nonexistent/com2\r\n"
                                "COM3=/nonexistent/com3\r\nCOM4=/nonexistent/com4\r\n" +
                                more;
    QFile ini(dir.filePath(QStringLiteral("Zeigwort.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(settings);
    ini.close();
    QProcess program;
    QProcessEnvironment environment = Environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(dir.path());
    program.start(QStringLiteral(ZEIGWORT_EXECUTABLE), {});
    QVERIFY(program.waitForStarted());
    // Once it handles the signal itself, ask it to end as a logout would.
    QTRY_VERIFY_WITH_TIMEOUT(CatchesSignal(program.processId(), signal), 20000);
    if (joysticksRead)
        QTRY_VERIFY_WITH_TIMEOUT(HasLoaded(program.processId(), "libSDL2"), 20000);
    else {
        // Absence cannot be waited for: the program is given the time it takes to be up.
        QTest::qWait(2000);
        QVERIFY(!HasLoaded(program.processId(), "libSDL2"));
    }
    ::kill(pid_t(program.processId()), signal);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    // Nothing is saved on exit.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Zeigwort.ini")});
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QCOMPARE(ini.readAll(), settings);
}

QTEST_GUILESS_MAIN(TestStartup)
#include "test_startup.moc"
