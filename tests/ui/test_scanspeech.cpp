// Spoken scanning in "Automatik" on a clock moved by hand, against fake engines that record
// what they are asked to say and end an utterance only when the test says so.
#include "../scan/fakescanclock.h"
#include "features/scanspeech.h"
#include "features/speechfeedback.h"
#include "platform/speech/speechengine_fake.h"
#include "testsupport/featureaccess.h"
#include "ui/uifixture.h"

#include <QGroupBox>

namespace {
constexpr int Step = 1200;
const QString Row0 = QStringLiteral("Leerzeichen, Lösche Buchstabe, Lösche Wort");
const QString Row1 = QStringLiteral("ja, nein");
const QString Row2 = QStringLiteral("a, b, c");
} // namespace

class TestScanSpeech : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void rowsAndItemsAreSpokenEachCuttingOff();
    void nothingSpokenWhenNotChosen();
    void stepWaitsForCueAndGap_data();
    void stepWaitsForCueAndGap();
    void waitIsCappedWhenEndNeverComes_data();
    void waitIsCappedWhenEndNeverComes();
    void noWaitWithoutEngine();
    void textSpokenSuspendsScanningAndPresses();
    void sprechenChosenByScanSuspends();
    void suspensionIsCapped();
    void suspensionNotChosenScansOn();
    void sprechenWithoutEngineScansOn();
    void cueVoiceAndPublicVoice();
    void selectionIsSaidBeforeScanningGoesOn_data();
    void selectionIsSaidBeforeScanningGoesOn();
    void selectionWaitIsCapped();
    void selectionWithoutCuesScansOn();

private:
    void Start(const QByteArray& speech,
               SpeechEngine::Status outcome = SpeechEngine::Status::Ready);
    void Wait(qint64 ms) { clock->Advance(ms); }
    void Tap() {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
        QCoreApplication::sendEvent(form->GBChar, &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
        QCoreApplication::sendEvent(form->GBChar, &up);
    }
    [[nodiscard]] const ScanEngine& Scan() const { return form->Scanning().Engine(); }
    [[nodiscard]] FakeSpeechEngine& Public() const { return *engines.first(); }
    [[nodiscard]] FakeSpeechEngine& Cue() const { return *engines.last(); }
    [[nodiscard]] QPoint Shown() const { return {Scan().Row(), Scan().Item()}; }

    std::unique_ptr<UiFixture> ui;
    TForm1* form = nullptr;
    FakeScanClock* clock = nullptr;
    QList<FakeSpeechEngine*> engines; // in the order they were created
};

void TestScanSpeech::Start(const QByteArray& speech, SpeechEngine::Status outcome) {
    ui = std::make_unique<UiFixture>();
    ui->WriteIni(speech);
    form = &ui->Create();
    engines.clear();
    FeatureOf<SpeechFeature>(*form).Speech().SetEngineFactory([this, outcome] {
        auto engine = std::make_unique<FakeSpeechEngine>();
        engine->StatusAfterStart = outcome;
        engines << engine.get();
        return engine;
    });
    ui->SetSlot(1, QStringLiteral("ja;nein"), QStringLiteral("2"), true);
    ui->SetSlot(2, QStringLiteral("a;b;c"), QStringLiteral("3"), false);
    ui->Show();
    auto fake = std::make_unique<FakeScanClock>();
    clock = fake.get();
    form->UseScanClock(std::move(fake));
    form->Automatik1->trigger();
    QVERIFY(form->Scanning().IsRunning());
}

void TestScanSpeech::cleanup() {
    ui.reset();
    engines.clear();
}

