// Saved sentences and sending end to end: in one-switch scanning on a real X server, xdotool
// pressing Space as a user watching the board would. A text is composed and stored with
// "Merken"; after the program ends and starts again in the same directory, the sentence is on
// the board and one selection writes it whole. Under a window manager, "Senden" types the text
// into the window of another program that was active before, and the board goes on. While the
// sending waits for a key held down, the window stays alive, scanning waits, and a second
// "Senden" does nothing.
#include "features/scanmode.h"
#include "platform/desktop/textsender.h"
#include "testsupport/featureaccess.h"
#include "testsupport/modalanswerer.h"
#include "testsupport/openboxprocess.h"
#include "testsupport/paintspy.h"
#include "testsupport/typetargetprocess.h"
#include "ui/uifixture.h"
#include "xinput/scanpresses.h"

#include <QTimer>

namespace {
constexpr int ControlRowIndex = 0;
constexpr int SentenceRowIndex = 1;
constexpr int LetterRowIndex = 2;
// "Merken" stands first among the extra items, after the three every control row has.
constexpr int RememberItem = 3;
// The only extra item when "Senden" alone is chosen.
constexpr int SendItem = 3;
const QString SentencesFileName = QStringLiteral("Zeigwort-Saetze.txt");
} // namespace

class TestXSentences : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void rememberedSentenceSurvivesRestart();
    void rememberKeepsEveryLineOfALargeFile();
    // Last: they start the window manager.
    void sendTypesIntoTheWindowBefore();
    void sendWaitingForAKeyHoldsOnlyScanning();

private:
    // Shows the windows, checks the board and starts one-switch scanning.
    TForm1& StartScanning();
    void Choose(int row, int item);
    [[nodiscard]] QString SentenceBox(int item);
    [[nodiscard]] QByteArray SentencesFile() const;

    std::unique_ptr<UiFixture> m_ui;
    ScanPresses m_presses;
};

void TestXSentences::initTestCase() {
    QVERIFY2(QGuiApplication::platformName() == QStringLiteral("xcb"),
             "this test needs a real X server (run it under xvfb-run with QT_QPA_PLATFORM=xcb)");
    m_presses.Start();
}

void TestXSentences::cleanupTestCase() {
    m_ui.reset();
    m_presses.Finish();
}

TForm1& TestXSentences::StartScanning() {
    TForm1& form = m_ui->Create();
    [&] { QVERIFY(m_ui->startMessages.isEmpty()); }();
    m_ui->Show();
    form.raise();
    form.activateWindow();
    [&] {
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(FeatureOf<SentenceFeature>(form).BoardRow(), SentenceRowIndex);
    }();
    form.Automatik1->trigger();
    [&] { QVERIFY(form.Scanning().IsRunning()); }();
    return form;
}

void TestXSentences::Choose(int row, int item) {
    m_presses.Choose(m_ui->Form1().Scanning().Engine(), row, item,
                     [this] { return QStringLiteral("output so far: ") + m_ui->Output(); });
}

QString TestXSentences::SentenceBox(int item) {
    return m_ui->Board().Rows.at(SentenceRowIndex)->Items.at(item)->text();
}

