// Word prediction end to end: one-switch scanning on a real X server, xdotool pressing Space
// through it as a user watching the board would, composing a sentence with the suggested words
// wherever the row offers the word wanted, and letters where it does not.
#include "features/scanmode.h"
#include "features/wordprediction.h"
#include "prediction/basemodel.h"
#include "testsupport/featureaccess.h"
#include "testsupport/modalanswerer.h"
#include "ui/uifixture.h"
#include "xinput/scanpresses.h"

#include <QElapsedTimer>

namespace {
constexpr int ControlRowIndex = 0;
constexpr int PredictionRowIndex = 1;
// The INI text defines one row, yet the letters sit at index 2, because the control row and the
// prediction row stand before them.
constexpr int LetterRowIndex = 2;
const QStringList Sentence = {QStringLiteral("Ich"), QStringLiteral("bin"), QStringLiteral("da")};
// The board row is joined from this list, so an index here is also the item index to choose. Case
// counts: "I" serves "Ich" and "i" serves "bin". Each letter of Sentence must be here, or
// indexOf() yields -1 as the item.
const QStringList Letters = {QStringLiteral("I"), QStringLiteral("c"), QStringLiteral("h"),
                             QStringLiteral("b"), QStringLiteral("i"), QStringLiteral("n"),
                             QStringLiteral("d"), QStringLiteral("a")};
} // namespace

class TestXPrediction : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sentenceFromSuggestions();

private:
    void Choose(int row, int item);
    [[nodiscard]] QStringList Suggested() const;

    std::unique_ptr<UiFixture> m_ui;
    ScanPresses m_presses;
};

void TestXPrediction::initTestCase() {
    QVERIFY2(QGuiApplication::platformName() == QStringLiteral("xcb"),
             "this test needs a real X server (run it under xvfb-run with QT_QPA_PLATFORM=xcb)");
    m_presses.Start();
}

// QtTest calls this after the last test function even if that one returned early on a failure, so
// the presses are finished here and not at the end of the test.
void TestXPrediction::cleanupTestCase() {
    m_ui.reset();
    m_presses.Finish();
}

// Keeps the order of the row, so a position in the result can be passed to Choose() as the item.
QStringList TestXPrediction::Suggested() const {
    QStringList texts;
    for (const ItemBox* item : m_ui->Board().Rows.at(PredictionRowIndex)->Items)
        texts << item->text();
    return texts;
}

void TestXPrediction::Choose(int row, int item) {
    m_presses.Choose(m_ui->Form1().Scanning().Engine(), row, item,
                     [this] { return QStringLiteral("output so far: ") + m_ui->Output(); });
}

void TestXPrediction::sentenceFromSuggestions() {
    m_ui = std::make_unique<UiFixture>();
    m_ui->WriteIni("[System]\r\nSchrift=60\r\n[Tafel]\r\nAnzahl=1\r\nZeile1_Text=" +
                   Letters.join(QLatin1Char(';')).toLatin1() +
                   "\r\nZeile1_Farbe=3\r\nZeile1_TB=0\r\n[Automatik]\r\nSchrittzeit=300\r\n"
                   "[Vorhersage]\r\nEin=1\r\nAnzahl=5\r\nZeile=1\r\n");
    // The built-in base data offers the words; a build that holds none yet learned them from
    // a file of learned words instead.
    const bool baseHasWords = BaseModel::LoadBuiltIn()->WordCount() > 0;
    if (!baseHasWords) {
        QFile words(m_ui->dir.filePath(QStringLiteral("Zeigwort-Woerter.txt")));
        QVERIFY(words.open(QIODevice::WriteOnly));
        // These entries cover just the words of Sentence and its two neighbouring pairs; a changed
        // sentence needs them changed too.
        words.write("# Zeigwort-Gelernt 1\nW\tIch\t20\t3\nW\tbin\t15\t2\nW\tda\t10\t1\n"
                    "P\tIch\tbin\t10\t2\nP\tbin\tda\t8\t1\n");
    }
    QElapsedTimer loading;
    loading.start();
    TForm1& form = m_ui->Create();
    QVERIFY(m_ui->startMessages.isEmpty());
    m_ui->Show();
    form.raise();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // The row is scanned as it stands once the base data is in.
    QTRY_VERIFY_WITH_TIMEOUT(FeatureOf<PredictionFeature>(form).Prediction().BaseLoaded(), 20000);
    qInfo("base data in place %lld ms after the start", loading.elapsed());
    // Choose() addresses rows by fixed index, so a prediction row standing elsewhere would send
    // the later choices to the wrong row.
    QCOMPARE(FeatureOf<PredictionFeature>(form).BoardRow(), PredictionRowIndex);
    ModalAnswerer answerer;
    form.Automatik1->trigger();
    QVERIFY(form.Scanning().IsRunning());

    QString expected;
    int fromRow = 0;
    int lettersTyped = 0;
    for (const QString& word : Sentence) {
        const QString before = expected;
        // Each pass makes one choice and looks at the row afresh. If "Ich" is not offered, "I" is
        // chosen (typed 0); if the row then offers "Ich", the suggestion completes it. A word
        // never offered takes its three letters and then the control row's first item, four
        // choices at most.
        for (int typed = 0;; ++typed) {
            const qsizetype offered = Suggested().indexOf(word);
            if (offered >= 0) {
                Choose(PredictionRowIndex, int(offered));
                // Built from before, not from the letters typed so far: a suggestion taken after
                // "I" must give "Ich", not "IIch".
                expected = before + word + PendingBlank;
                ++fromRow;
            } else if (typed < word.size()) {
                Choose(LetterRowIndex, int(Letters.indexOf(word.mid(typed, 1))));
                expected = before + word.left(typed + 1);
                ++lettersTyped;
            } else {
                Choose(ControlRowIndex, 0);
                expected = before + word + PendingBlank;
            }
            // A failed check inside a helper returns only from that helper, so the test has to
            // stop itself here.
            if (QTest::currentTestFailed())
                return;
            // Waits for the choice to reach the output before the suggestions are read again.
            QTRY_COMPARE(m_ui->Output(), NormalizedOutput(expected));
            if (expected.endsWith(PendingBlank))
                break;
        }
        expected = NormalizedOutput(expected);
    }
    // A literal, so that the result does not rest only on the expected text assembled in the loop.
    QCOMPARE(m_ui->Output(), QStringLiteral("Ich bin da_"));
    qInfo("%s base data: %d words from the row, %d letters", baseHasWords ? "built-in" : "no",
          fromRow, lettersTyped);
    // Spelling all eight letters would give the same sentence, so the output alone does not prove
    // that a suggestion was used.
    QVERIFY2(fromRow >= 1, "no word was taken from the suggestions");
    QVERIFY(answerer.seen.isEmpty());
    QVERIFY(form.Scanning().IsRunning());
}

QTEST_MAIN(TestXPrediction)
#include "test_xprediction.moc"