void TestScanSpeech::rowsAndItemsAreSpokenEachCuttingOff() {
    Start("[Sprache]\r\nMarkierung=1\r\n");
    QCOMPARE(engines.size(), 1);
    QSignalSpy ended(&Public(), &SpeechEngine::UtteranceEnded);
    QCOMPARE(Public().SpokenTexts(), QStringList{Row0});
    Public().ReportStarted();
    const quint64 first = Public().Speaking;

    // Cutting off is the default: the step comes on time, its cue cuts off the one before.
    Wait(Step);
    QCOMPARE(Shown().x(), 1);
    QCOMPARE(ended.size(), 1);
    QCOMPARE(ended.first().first().value<quint64>(), first);
    QCOMPARE(Public().SpokenTexts(), QStringList({Row0, Row1}));

    // Entering the row speaks its first item; the items follow one by one.
    Tap();
    QCOMPARE(Scan().CurrentLevel(), ScanEngine::Level::Items);
    Wait(Step);
    QCOMPARE(Public().SpokenTexts(),
             QStringList({Row0, Row1, QStringLiteral("ja"), QStringLiteral("nein")}));
    // Selecting says nothing unless chosen; the round starts again at the top with its cue.
    Tap();
    QCOMPARE(ui->Output(), QStringLiteral("nein_"));
    QCOMPARE(Public().SpokenTexts().last(), Row0);
    QCOMPARE(Public().Spoken.last().Params, SpeechParams());
}

void TestScanSpeech::nothingSpokenWhenNotChosen() {
    Start("[Sprache]\r\nAuswahl=0\r\nAbwarten=1\r\nAnhalten=1\r\n");
    Wait(3 * Step);
    QCOMPARE(Shown().x(), 0); // three rows on, round and round
    Tap();
    QCOMPARE(Scan().CurrentLevel(), ScanEngine::Level::Items);
    QCoreApplication::processEvents();
    QVERIFY(engines.isEmpty());
    QVERIFY(!FeatureOf<SpeechFeature>(*form).Speech().EngineCreated());
}

void TestScanSpeech::stepWaitsForCueAndGap_data() {
    QTest::addColumn<int>("gap");
    QTest::newRow("default gap") << 300;
    QTest::newRow("no gap") << 0;
}

void TestScanSpeech::stepWaitsForCueAndGap() {
    QFETCH(int, gap);
    Start("[Sprache]\r\nMarkierung=1\r\nAbwarten=1\r\nAbstand=" + QByteArray::number(gap) + "\r\n");
    Public().ReportStarted();
    // A long cue: the step time passes and the highlight stays.
    Wait(Step + 2000);
    QCOMPARE(Shown().x(), 0);
    QCOMPARE(Public().Spoken.size(), 1);
    Public().ReportEnded();
    if (gap > 0) {
        Wait(gap - 1);
        QCOMPARE(Shown().x(), 0);
        Wait(1);
    }
    QCOMPARE(Shown().x(), 1);
    QCOMPARE(Public().SpokenTexts(), QStringList({Row0, Row1}));

    // A short cue does not shorten the step: it still lasts its full time.
    Public().ReportStarted();
    Public().ReportEnded();
    Wait(Step - 1);
    QCOMPARE(Shown().x(), 1);
    Wait(1);
    QCOMPARE(Shown().x(), 2);
    QCOMPARE(Public().SpokenTexts().last(), Row2);
}

void TestScanSpeech::waitIsCappedWhenEndNeverComes_data() {
    QTest::addColumn<QByteArray>("speech");
    QTest::newRow("public voice") << QByteArray("[Sprache]\r\nMarkierung=1\r\nAbwarten=1\r\n");
    QTest::newRow("cue voice") << QByteArray(
        "[Sprache]\r\nMarkierung=1\r\nAbwarten=1\r\nEigeneHinweisstimme=1\r\n");
}

void TestScanSpeech::waitIsCappedWhenEndNeverComes() {
    QFETCH(QByteArray, speech);
    Start(speech);
    FakeSpeechEngine& cue = *engines.last();
    QCOMPARE(cue.SpokenTexts(), QStringList{Row0});
    cue.ReportStarted(); // and never ends
    Wait(Step + ScanSpeech::CueCapMs - 1);
    QCOMPARE(Shown().x(), 0);
    Wait(1);
    QCOMPARE(Shown().x(), 1);
    // The next cue holds its step again, and a press still works while it is held.
    Wait(Step);
    QCOMPARE(Shown().x(), 1);
    Tap();
    QCOMPARE(Scan().CurrentLevel(), ScanEngine::Level::Items);
    QCOMPARE(cue.SpokenTexts().last(), QStringLiteral("ja"));
}

