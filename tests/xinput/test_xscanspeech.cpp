// Spoken scanning end to end: "Automatik" speaks what it highlights with its own cue voice
// through a real speech-dispatcher of the test's own, whose output module writes every message
// it is handed to a file. xdotool presses Space through the test's own X server once the cue
// for the row or item the next letter needs has been heard, as a user listening would.
#include "features/speechfeedback.h"
#include "platform/speech/speechconnection.h"
#include "testsupport/brokenspeechservice.h"
#include "testsupport/featureaccess.h"
#include "testsupport/modalanswerer.h"
#include "testsupport/privatespeechservice.h"
#include "ui/setup/tspeechsetupform.h"
#include "ui/uifixture.h"
#include "ui/widgets/problemnotice.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

namespace {
constexpr int ToolTimeoutMs = 10000;
constexpr int ServiceTimeoutMs = 10000;
// Until a service that cannot work is known without speech chosen: the check comes a while
// after the first picture and waits for an answer as long as an engine does.
constexpr int EarlyCheckTimeoutMs = 1000 + SpeechConnection::AnswerWaitMs + 2000;
// Until a service that comes up late is found again: a few growing pauses between tries.
constexpr int ComeBackTimeoutMs = 20000;
const QByteArray NothingSpoken = "[System]\r\nSchrift=80\r\n";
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
    void everySelectionIsHeardFirst_data();
    void everySelectionIsHeardFirst();
    void vorlesenFollowsTheService_data();
    void vorlesenFollowsTheService();
    void vorlesenKnowsEarlyWithoutSpeechChosen_data();
    void vorlesenKnowsEarlyWithoutSpeechChosen();
    void vorlesenFindingServiceGoneTellsOnce_data();
    void vorlesenFindingServiceGoneTellsOnce();
    void otherProgramsSpeechGoesOn();

private:
    [[nodiscard]] QStringList Heard() const { return HeardFrom(*m_service); }
    [[nodiscard]] static QStringList HeardFrom(const PrivateSpeechService& service);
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

QStringList TestXScanSpeech::HeardFrom(const PrivateSpeechService& service) {
    QStringList lines = service.Captured().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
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
    QTRY_COMPARE_WITH_TIMEOUT(FeatureOf<SpeechFeature>(form).Speech().CueStatus(),
                              SpeechEngine::Status::Ready, ServiceTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(FeatureOf<SpeechFeature>(form).Speech().Engine().CurrentStatus(),
                              SpeechEngine::Status::Ready, ServiceTimeoutMs);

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

void TestXScanSpeech::everySelectionIsHeardFirst_data() {
    QTest::addColumn<int>("messageMs");
    QTest::addColumn<bool>("cueVoice");
    QTest::newRow("fast, cue voice") << 50 << true;
    QTest::newRow("slow, cue voice") << 300 << true;
    QTest::newRow("fast, one voice") << 50 << false;
    QTest::newRow("slow, one voice") << 300 << false;
}

// Selections said while the cues of spoken scanning go on: each selection is heard, and heard
// before the cue of the row that scanning shows next, many times over. The press comes as soon
// as the item's cue was heard, while it is still being said, as from a user who listens.
void TestXScanSpeech::everySelectionIsHeardFirst() {
    QFETCH(int, messageMs);
    QFETCH(bool, cueVoice);
    constexpr int Selections = 20;
    const QString topRow = RowCues.at(0);
    const QStringList letters = {QStringLiteral("c"), QStringLiteral("d")};
    PrivateSpeechService service(PrivateSpeechService::Module::Capture, messageMs);
    QVERIFY2(service.Failure().isEmpty(), qPrintable(service.Failure()));
    service.Use();
    const auto heard = [&service] { return HeardFrom(service); };

    m_ui = std::make_unique<UiFixture>();
    m_ui->WriteIni("[Tafel]\r\nAnzahl=1\r\nZeile1_Text=c;d\r\nZeile1_Farbe=2\r\n"
                   "Zeile1_TB=0\r\n[Automatik]\r\nSchrittzeit=500\r\nFeldzeit=500\r\n"
                   "[Sprache]\r\nAuswahl=1\r\nMarkierung=1\r\nAbwarten=1\r\nAbstand=0\r\n"
                   "EigeneHinweisstimme=" +
                   QByteArray(cueVoice ? "1" : "0") + "\r\n");
    TForm1& form = m_ui->Create();
    ModalAnswerer answerer;
    m_ui->Show();
    form.raise();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTRY_COMPARE_WITH_TIMEOUT(FeatureOf<SpeechFeature>(form).Speech().CueStatus(),
                              SpeechEngine::Status::Ready, ServiceTimeoutMs);
    form.Automatik1->trigger();
    const ScanEngine& engine = form.Scanning().Engine();
    qsizetype before = 0; // what was heard before the last press
    const auto pressAfterCue = [&](ScanEngine::Level level, int item, const QString& cue) {
        const auto shown = [&] {
            return engine.CurrentLevel() == level && engine.Row() == 1 &&
                   (level == ScanEngine::Level::Rows || engine.Item() == item);
        };
        QTRY_VERIFY2_WITH_TIMEOUT(shown() && heard().value(heard().size() - 1) == cue,
                                  qPrintable(QStringLiteral("waiting for \"%1\", heard: %2")
                                                 .arg(cue, heard().join(QStringLiteral(" | ")))),
                                  ServiceTimeoutMs);
        before = heard().size();
        QVERIFY(m_xdotool.write("key space\n") > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!shown(), 3000);
    };

    QString written;
    for (int i = 0; i < Selections; ++i) {
        const int item = i % 2;
        pressAfterCue(ScanEngine::Level::Rows, 0, QStringLiteral("c, d"));
        if (QTest::currentTestFailed())
            return;
        pressAfterCue(ScanEngine::Level::Items, item, letters.at(item));
        if (QTest::currentTestFailed())
            return;
        written += letters.at(item);
        // The selection first, whole, and only then the top row that scanning went back to.
        const auto said = [&] {
            return QStringLiteral("selection %1: heard after it: %2")
                .arg(QString::number(i + 1), heard().mid(before).join(QStringLiteral(" | ")));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(heard().size() >= before + 2, qPrintable(said()),
                                  ServiceTimeoutMs);
        QVERIFY2(heard().mid(before, 2) == QStringList({letters.at(item), topRow}),
                 qPrintable(said()));
    }
    QCOMPARE(m_ui->Output(), written);
    QVERIFY(answerer.seen.isEmpty());
    m_ui.reset();
}

void TestXScanSpeech::vorlesenFollowsTheService_data() {
    BrokenSpeechService::AddRows();
}

// A speech service that cannot work: within a few seconds of the start "Vorlesen" is disabled
// and the speech setup says why; once the service is there, it works again by itself.
void TestXScanSpeech::vorlesenFollowsTheService() {
    QFETCH(QString, behaviour);
    const QString path = m_service->Directory() + QStringLiteral("/later.sock");
    BrokenSpeechService broken(path, behaviour);
    QVERIFY(broken.Start());
    qputenv("SPEECHD_ADDRESS", "unix_socket:" + path.toLocal8Bit());

    m_ui = std::make_unique<UiFixture>();
    m_ui->WriteIni("[Sprache]\r\nSprechen=1\r\nAuswahl=1\r\n");
    TForm1& form = m_ui->Create();
    ModalAnswerer answerer;
    m_ui->Show();
    QTRY_VERIFY_WITH_TIMEOUT(!FeatureOf<SpeechFeature>(form).Vorlesen->isEnabled(),
                             SpeechConnection::AnswerWaitMs + 2000);
    TSpeechSetupForm& setup = FeatureOf<SpeechFeature>(*m_ui->windows->Form1).SetupWindow();
    setup.show();
    QVERIFY2(setup.LStatus->text().contains(
                 QStringLiteral("speech-dispatcher antwortet nicht; sobald er antwortet")),
             qPrintable(setup.LStatus->text()));
    QVERIFY(!setup.BtnProbe->isEnabled());
    // All of it can be read.
    QVERIFY(setup.LStatus->heightForWidth(setup.LStatus->width()) <= setup.LStatus->height());

    QVERIFY(broken.ComeUp(m_service->Socket()));
    QTRY_VERIFY_WITH_TIMEOUT(FeatureOf<SpeechFeature>(form).Vorlesen->isEnabled(), 20000);
    QCOMPARE(setup.LStatus->text(), QStringLiteral("Die Sprachausgabe ist bereit."));
    QVERIFY(setup.BtnProbe->isEnabled());
    setup.hide();
    m_ui->Form1().Memo1->WriteText(QStringLiteral("wieder da_"));
    FeatureOf<SpeechFeature>(form).Vorlesen->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(Heard().contains(QStringLiteral("wieder da")), ServiceTimeoutMs);
    QVERIFY(answerer.seen.isEmpty());
    m_ui.reset();
    QFile::remove(path);
}

void TestXScanSpeech::vorlesenKnowsEarlyWithoutSpeechChosen_data() {
    BrokenSpeechService::AddRows();
}

// Nothing spoken is chosen, so no engine is created at the start. Still, a service that cannot
// work is known within a few seconds: "Vorlesen" is disabled without anyone clicking it, the
// reason is at hand, and nothing is said. Once the service is there, it is enabled again.
void TestXScanSpeech::vorlesenKnowsEarlyWithoutSpeechChosen() {
    QFETCH(QString, behaviour);
    const QString path = m_service->Directory() + QStringLiteral("/early.sock");
    BrokenSpeechService broken(path, behaviour);
    QVERIFY(broken.Start());
    qputenv("SPEECHD_ADDRESS", "unix_socket:" + path.toLocal8Bit());

    m_ui = std::make_unique<UiFixture>();
    m_ui->WriteIni(NothingSpoken);
    TForm1& form = m_ui->Create();
    ModalAnswerer answerer;
    m_ui->Show();
    QTRY_VERIFY_WITH_TIMEOUT(!FeatureOf<SpeechFeature>(form).Vorlesen->isEnabled(),
                             EarlyCheckTimeoutMs);
    QVERIFY(!FeatureOf<SpeechFeature>(form).Speech().EngineCreated());
    QVERIFY2(FeatureOf<SpeechFeature>(form).Vorlesen->toolTip().contains(
                 QStringLiteral("speech-dispatcher antwortet nicht")),
             qPrintable(FeatureOf<SpeechFeature>(form).Vorlesen->toolTip()));
    QVERIFY(answerer.seen.isEmpty());

    QVERIFY(broken.ComeUp(m_service->Socket()));
    QTRY_VERIFY_WITH_TIMEOUT(FeatureOf<SpeechFeature>(form).Vorlesen->isEnabled(),
                             ComeBackTimeoutMs);
    QVERIFY(!FeatureOf<SpeechFeature>(form).Vorlesen->toolTip().contains(
        QStringLiteral("speech-dispatcher")));
    QVERIFY(!FeatureOf<SpeechFeature>(form).Speech().EngineCreated());
    QVERIFY(answerer.seen.isEmpty());
    m_ui.reset();
    QFile::remove(path);
}

void TestXScanSpeech::vorlesenFindingServiceGoneTellsOnce_data() {
    QTest::addColumn<bool>("spokenBefore");
    QTest::newRow("gone before the first click") << false;
    QTest::newRow("gone after speaking once") << true;
}

// "Vorlesen" is clicked in one-switch scanning and finds the service gone: no window opens,
// "Vorlesen" is disabled, and the reason is told once, in the window; not again while speech is
// tried again, until the service is back.
void TestXScanSpeech::vorlesenFindingServiceGoneTellsOnce() {
    QFETCH(bool, spokenBefore);
    auto service = std::make_unique<PrivateSpeechService>();
    QVERIFY2(service->Failure().isEmpty(), qPrintable(service->Failure()));
    const QString path = m_service->Directory() + QStringLiteral("/gone.sock");
    QFile::remove(path);
    QVERIFY(QFile::link(service->Socket(), path));
    qputenv("SPEECHD_ADDRESS", "unix_socket:" + path.toLocal8Bit());

    m_ui = std::make_unique<UiFixture>();
    m_ui->WriteIni(NothingSpoken);
    TForm1& form = m_ui->Create();
    ModalAnswerer answerer;
    m_ui->Show();
    if (spokenBefore) {
        form.Memo1->WriteText(QStringLiteral("zuerst_"));
        FeatureOf<SpeechFeature>(form).Vorlesen->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(HeardFrom(*service).contains(QStringLiteral("zuerst")),
                                 ServiceTimeoutMs);
    }
    service.reset();
    QVERIFY(QFile::remove(path));

    form.Automatik1->trigger();
    QVERIFY(form.Scanning().IsRunning());
    form.Memo1->WriteText(QStringLiteral("niemand hört_"));
    QVERIFY(FeatureOf<SpeechFeature>(form).Vorlesen->isEnabled());
    FeatureOf<SpeechFeature>(form).Vorlesen->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!FeatureOf<SpeechFeature>(form).Vorlesen->isEnabled(),
                             SpeechConnection::AnswerWaitMs + 2000);
    auto* notice = form.findChild<ProblemNotice*>(QStringLiteral("ProblemNotice"));
    QVERIFY(notice);
    QTRY_COMPARE(notice->Messages().size(), 1);
    QVERIFY2(notice->Messages().first().contains(QStringLiteral("speech-dispatcher antwortet")),
             qPrintable(notice->Messages().first()));
    QVERIFY(answerer.seen.isEmpty());

    // Another mode opens no box for it later: the message stands until dismissed.
    form.Maus1->trigger();
    QTest::qWait(300);
    QVERIFY(answerer.seen.isEmpty());
    QVERIFY(notice->isVisible());

    QVERIFY(QFile::link(m_service->Socket(), path));
    QTRY_VERIFY_WITH_TIMEOUT(FeatureOf<SpeechFeature>(form).Vorlesen->isEnabled(),
                             ComeBackTimeoutMs);
    QCOMPARE(notice->Messages().size(), 1);
    QVERIFY(answerer.seen.isEmpty());
    m_ui.reset();
    QFile::remove(path);
}

// Another program (a screen reader) says a long message on the same service while Zeigwort's
// cue is cut off by the next one and "Vorlesen" is stopped: Zeigwort cuts off only its own
// messages, and the other program's is said to its end.
void TestXScanSpeech::otherProgramsSpeechGoesOn() {
    constexpr int messageMs = 1500;
    PrivateSpeechService service(PrivateSpeechService::Module::Capture, messageMs);
    QVERIFY2(service.Failure().isEmpty(), qPrintable(service.Failure()));
    service.Use();
    m_ui = std::make_unique<UiFixture>();
    m_ui->WriteIni("[Sprache]\r\nMarkierung=1\r\nEigeneHinweisstimme=1\r\n");
    TForm1& form = m_ui->Create();
    ModalAnswerer answerer;
    m_ui->Show();
    QTRY_COMPARE_WITH_TIMEOUT(FeatureOf<SpeechFeature>(form).Speech().CueStatus(),
                              SpeechEngine::Status::Ready, ServiceTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(FeatureOf<SpeechFeature>(form).Speech().Engine().CurrentStatus(),
                              SpeechEngine::Status::Ready, ServiceTimeoutMs);

    const QString other = QStringLiteral("Ein langer Satz eines anderen Programms");
    QProcess reader;
    reader.start(QStringLiteral("spd-say"),
                 {QStringLiteral("-P"), QStringLiteral("message"), QStringLiteral("-w"), other});
    QVERIFY2(reader.waitForStarted(ToolTimeoutMs), qPrintable(reader.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(HeardFrom(service).contains(other), ServiceTimeoutMs);

    QVERIFY(FeatureOf<SpeechFeature>(form).Speech().HighlightReached(
                {QStringLiteral("Ja"), QStringLiteral("Nein")}) != 0);
    QVERIFY(FeatureOf<SpeechFeature>(form).Speech().HighlightReached({QStringLiteral("H")}) != 0);
    form.Memo1->WriteText(QStringLiteral("Ich bin müde_"));
    FeatureOf<SpeechFeature>(form).Vorlesen->trigger();
    QVERIFY(FeatureOf<SpeechFeature>(form).Speech().OutputSpeaking());
    form.DeleteTextClick();
    FeatureOf<SpeechFeature>(form).Vorlesen->trigger();
    QVERIFY(!FeatureOf<SpeechFeature>(form).Speech().OutputSpeaking());

    const auto saidWhole = [&service] {
        QStringList lines = service.SaidWhole().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (QString& line : lines)
            line = line.trimmed();
        return lines;
    };
    QVERIFY(reader.waitForFinished(ServiceTimeoutMs));
    QCOMPARE(reader.exitCode(), 0);
    QTRY_VERIFY2_WITH_TIMEOUT(saidWhole().contains(other),
                              qPrintable(QStringLiteral("said whole: ") + service.SaidWhole()),
                              ServiceTimeoutMs);
    // The cue that was not cut off follows; what was cut off never reached the speaker.
    QTRY_VERIFY_WITH_TIMEOUT(saidWhole().contains(QStringLiteral("H")), ServiceTimeoutMs);
    QVERIFY2(!service.Captured().contains(QStringLiteral("Ja, Nein")),
             qPrintable(service.Captured()));
    QVERIFY2(!service.Captured().contains(QStringLiteral("Ich bin müde")),
             qPrintable(service.Captured()));
    QVERIFY(answerer.seen.isEmpty());
    m_ui.reset();
}

QTEST_MAIN(TestXScanSpeech)
#include "test_xscanspeech.moc"
