// Spoken scanning end to end: "Automatik" speaks what it highlights with its own cue voice
// through a real speech-dispatcher of the test's own, whose output module writes every message
// it is handed to a file. xdotool presses Space through the test's own X server once the cue
// for the row or item the next letter needs has been heard, as a user listening would.
#include "testsupport/modalanswerer.h"
#include "testsupport/privatespeechservice.h"
#include "ui/speechfeedback.h"
#include "ui/uifixture.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTextToSpeech>

namespace {
constexpr int ToolTimeoutMs = 10000;
constexpr int ServiceTimeoutMs = 10000;
const QStringList RowCues = {QStringLiteral("Leerzeichen, Lösche Buchstabe, Lösche Wort"),
                             QStringLiteral("Ja, Nein"), QStringLiteral("H, a, l, o")};
const QStringList Letters = {QStringLiteral("H"), QStringLiteral("a"), QStringLiteral("l"),
                             QStringLiteral("o")};
} // namespace

class TestXScanSpeech : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cuesAreHeardInOrderWhileComposing();

private:
    [[nodiscard]] QStringList Heard() const;
    // Waits until scanning shows what is asked for and its cue was handed to the service, then
    // presses Space.
    void PressAfterCue(ScanEngine::Level level, int row, int item, const QString& cue);

    std::unique_ptr<PrivateSpeechService> m_service;
    std::unique_ptr<UiFixture> m_ui;
    QProcess m_xdotool;
};

void TestXScanSpeech::initTestCase() {
    QVERIFY2(QGuiApplication::platformName() == QStringLiteral("xcb"),
             "this test needs a real X server (run it under xvfb-run with QT_QPA_PLATFORM=xcb)");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool not found in PATH: install the package xdotool");
    if (!QTextToSpeech::availableEngines().contains(QStringLiteral("speechd")))
        QSKIP("Qt's speech-dispatcher plugin (qt6-speech-speechd-plugin) is not installed");
    m_service = std::make_unique<PrivateSpeechService>();
    if (!m_service->Failure().isEmpty())
        QSKIP(qPrintable(m_service->Failure()));
    m_service->Use();
    m_xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("-")});
    QVERIFY2(m_xdotool.waitForStarted(ToolTimeoutMs), qPrintable(m_xdotool.errorString()));
}

void TestXScanSpeech::cleanupTestCase() {
    m_ui.reset();
    if (m_xdotool.state() != QProcess::NotRunning) {
        m_xdotool.closeWriteChannel();
        if (!m_xdotool.waitForFinished(ToolTimeoutMs))
            m_xdotool.kill();
    }
    m_service.reset();
}

QStringList TestXScanSpeech::Heard() const {
    QStringList lines = m_service->Captured().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    return lines;
}

void TestXScanSpeech::PressAfterCue(ScanEngine::Level level, int row, int item,
                                    const QString& cue) {
    const ScanEngine& engine = m_ui->Form1().Scanning().Engine();
    auto shown = [&] {
        return engine.CurrentLevel() == level && engine.Row() == row &&
               (level == ScanEngine::Level::Rows || engine.Item() == item);
    };
    QTRY_VERIFY2_WITH_TIMEOUT(shown() && Heard().value(Heard().size() - 1) == cue,
                              qPrintable(QStringLiteral("waiting for \"%1\", heard so far: %2")
                                             .arg(cue, Heard().join(QStringLiteral(" | ")))),
                              ServiceTimeoutMs);
    QVERIFY(m_xdotool.write("key space\n") > 0);
    QTRY_VERIFY_WITH_TIMEOUT(!shown(), 3000);
}

void TestXScanSpeech::cuesAreHeardInOrderWhileComposing() {
    m_ui = std::make_unique<UiFixture>();
    m_ui->WriteIni("[Tafel]\r\nAnzahl=2\r\nZeile1_Text=Ja;Nein\r\nZeile1_Farbe=2\r\n"
                   "Zeile1_TB=1\r\nZeile2_Text=H;a;l;o\r\nZeile2_Farbe=3\r\nZeile2_TB=0\r\n"
                   "[Automatik]\r\nSchrittzeit=1000\r\n"
                   "[Sprache]\r\nMarkierung=1\r\nAbwarten=1\r\nAbstand=100\r\n"
                   "EigeneHinweisstimme=1\r\n");
    TForm1& form = m_ui->Create();
    QVERIFY(m_ui->startMessages.isEmpty());
    ModalAnswerer answerer;
    m_ui->Show();
    form.raise();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Both voices are asked for once the window is up; scanning starts when they answer.
    QTRY_COMPARE_WITH_TIMEOUT(form.Speech().CueStatus(), SpeechEngine::Status::Ready,
                              ServiceTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(form.Speech().Engine().CurrentStatus(), SpeechEngine::Status::Ready,
                              ServiceTimeoutMs);

    form.Automatik1->trigger();
    QVERIFY(form.Scanning().IsRunning());

    // "Hallo": every letter in row 2; each round starts again at the top.
    const QList<int> word = {0, 1, 2, 2, 3};
    QStringList expected;
    for (int item : word) {
        for (int row = 0; row <= 2; ++row)
            expected << RowCues.at(row);
        PressAfterCue(ScanEngine::Level::Rows, 2, 0, RowCues.at(2));
        for (int i = 0; i <= item; ++i)
            expected << Letters.at(i);
        PressAfterCue(ScanEngine::Level::Items, 2, item, Letters.at(item));
        if (QTest::currentTestFailed())
            return;
    }
    QTRY_COMPARE(m_ui->Output(), QStringLiteral("Hallo"));
    expected << RowCues.at(0);
    // Every cue was heard whole, in the order the highlight moved: none was cut off or lost.
    QTRY_VERIFY_WITH_TIMEOUT(Heard().size() >= expected.size(), ServiceTimeoutMs);
    QCOMPARE(Heard().mid(0, expected.size()), expected);
    QVERIFY(answerer.seen.isEmpty());
}

QTEST_MAIN(TestXScanSpeech)
#include "test_xscanspeech.moc"
