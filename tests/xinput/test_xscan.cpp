// One-switch scanning end to end: the program's own timers step the highlight at 300 ms, and
// xdotool presses the Space key through the X server (the test's own Xvfb) whenever the row or
// the item that the next letter needs is highlighted, as a user watching the board would.
#include "testsupport/modalanswerer.h"
#include "ui/tscansetupform.h"
#include "ui/uifixture.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

namespace {
constexpr int ToolTimeoutMs = 10000;
} // namespace

class TestXScan : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void spaceKeyComposesAWord();

private:
    // Waits until scanning shows what is asked for, then presses Space at once.
    void PressWhen(ScanEngine::Level level, int row, int item);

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

void TestXScan::PressWhen(ScanEngine::Level level, int row, int item) {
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
                              10000);
    QElapsedTimer reaction;
    reaction.start();
    QVERIFY(m_xdotool.write("key space\n") > 0);
    QTRY_VERIFY_WITH_TIMEOUT(!shown() || engine.CurrentLevel() != level, 2000);
    m_reactionMs << reaction.elapsed();
}

void TestXScan::spaceKeyComposesAWord() {
    ModalAnswerer answerer;
    m_ui = std::make_unique<UiFixture>();
    m_ui->WriteIni("[Automatik]\r\nSchrittzeit=300\r\n");
    TForm1& form = m_ui->Create();
    m_ui->SetSlot(1, QStringLiteral("Ich;du;wir;bitte"), QStringLiteral("2"), true);
    m_ui->SetSlot(2, QStringLiteral("H;a;l;o"), QStringLiteral("3"), false);
    m_ui->Show();
    form.raise();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(m_ui->windows->ScanSetupForm->Settings().StepTimeMs, 300);

    form.Automatik1->trigger();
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

QTEST_MAIN(TestXScan)
#include "test_xscan.moc"
