// One-switch scanning end to end: the program's own timers step the highlight, and xdotool
// presses the Space key through the X server (the test's own Xvfb) whenever the row or the item
// that the next letter needs is highlighted, as a user watching the board would. Once at 300 ms
// steps, once at the slowest row time with a longer first row, for a user who needs it. And a
// switch key held down far longer than meant, with the desktop's key repeat on and fast, while
// the machine is busy: one press, however long it is held.
#include "testsupport/featureaccess.h"
#include "testsupport/modalanswerer.h"
#include "ui/setup/tscansetupform.h"
#include "ui/uifixture.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <memory>
#include <vector>

namespace {
constexpr int ToolTimeoutMs = 10000;

// Keeps the machine busy while it lives, as compilers running beside the program would: more
// processes than there are cores, half of them computing, half of them starting one short-lived
// process after another (which wakes the scheduler all the time).
class BusyMachine {
public:
    BusyMachine() {
        const int burners = 8 * qMax(2, QThread::idealThreadCount());
        for (int i = 0; i < burners; ++i) {
            auto burner = std::make_unique<QProcess>();
            burner->start(
                QStringLiteral("sh"),
                {QStringLiteral("-c"), i % 2 == 0 ? QStringLiteral("while :; do :; done")
                                                  : QStringLiteral("while :; do /bin/true; done")});
            if (burner->waitForStarted(ToolTimeoutMs))
                m_burners.push_back(std::move(burner));
        }
    }
    ~BusyMachine() {
        for (auto& burner : m_burners) {
            burner->kill();
            burner->waitForFinished(ToolTimeoutMs);
        }
    }
    BusyMachine(const BusyMachine&) = delete;
    BusyMachine& operator=(const BusyMachine&) = delete;

    [[nodiscard]] int Count() const { return int(m_burners.size()); }

private:
    std::vector<std::unique_ptr<QProcess>> m_burners;
};

// Watches the Space key's events reaching the application: whether the last was a release, and
// how long ago it came.
class SpaceWatcher : public QObject {
public:
    SpaceWatcher() {
        qApp->installEventFilter(this);
        m_since.start();
    }
    ~SpaceWatcher() override { qApp->removeEventFilter(this); }
    SpaceWatcher(const SpaceWatcher&) = delete;
    SpaceWatcher& operator=(const SpaceWatcher&) = delete;

    // Released, and nothing more of the key for a good while: no repeat is still on its way.
    [[nodiscard]] bool Settled() const { return m_released && m_since.elapsed() > 500; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
            m_released = event->type() == QEvent::KeyRelease;
            m_since.start();
        }
        return false;
    }

private:
    bool m_released = false;
    QElapsedTimer m_since;
};
} // namespace

class TestXScan : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void spaceKeyComposesAWord();
    void slowestRowTimeComposesAWord();
    void heldSpaceCountsOnce_data();
    void heldSpaceCountsOnce();

private:
    // Waits until scanning shows what is asked for, then presses Space at once.
    void PressWhen(ScanEngine::Level level, int row, int item, int timeoutMs = 10000);
    // Starts the program on the board below with the given "Automatik" keys (and further
    // sections of the settings file), in scanning mode.
    TForm1* StartScanning(const QString& automatik, const QByteArray& more = {});
    // Holds Space down for the time given while the machine is busy, and lets go once it is
    // quiet again; what scanning showed meanwhile, each change once.
    QStringList HoldSpace(int holdMs);
    // How long the highlight stays where it is, measured from now.
    qint64 HighlightStaysMs();

    std::unique_ptr<UiFixture> m_ui;
    // One xdotool for the whole test, reading its commands line by line as they come: starting
    // a process for every press would cost more of a 300 ms step than a user's finger does.
    QProcess m_xdotool;
    QList<qint64> m_reactionMs;
};

void TestXScan::initTestCase() {
    QVERIFY2(QGuiApplication::platformName() == QStringLiteral("xcb"),
             "this test needs a real X server (run it under xvfb-run with QT_QPA_PLATFORM=xcb)");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool not found in PATH: install the package xdotool");
    m_xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("-")});
    QVERIFY2(m_xdotool.waitForStarted(ToolTimeoutMs), qPrintable(m_xdotool.errorString()));
}

void TestXScan::cleanupTestCase() {
    m_xdotool.closeWriteChannel();
    if (!m_xdotool.waitForFinished(ToolTimeoutMs))
        m_xdotool.kill();
    QCOMPARE(m_xdotool.exitCode(), 0);
}