QByteArray TestXSentences::SentencesFile() const {
    QFile file(m_ui->dir.filePath(SentencesFileName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestXSentences::rememberedSentenceSurvivesRestart() {
    m_ui = std::make_unique<UiFixture>();
    // The settings file as the program writes it: Windows-1252, so "Sätze" is one byte longer.
    m_ui->WriteIni("[System]\r\nSchrift=40\r\n[Tafel]\r\nAnzahl=1\r\nZeile1_Text=J;A;B\r\n"
                   "Zeile1_Farbe=3\r\nZeile1_TB=0\r\n[Automatik]\r\nSchrittzeit=300\r\n"
                   "[S\xe4tze]\r\nEin=1\r\nAnzahl=3\r\nZeile=1\r\nMerken=1\r\n");
    ModalAnswerer answerer;

    // First run: "JA" composed letter by letter, then "Merken".
    TForm1* form = &StartScanning();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_ui->Board().Rows.at(ControlRowIndex)->Items.at(RememberItem)->text(),
             QStringLiteral("Merken"));
    QCOMPARE(SentenceBox(0), QString());
    Choose(LetterRowIndex, 0);
    Choose(LetterRowIndex, 1);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(m_ui->Output(), QStringLiteral("JA"));
    Choose(ControlRowIndex, RememberItem);
    if (QTest::currentTestFailed())
        return;
    // Stored without a question, the text left as it was, and on the board at once.
    QTRY_COMPARE(SentenceBox(0), QStringLiteral("JA"));
    QCOMPARE(m_ui->Output(), QStringLiteral("JA"));
    QVERIFY(form->Scanning().IsRunning());
    QVERIFY(answerer.seen.isEmpty());

    // The program ends as a user ends it; the sentence is in its file.
    m_ui->windows->CloseProgram();
    QTRY_VERIFY(!form->isVisible());
    m_ui->windows.reset();
    QCOMPARE(SentencesFile(), QByteArray("JA\n"));

    // Second run in the same directory: one selection of the sentence writes it whole.
    form = &StartScanning();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(SentenceBox(0), QStringLiteral("JA"));
    QCOMPARE(m_ui->Output(), QString());
    Choose(LetterRowIndex, 2);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(m_ui->Output(), QStringLiteral("B"));
    Choose(SentenceRowIndex, 0);
    if (QTest::currentTestFailed())
        return;
    // A sentence is words of its own: a blank before it, the pending blank after it.
    QTRY_COMPARE(m_ui->Output(), QStringLiteral("B JA_"));
    QVERIFY(form->Scanning().IsRunning());
    QVERIFY(answerer.seen.isEmpty());
}

// A carer's list far longer than any limit the program might have, in Windows-1252 with CR LF
// as an editor on Windows saves it: "Merken" and the end of the program keep every line, in
// its order, with the new sentence first.
void TestXSentences::rememberKeepsEveryLineOfALargeFile() {
    m_ui = std::make_unique<UiFixture>();
    m_ui->WriteIni("[System]\r\nSchrift=40\r\n[Tafel]\r\nAnzahl=1\r\nZeile1_Text=J;A;B\r\n"
                   "Zeile1_Farbe=3\r\nZeile1_TB=0\r\n[Automatik]\r\nSchrittzeit=300\r\n"
                   "[S\xe4tze]\r\nEin=1\r\nAnzahl=3\r\nZeile=1\r\nMerken=1\r\n");
    constexpr int lines = 12000;
    QByteArray carers;
    QByteArray expected;
    for (int number = 1; number <= lines; ++number) {
        carers += "Satz Nummer " + QByteArray::number(number) + " f\xfcr dich\r\n";
        expected += "Satz Nummer " + QByteArray::number(number) + " f\xc3\xbcr dich\n";
    }
    {
        QFile file(m_ui->dir.filePath(SentencesFileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(carers);
    }
    ModalAnswerer answerer;
    TForm1* form = &StartScanning();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(SentenceBox(0), QStringLiteral("Satz Nummer 1 für dich"));
    Choose(LetterRowIndex, 0);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(m_ui->Output(), QStringLiteral("J"));
    Choose(ControlRowIndex, RememberItem);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(SentenceBox(0), QStringLiteral("J"));
    m_ui->windows->CloseProgram();
    QTRY_VERIFY(!form->isVisible());
    m_ui->windows.reset();
    QCOMPARE(SentencesFile().size(), QByteArray("J\n" + expected).size());
    QVERIFY(SentencesFile() == "J\n" + expected);
    QVERIFY(answerer.seen.isEmpty());
}

void TestXSentences::sendTypesIntoTheWindowBefore() {
    OpenboxProcess windowManager;
    windowManager.Start();
    TypeTargetProcess target;
    QVERIFY(target.Start());
    QTRY_VERIFY_WITH_TIMEOUT(target.active, 10000);

    // The program starts after the other window, as a user starts it, and is made active by
    // the window manager.
    m_ui = std::make_unique<UiFixture>();
    m_ui->WriteIni("[System]\r\nSchrift=40\r\n[Tafel]\r\nAnzahl=1\r\nZeile1_Text=J;A;\xc4\r\n"
                   "Zeile1_Farbe=3\r\nZeile1_TB=0\r\n[Automatik]\r\nSchrittzeit=300\r\n"
                   "[S\xe4tze]\r\nSenden=1\r\n");
    ModalAnswerer answerer;
    TForm1& form = m_ui->Create();
    QVERIFY(m_ui->startMessages.isEmpty());
    m_ui->Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTRY_VERIFY(!target.active);
    QCOMPARE(m_ui->Board().Rows.at(ControlRowIndex)->Items.at(SendItem)->text(),
             QStringLiteral("Senden"));
    form.Automatik1->trigger();
    QVERIFY(form.Scanning().IsRunning());

    // "JÄ", then "Senden"; the letter row follows the control row here.
    constexpr int letters = 1;
    Choose(letters, 0);
    Choose(letters, 2);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(m_ui->Output(), QStringLiteral("J\u00C4"));
    Choose(ControlRowIndex, SendItem);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE_WITH_TIMEOUT(target.text, QStringLiteral("J\u00C4"), 10000);
    // Back to the board, the text as it was, and scanning goes on: the next letter is ours.
    QTRY_VERIFY(form.isActiveWindow());
    QCOMPARE(m_ui->Output(), QStringLiteral("J\u00C4"));
    QVERIFY(form.Scanning().IsRunning());
    Choose(letters, 1);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(m_ui->Output(), QStringLiteral("J\u00C4A"));
    QCOMPARE(target.text, QStringLiteral("J\u00C4"));
    QVERIFY(answerer.seen.isEmpty());
    m_ui.reset();
}

void TestXSentences::sendWaitingForAKeyHoldsOnlyScanning() {
    OpenboxProcess windowManager;
    windowManager.Start();
    TypeTargetProcess target;
    QVERIFY(target.Start());
    QTRY_VERIFY_WITH_TIMEOUT(target.active, 10000);

    m_ui = std::make_unique<UiFixture>();
    m_ui->WriteIni("[System]\r\nSchrift=40\r\n[Tafel]\r\nAnzahl=1\r\nZeile1_Text=J;A;B\r\n"
                   "Zeile1_Farbe=3\r\nZeile1_TB=0\r\n[Automatik]\r\nSchrittzeit=300\r\n"
                   "[S\xe4tze]\r\nSenden=1\r\nMen\xfc=1\r\n");
    ModalAnswerer answerer;
    TForm1& form = m_ui->Create();
    QVERIFY(m_ui->startMessages.isEmpty());
    m_ui->Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTRY_VERIFY(!target.active);
    form.Automatik1->trigger();
    QVERIFY(form.Scanning().IsRunning());
    const ScanEngine& engine = form.Scanning().Engine();
    constexpr int letters = 1;
    Choose(letters, 0);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(m_ui->Output(), QStringLiteral("J"));

    // A hand rests on Shift while the switch chooses "Senden": the sending waits for it.
    m_presses.Hold("Shift_L", true);
    QTRY_VERIFY(QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
    Choose(ControlRowIndex, SendItem);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(FeatureOf<SentenceFeature>(form).Sender().Busy());
    QVERIFY(engine.IsSuspended());
    const ScanEngine::Level level = engine.CurrentLevel();
    const int row = engine.Row();

    // Meanwhile timers run and the window is painted, the highlight stays where it was over
    // several steps, and neither a press nor the menu's "Senden" does anything.
    int ticks = 0;
    bool moved = false;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (!FeatureOf<SentenceFeature>(form).Sender().Busy())
            return;
        ++ticks;
        moved = moved || engine.CurrentLevel() != level || engine.Row() != row;
        form.update();
    });
    const PaintSpy painted(form,
                           [&form] { return FeatureOf<SentenceFeature>(form).Sender().Busy(); });
    ticker.start(20);
    QTRY_VERIFY(ticks >= 50 && painted.paints >= 2);
    m_presses.Tap("space");
    FeatureOf<SentenceFeature>(form).Senden1->trigger();
    QTest::qWait(300);
    QVERIFY(FeatureOf<SentenceFeature>(form).Sender().Busy());
    QVERIFY(!moved);
    QCOMPARE(engine.CurrentLevel(), level);
    QCOMPARE(m_ui->Output(), QStringLiteral("J"));
    QCOMPARE(target.text, QString());

    // Let go, the text goes once, our window is active again and scanning goes on.
    m_presses.Hold("Shift_L", false);
    QTRY_COMPARE_WITH_TIMEOUT(target.text, QStringLiteral("J"), 10000);
    QTRY_VERIFY(!FeatureOf<SentenceFeature>(form).Sender().Busy());
    QTRY_VERIFY(form.isActiveWindow());
    QVERIFY(!engine.IsSuspended());
    Choose(letters, 1);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(m_ui->Output(), QStringLiteral("JA"));
    QCOMPARE(target.text, QStringLiteral("J"));
    QVERIFY(answerer.seen.isEmpty());
    m_ui.reset();
}

QTEST_MAIN(TestXSentences)
#include "test_xsentences.moc"
