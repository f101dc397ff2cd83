// The program itself, started as the menu's launcher starts it (with the examples folder) or
// directly, on the test's own X server under a window manager: "Womit beginnen?" comes only
// with the option and only without a settings file; the example chosen by keys is copied and
// the main window opens on it; "Leere Tafel" and the direct start give the message about the
// missing file.
#include "testsupport/openboxprocess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString Program = QStringLiteral(ZEIGWORT_EXECUTABLE);
const QString Examples = QStringLiteral(ZEIGWORT_BUILT_EXAMPLES);
const QString ChooserTitle = QStringLiteral("^Womit beginnen\\?$");
// The message boxes' caption is the program's title.
const QString MessageTitle = QStringLiteral("^Zeigwort$");
const QString MainWindowTitle = QStringLiteral("^Schrift: ");
constexpr int ToolTimeoutMs = 10000;
constexpr int StartTimeoutMs = 30000;

// The windows of that process whose title matches, as xdotool finds them.
QStringList Windows(qint64 pid, const QString& title) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--all"),
                   QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(pid),
                   QStringLiteral("--name"), title});
    if (!xdotool.waitForFinished(ToolTimeoutMs))
        return {};
    return QString::fromLatin1(xdotool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

QString FocusedWindow() {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")});
    if (!xdotool.waitForFinished(ToolTimeoutMs))
        return {};
    return QString::fromLatin1(xdotool.readAllStandardOutput()).trimmed();
}

QString Keys(const QStringList& keys) {
    QProcess xdotool;
    xdotool.start(
        QStringLiteral("xdotool"),
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100")} +
            keys);
    if (!xdotool.waitForFinished(ToolTimeoutMs) || xdotool.exitCode() != 0)
        return QStringLiteral("xdotool key %1 failed").arg(keys.join(u' '));
    return {};
}

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestXFirstStart : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void exampleChosenByKeys();
    void blankBoardGivesTheMessage();
    void directStartGivesTheMessage();
    void settingsFileThereNoQuestion();

private:
    // Starts the program in the folder, with the examples option when asked.
    void Start(const QString& folder, bool fromMenu);
    // Waits for the question, focused, and answers it with those keys.
    void Answer(const QStringList& keys);

    OpenboxProcess m_windowManager;
    QProcess m_program;
};

void TestXFirstStart::initTestCase() {
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool not found in PATH: install the package xdotool");
    QVERIFY(QFileInfo(Program).isExecutable());
    m_windowManager.Start();
}

void TestXFirstStart::cleanup() {
    if (m_program.state() != QProcess::NotRunning) {
        // Ends as on a request to end: the windows close, nothing is saved.
        m_program.terminate();
        if (!m_program.waitForFinished(ToolTimeoutMs))
            m_program.kill();
        m_program.waitForFinished(ToolTimeoutMs);
    }
}

void TestXFirstStart::Start(const QString& folder, bool fromMenu) {
    m_program.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    m_program.setProcessEnvironment(environment);
    m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_program.start(Program, fromMenu ? QStringList{QStringLiteral("--beispiele=") + Examples}
                                      : QStringList{});
    QVERIFY(m_program.waitForStarted());
}

void TestXFirstStart::Answer(const QStringList& keys) {
    const qint64 pid = m_program.processId();
    QTRY_VERIFY_WITH_TIMEOUT(Windows(pid, ChooserTitle).size() == 1, StartTimeoutMs);
    const QString chooser = Windows(pid, ChooserTitle).value(0);
    QTRY_COMPARE_WITH_TIMEOUT(FocusedWindow(), chooser, StartTimeoutMs);
    QCOMPARE(Keys(keys), QString());
}

// The third example is "woerter": two steps on from the first, which has the focus.
void TestXFirstStart::exampleChosenByKeys() {
    QTemporaryDir folder;
    Start(folder.path(), true);
    Answer({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("space")});
    if (QTest::currentTestFailed())
        return;
    const qint64 pid = m_program.processId();
    QTRY_VERIFY_WITH_TIMEOUT(!Windows(pid, MainWindowTitle).isEmpty(), StartTimeoutMs);
    QCOMPARE(Read(folder.filePath(QStringLiteral("Zeigwort.ini"))),
             Read(Examples + QStringLiteral("/woerter/Zeigwort.ini")));
    QVERIFY(Windows(pid, ChooserTitle).isEmpty());
    QVERIFY(Windows(pid, MessageTitle).isEmpty());
}

// After the three examples.
void TestXFirstStart::blankBoardGivesTheMessage() {
    QTemporaryDir folder;
    Start(folder.path(), true);
    Answer({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
            QStringLiteral("space")});
    if (QTest::currentTestFailed())
        return;
    const qint64 pid = m_program.processId();
    QTRY_VERIFY_WITH_TIMEOUT(!Windows(pid, MessageTitle).isEmpty(), StartTimeoutMs);
    QVERIFY(Windows(pid, ChooserTitle).isEmpty());
    QVERIFY(QDir(folder.path()).isEmpty());
}

// Without the option the message comes at once: no question came before it.
void TestXFirstStart::directStartGivesTheMessage() {
    QTemporaryDir folder;
    Start(folder.path(), false);
    const qint64 pid = m_program.processId();
    QTRY_VERIFY_WITH_TIMEOUT(!Windows(pid, MessageTitle).isEmpty(), StartTimeoutMs);
    QVERIFY(Windows(pid, ChooserTitle).isEmpty());
    QVERIFY(QDir(folder.path()).isEmpty());
}

// A folder with its settings file starts on it, asking nothing, also from the menu.
void TestXFirstStart::settingsFileThereNoQuestion() {
    QTemporaryDir folder;
    const QByteArray settings = Read(Examples + QStringLiteral("/buchstaben/Zeigwort.ini"));
    QFile file(folder.filePath(QStringLiteral("Zeigwort.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(settings);
    file.close();
    Start(folder.path(), true);
    const qint64 pid = m_program.processId();
    QTRY_VERIFY_WITH_TIMEOUT(!Windows(pid, MainWindowTitle).isEmpty(), StartTimeoutMs);
    QVERIFY(Windows(pid, ChooserTitle).isEmpty());
    QVERIFY(Windows(pid, MessageTitle).isEmpty());
    QCOMPARE(Read(folder.filePath(QStringLiteral("Zeigwort.ini"))), settings);
}

QTEST_GUILESS_MAIN(TestXFirstStart)
#include "test_xfirststart.moc"