void TestXScan::PressWhen(ScanEngine::Level level, int row, int item, int timeoutMs) {
    const ScanEngine& engine = m_ui->Form1().Scanning().Engine();
    auto shown = [&] {
        return engine.CurrentLevel() == level && engine.Row() == row &&
               (level == ScanEngine::Level::Rows || engine.Item() == item);
    };
    // The highlight is caught as it arrives (or just after the press before, which showed it),
    // so that nearly a whole step is left for the key to get there.
    QTRY_VERIFY2_WITH_TIMEOUT(shown(),
                              qPrintable(QStringLiteral("waiting for row %1 item %2, "
                                                        "output so far: %3")
                                             .arg(row)
                                             .arg(item)
                                             .arg(m_ui->Output())),
                              timeoutMs);
    QElapsedTimer reaction;
    reaction.start();
    QVERIFY(m_xdotool.write("key space\n") > 0);
    QTRY_VERIFY_WITH_TIMEOUT(!shown() || engine.CurrentLevel() != level, 2000);
    m_reactionMs << reaction.elapsed();
}

TForm1* TestXScan::StartScanning(const QString& automatik, const QByteArray& more) {
    m_ui = std::make_unique<UiFixture>();
    m_reactionMs.clear();
    // A configured board, as the carer saved it.
    m_ui->WriteIni("[Tafel]\r\nAnzahl=2\r\nZeile1_Text=Ich;du;wir;bitte\r\nZeile1_Farbe=2\r\n"
                   "Zeile1_TB=1\r\nZeile2_Text=H;a;l;o\r\nZeile2_Farbe=3\r\nZeile2_TB=0\r\n"
                   "[Automatik]\r\n" +
                   automatik.toLatin1() + more);
    TForm1& form = m_ui->Create();
    m_ui->Show();
    form.raise();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        return nullptr;
    form.Automatik1->trigger();
    return &form;
}

qint64 TestXScan::HighlightStaysMs() {
    const ScanEngine& engine = m_ui->Form1().Scanning().Engine();
    const auto level = engine.CurrentLevel();
    const int row = engine.Row();
    const int item = engine.Item();
    QElapsedTimer stays;
    stays.start();
    // Polled finely: the bounds checked against it are a tenth of a second or two from the set
    // times.
    const QDeadlineTimer deadline(30000);
    while (engine.CurrentLevel() == level && engine.Row() == row && engine.Item() == item &&
           !deadline.hasExpired())
        QTest::qWait(5);
    return stays.elapsed();
}

void TestXScan::spaceKeyComposesAWord() {
    TForm1* started = StartScanning(QStringLiteral("Schrittzeit=300\r\n"));
    QVERIFY(started);
    TForm1& form = *started;
    QVERIFY(m_ui->startMessages.isEmpty());
    ModalAnswerer answerer;
    QCOMPARE(FeatureOf<ScanFeature>(*m_ui->windows->Form1).SetupWindow().Settings().StepTimeMs,
             300);
    QVERIFY(form.Scanning().IsRunning());

    // "Hallo", then "du" from the row of words.
    const QList<QPoint> word = {{2, 0}, {2, 1}, {2, 2}, {2, 2}, {2, 3}, {0, 0}, {1, 1}};
    for (const QPoint& target : word) {
        PressWhen(ScanEngine::Level::Rows, target.x(), 0);
        PressWhen(ScanEngine::Level::Items, target.x(), target.y());
        if (QTest::currentTestFailed())
            return;
    }
    QTRY_COMPARE(m_ui->Output(), QStringLiteral("Hallo du_"));
    std::sort(m_reactionMs.begin(), m_reactionMs.end());
    qInfo("from the press sent to the reaction seen (polled): median %lld ms, slowest %lld ms",
          m_reactionMs[m_reactionMs.size() / 2], m_reactionMs.last());
    QVERIFY(answerer.seen.isEmpty());
}

// Ten seconds for every row and item, and two more on the first row of each round: only the
// first row's dwell is set, so the item time follows the row time.
void TestXScan::slowestRowTimeComposesAWord() {
    TForm1* started =
        StartScanning(QStringLiteral("Schrittzeit=10000\r\nZeilenverweilzeit=2000\r\n"));
    QVERIFY(started);
    TForm1& form = *started;
    QVERIFY(m_ui->startMessages.isEmpty());
    ModalAnswerer answerer;
    const ScanSettings& timing = form.Scanning().Engine().Settings();
    QCOMPARE(timing.StepTimeMs, 10000);
    QCOMPARE(timing.ItemStepTimeMs, 10000);
    QCOMPARE(timing.FirstRowDwellMs, 2000);
    QCOMPARE(timing.FirstItemDwellMs, 0);

    // The first row (the control row) keeps the highlight for its step and its dwell; the
    // timer may be late, never early.
    const ScanEngine& engine = form.Scanning().Engine();
    QCOMPARE(engine.CurrentLevel(), ScanEngine::Level::Rows);
    QCOMPARE(engine.Row(), 0);
    const qint64 firstRowMs = HighlightStaysMs();
    QVERIFY2(firstRowMs >= 11800, qPrintable(QString::number(firstRowMs)));
    QCOMPARE(engine.Row(), 1);

    // "du": into the row of words, past "Ich" after its ten seconds, and on "du".
    PressWhen(ScanEngine::Level::Rows, 1, 0, 1000);
    QCOMPARE(engine.Item(), 0);
    const qint64 firstItemMs = HighlightStaysMs();
    QVERIFY2(firstItemMs >= 9800, qPrintable(QString::number(firstItemMs)));
    PressWhen(ScanEngine::Level::Items, 1, 1, 1000);
    QTRY_COMPARE(m_ui->Output(), QStringLiteral("du_"));
    qInfo("first row held %lld ms, first item %lld ms", firstRowMs, firstItemMs);
    // After the selection scanning starts again at the top, at the same slow pace.
    QCOMPARE(engine.CurrentLevel(), ScanEngine::Level::Rows);
    QCOMPARE(engine.Row(), 0);
    QVERIFY(answerer.seen.isEmpty());
}