void TestScanSpeech::noWaitWithoutEngine() {
    Start("[Sprache]\r\nMarkierung=1\r\nAbwarten=1\r\n", SpeechEngine::Status::Unavailable);
    Wait(Step);
    QCOMPARE(Shown().x(), 1);
    Wait(Step);
    QCOMPARE(Shown().x(), 2);
    QVERIFY(Public().Spoken.isEmpty());
}

void TestScanSpeech::textSpokenSuspendsScanningAndPresses() {
    Start("[Sprache]\r\nMarkierung=1\r\nAbwarten=1\r\nAnhalten=1\r\n");
    form->Memo1->WriteText(QStringLiteral("Hallo_"));
    Public().ReportStarted();
    FeatureOf<SpeechFeature>(*form).Vorlesen->trigger();
    QCOMPARE(Public().SpokenTexts(), QStringList({Row0, QStringLiteral("Hallo")}));
    const quint64 text = Public().Spoken.last().Utterance;
    QVERIFY(Scan().IsSuspended());

    Public().ReportStarted();
    Wait(ScanSpeech::OutputCapMs); // shorter than the cap for the text, longer than steps
    Tap();
    Tap();
    QCOMPARE(Shown(), QPoint(0, 0));
    QCOMPARE(Scan().CurrentLevel(), ScanEngine::Level::Rows);
    QCOMPARE(ui->Output(), QStringLiteral("Hallo_"));
    QCOMPARE(Public().Spoken.size(), 2); // no cue talks over the text

    // The text ends: the highlight is shown and said again and gets a full step.
    QSignalSpy ended(&Public(), &SpeechEngine::UtteranceEnded);
    Public().ReportEnded();
    QCOMPARE(ended.first().first().value<quint64>(), text);
    QVERIFY(!Scan().IsSuspended());
    QCOMPARE(Public().SpokenTexts().last(), Row0);
    Public().ReportStarted();
    Public().ReportEnded();
    Wait(Step - 1);
    QCOMPARE(Shown().x(), 0);
    Wait(1);
    QCOMPARE(Shown().x(), 1);
    Tap();
    QCOMPARE(Scan().CurrentLevel(), ScanEngine::Level::Items);
}

void TestScanSpeech::sprechenChosenByScanSuspends() {
    Start("[Sprache]\r\nSprechen=1\r\nAnhalten=1\r\n");
    form->Memo1->WriteText(QStringLiteral("Hallo_"));
    // Row 0, its fourth item: "Sprechen".
    Tap();
    Wait(3 * Step);
    QCOMPARE(Shown(), QPoint(0, 3));
    Tap();
    QCOMPARE(ui->Output(), QStringLiteral("Hallo_"));
    QCOMPARE(Public().SpokenTexts(), QStringList{QStringLiteral("Hallo")});
    QVERIFY(Scan().IsSuspended());
    Wait(5 * Step);
    QCOMPARE(Shown(), QPoint(0, 0));
    Public().ReportStarted();
    Public().ReportEnded();
    QVERIFY(!Scan().IsSuspended());
    Wait(Step);
    QCOMPARE(Shown().x(), 1);
}

void TestScanSpeech::suspensionIsCapped() {
    Start("[Sprache]\r\nAnhalten=1\r\n");
    form->Memo1->WriteText(QStringLiteral("Hallo_"));
    FeatureOf<SpeechFeature>(*form).Vorlesen->trigger();
    const QString said = Public().SpokenTexts().last();
    QCOMPARE(said, QStringLiteral("Hallo"));
    Public().ReportStarted(); // and never ends
    const qint64 cap = ScanSpeech::OutputCapMs + ScanSpeech::OutputCapPerCharacterMs * said.size();
    Wait(cap - 1);
    QVERIFY(Scan().IsSuspended());
    Wait(1);
    QVERIFY(!Scan().IsSuspended());
    Wait(Step);
    QCOMPARE(Shown().x(), 1);
}

void TestScanSpeech::suspensionNotChosenScansOn() {
    Start("[Sprache]\r\nSprechen=1\r\n");
    form->Memo1->WriteText(QStringLiteral("Hallo_"));
    FeatureOf<SpeechFeature>(*form).Vorlesen->trigger();
    QCOMPARE(Public().SpokenTexts(), QStringList{QStringLiteral("Hallo")});
    QVERIFY(!Scan().IsSuspended());
    Wait(Step);
    QCOMPARE(Shown().x(), 1);
}

// Without a working engine "Sprechen" does nothing: scanning does not pause for a text that
// nobody will hear, not even for the pause before speaking.
void TestScanSpeech::sprechenWithoutEngineScansOn() {
    Start("[Sprache]\r\nSprechen=1\r\nAnhalten=1\r\nVorlauf=400\r\n",
          SpeechEngine::Status::Unavailable);
    form->Memo1->WriteText(QStringLiteral("Hallo_"));
    Tap();
    Wait(3 * Step);
    QCOMPARE(Shown(), QPoint(0, 3));
    Tap();
    QCOMPARE(ui->Output(), QStringLiteral("Hallo_"));
    QVERIFY(!Scan().IsSuspended());
    QCOMPARE(Shown(), QPoint(0, 0));
    QCOMPARE(Scan().CurrentLevel(), ScanEngine::Level::Rows);
    Wait(Step);
    QCOMPARE(Shown().x(), 1);
    QVERIFY(Public().Spoken.isEmpty());
}

void TestScanSpeech::cueVoiceAndPublicVoice() {
    Start("[Sprache]\r\nAuswahl=1\r\nMarkierung=1\r\nStimme=German\r\nTempo=-2\r\n"
          "Lautstaerke=90\r\nEigeneHinweisstimme=1\r\nHinweisStimme=German+f2\r\n");
    QTRY_COMPARE(engines.size(), 2);
    FakeSpeechEngine& cue = *engines.at(1);
    const SpeechParams publicVoice{QStringLiteral("German"), -2, 90};
    const SpeechParams cueVoice{QStringLiteral("German+f2"), 3, 60};
    QCOMPARE(cue.SpokenTexts(), QStringList{Row0});
    QCOMPARE(cue.Spoken.first().Params, cueVoice);
    Wait(Step);
    Tap();
    Tap(); // "ja"
    QCOMPARE(Public().SpokenTexts(), QStringList{QStringLiteral("ja")});
    QCOMPARE(Public().Spoken.first().Params, publicVoice);
    // The top row's cue once the selection has been said.
    QCOMPARE(cue.SpokenTexts(), QStringList({Row0, Row1, QStringLiteral("ja")}));
    Public().ReportStarted();
    Public().ReportEnded();
    QCOMPARE(cue.SpokenTexts(), QStringList({Row0, Row1, QStringLiteral("ja"), Row0}));
    FeatureOf<SpeechFeature>(*form).Vorlesen->trigger();
    QCOMPARE(Public().SpokenTexts().last(), QStringLiteral("ja"));
    QCOMPARE(Public().Spoken.size(), 2);
    QCOMPARE(cue.Spoken.size(), 4);
    for (const FakeSpeechEngine::Said& said : cue.Spoken)
        QCOMPARE(said.Params, cueVoice);
}

void TestScanSpeech::selectionIsSaidBeforeScanningGoesOn_data() {
    QTest::addColumn<QByteArray>("speech");
    QTest::addColumn<int>("leadIn");
    QTest::addColumn<int>("selectDelay");
    const QByteArray cues = "[Sprache]\r\nAuswahl=1\r\nMarkierung=1\r\n";
    QTest::newRow("one voice") << cues << 0 << 0;
    QTest::newRow("one voice, waiting for cues") << cues + "Abwarten=1\r\nAbstand=0\r\n" << 0 << 0;
    QTest::newRow("cue voice") << cues + "EigeneHinweisstimme=1\r\n" << 0 << 0;
    QTest::newRow("cue voice, pause before speaking")
        << cues + "EigeneHinweisstimme=1\r\nVorlauf=400\r\n"
        << 400 << 0;
    QTest::newRow("delay after selecting") << cues << 0 << 500;
}