QStringList TestXScan::HoldSpace(int holdMs) {
    const ScanEngine& engine = m_ui->Form1().Scanning().Engine();
    QStringList seen;
    const SpaceWatcher space;
    // An xdotool of its own, waited for: the key is down when it returns, still where it was
    // meant to be. The machine gets busy before the key's first repeat.
    QElapsedTimer held;
    held.start();
    [&] {
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                                   {QStringLiteral("keydown"), QStringLiteral("space")}),
                 0);
    }();
    {
        const BusyMachine busy;
        while (held.elapsed() < holdMs) {
            QTest::qWait(10);
            const QString now =
                QStringLiteral("%1 %2.%3 \"%4\"")
                    .arg(engine.CurrentLevel() == ScanEngine::Level::Items ? QStringLiteral("item")
                                                                           : QStringLiteral("row"))
                    .arg(engine.Row())
                    .arg(engine.Item())
                    .arg(m_ui->Output());
            if (seen.isEmpty() || seen.last() != now)
                seen << now;
        }
    }
    // Let go once the machine is quiet again, so that the release is not held up behind it,
    // and wait until no repeat is on its way any more.
    [&] {
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                                   {QStringLiteral("keyup"), QStringLiteral("space")}),
                 0);
        QTRY_VERIFY_WITH_TIMEOUT(space.Settled(), 10000);
    }();
    return seen;
}

void TestXScan::heldSpaceCountsOnce_data() {
    QTest::addColumn<QString>("automatik");
    QTest::newRow("acting on the press") << QString();
    QTest::newRow("acting on the release") << QStringLiteral("Loslassen=1\r\n");
}

// Space held for a second and a half on "a" selects it once. The program's own keyboard
// settings make the desktop repeat a held key after 250 ms, about 30 times a second.
void TestXScan::heldSpaceCountsOnce() {
    QFETCH(QString, automatik);
    QCOMPARE(QProcess::execute(QStringLiteral("xset"), {QStringLiteral("r"), QStringLiteral("on")}),
             0);
    TForm1* started = StartScanning(QStringLiteral("Schrittzeit=1000\r\n") + automatik,
                                    "[Keyboard]\r\nSpeed=31\r\nDelay=0\r\n");
    QVERIFY(started);
    QVERIFY(m_ui->startMessages.isEmpty());
    const bool onRelease = !automatik.isEmpty();
    QCOMPARE(started->Scanning().Settings().ActOnRelease, onRelease);
    ModalAnswerer answerer;
    const ScanEngine& engine = started->Scanning().Engine();

    // Three times over: into the row of letters with a short press, then Space held on "a".
    QString expected;
    for (int hold = 0; hold < 3; ++hold) {
        PressWhen(ScanEngine::Level::Rows, 2, 0);
        QTRY_VERIFY2_WITH_TIMEOUT(engine.CurrentLevel() == ScanEngine::Level::Items &&
                                      engine.Row() == 2 && engine.Item() == 1,
                                  qPrintable(QStringLiteral("level %1 row %2 item %3")
                                                 .arg(int(engine.CurrentLevel()))
                                                 .arg(engine.Row())
                                                 .arg(engine.Item())),
                                  10000);
        const QStringList seenWhileHeld = HoldSpace(1500);
        if (QTest::currentTestFailed())
            return;
        expected += QLatin1Char('a');
        // On release nothing happens while the key is down: the highlight stays on "a".
        if (onRelease)
            QVERIFY2(seenWhileHeld ==
                         QStringList{QStringLiteral("item 2.1 \"%1\"").arg(expected.chopped(1))},
                     qPrintable(QStringLiteral("hold %1, while held: %2")
                                    .arg(hold + 1)
                                    .arg(seenWhileHeld.join(QStringLiteral(", ")))));
        QVERIFY2(m_ui->Output() == expected,
                 qPrintable(QStringLiteral("hold %1: output \"%2\"; while held: %3")
                                .arg(hold + 1)
                                .arg(m_ui->Output(), seenWhileHeld.join(QStringLiteral(", ")))));
    }
    QVERIFY(answerer.seen.isEmpty());
}

QTEST_MAIN(TestXScan)
#include "test_xscan.moc"