// A selection is heard first: no cue talks over it or cuts it off, scanning waits until it has
// been said, and the top row then gets its cue and a full step.
void TestScanSpeech::selectionIsSaidBeforeScanningGoesOn() {
    QFETCH(QByteArray, speech);
    QFETCH(int, leadIn);
    QFETCH(int, selectDelay);
    Start(speech + "[Automatik]\r\nNachlaufzeit=" + QByteArray::number(selectDelay) + "\r\n");
    QTRY_VERIFY(Cue().CurrentStatus() == SpeechEngine::Status::Ready);
    Cue().ReportStarted();
    Cue().ReportEnded();
    Wait(Step);
    Tap();
    Cue().ReportStarted(); // "ja" is being said as the press comes
    Tap();
    QCOMPARE(ui->Output(), QStringLiteral("ja_"));
    const QStringList cuesBefore = Cue().SpokenTexts();
    const int stopsBefore = Public().StopCalls;
    if (leadIn > 0) {
        // The pause before speaking counts as part of the selection.
        Wait(2 * Step);
        QCOMPARE(Cue().SpokenTexts(), cuesBefore);
        QVERIFY(!Public().SpokenTexts().contains(QStringLiteral("ja")));
    }
    QTRY_COMPARE(Public().SpokenTexts().value(Public().Spoken.size() - 1), QStringLiteral("ja"));
    const quint64 selection = Public().Spoken.last().Utterance;
    Public().ReportStarted();

    // Long past every step: nothing moves, nothing else is said.
    Wait(selectDelay + (leadIn > 0 ? 2 : 4) * Step);
    QCOMPARE(Cue().SpokenTexts(), cuesBefore);
    QCOMPARE(Public().Speaking, selection);
    QCOMPARE(Public().StopCalls, stopsBefore);
    QVERIFY(Scan().CurrentLevel() != ScanEngine::Level::Items);
    QCOMPARE(Scan().Row(), selectDelay > 0 ? 1 : 0);

    Public().ReportEnded();
    QCOMPARE(Cue().SpokenTexts().last(), Row0);
    QCOMPARE(Shown().x(), 0);
    Cue().ReportStarted();
    Cue().ReportEnded();
    Wait(Step - 1);
    QCOMPARE(Shown().x(), 0);
    Wait(1);
    QCOMPARE(Shown().x(), 1);
    QCOMPARE(Cue().SpokenTexts().last(), Row1);
}

void TestScanSpeech::selectionWaitIsCapped() {
    Start("[Sprache]\r\nAuswahl=1\r\nMarkierung=1\r\nEigeneHinweisstimme=1\r\n");
    QTRY_VERIFY(Cue().CurrentStatus() == SpeechEngine::Status::Ready);
    Wait(Step);
    Tap();
    Tap();
    QCOMPARE(Public().SpokenTexts(), QStringList{QStringLiteral("ja")});
    Public().ReportStarted(); // and never ends
    const qint64 cap = ScanSpeech::OutputCapMs + ScanSpeech::OutputCapPerCharacterMs * 2;
    Wait(cap - 1);
    QCOMPARE(Cue().SpokenTexts().last(), QStringLiteral("ja"));
    Wait(1);
    QCOMPARE(Cue().SpokenTexts().last(), Row0);
    Wait(Step);
    QCOMPARE(Shown().x(), 1);
}

// Without cues nothing could talk over a selection: scanning goes on at once, as ever.
void TestScanSpeech::selectionWithoutCuesScansOn() {
    Start("[Sprache]\r\nAuswahl=1\r\n");
    Wait(Step);
    Tap();
    Tap();
    QCOMPARE(Public().SpokenTexts(), QStringList{QStringLiteral("ja")});
    Public().ReportStarted();
    QCOMPARE(Shown().x(), 0);
    Wait(Step);
    QCOMPARE(Shown().x(), 1);
}

QTEST_MAIN(TestScanSpeech)
#include "test_scanspeech.moc"
