// The row of suggested words on the main window's board: where it stands, what selecting a
// word does, when its texts change, the settings put into force, and the messages about the
// file of learned words.
#include "../scan/fakescanclock.h"
#include "features/speechfeedback.h"
#include "features/wordprediction.h"
#include "platform/speech/speechengine_fake.h"
#include "settings/predictionsettings.h"
#include "testsupport/basedatawait.h"
#include "testsupport/featureaccess.h"
#include "testsupport/modalanswerer.h"
#include "ui/features/prediction/letterrowfeature.h"
#include "ui/uifixture.h"
#include "ui/widgets/messageboxes.h"
#include "ui/widgets/problemnotice.h"

#include <QGroupBox>

using namespace std::chrono_literals;

namespace {
const QString WordsFile = QStringLiteral("Zeigwort-Woerter.txt");
// Made-up words that no base data holds, so that what is offered for them is known.
const QByteArray LearnedWords = "# Zeigwort-Gelernt 1\n"
                                "W\tZwoggelbrot\t9\t3\n"
                                "W\tQuirlapfel\t7\t2\n"
                                "W\tZwoggelsuppe\t4\t1\n";
const QString LetterRow = QStringLiteral("Z;w;o;g;A;Q");
constexpr WinColor Active = clLime; // the highlight of the default palette
// The board as the carer saved it: letters, then words with the space flag.
const QByteArray BoardIni = "[System]\r\nSchrift=80\r\n[Tafel]\r\nAnzahl=2\r\n"
                            "Zeile1_Text=Z;w;o;g;A;Q\r\nZeile1_Farbe=3\r\nZeile1_TB=0\r\n"
                            "Zeile2_Text=Ich;bin;du\r\nZeile2_Farbe=2\r\nZeile2_TB=1\r\n";

QByteArray PredictionIni(int count, int row, bool enabled = true) {
    return QStringLiteral("[Vorhersage]\r\nEin=%1\r\nAnzahl=%2\r\nZeile=%3\r\n")
        .arg(enabled ? 1 : 0)
        .arg(count)
        .arg(row)
        .toLatin1();
}

QStringList ItemTexts(const TCharZeile& row) {
    QStringList texts;
    for (const ItemBox* item : row.Items)
        texts << item->text();
    return texts;
}

// The windows on a board of letters and words, with learned words beside the settings file
// and a fake voice that records what it says.
class PredictionUi : public UiFixture {
public:
    explicit PredictionUi(const QByteArray& ini, const QByteArray& words = LearnedWords) {
        WriteIni(BoardIni + ini + "[Sprache]\r\nAuswahl=1\r\n");
        if (!words.isNull())
            WriteFile(WordsFile, words);
        Create();
        FeatureOf<SpeechFeature>(Form1()).Speech().SetEngineFactory([this] {
            auto engine = std::make_unique<FakeSpeechEngine>();
            fake = engine.get();
            return engine;
        });
    }

    void WriteFile(const QString& name, const QByteArray& content) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Shown, with the base data in place: from then on the suggestions change only with the
    // text.
    void ShowLoaded() {
        Show();
        QTRY_VERIFY_WITH_TIMEOUT(FeatureOf<PredictionFeature>(Form1()).Prediction().BaseLoaded(),
                                 BaseDataWait);
        QTRY_VERIFY(fake);
    }

    [[nodiscard]] TCharZeile& PredictionZeile() {
        return *Board().Rows.at(FeatureOf<PredictionFeature>(Form1()).BoardRow());
    }
    [[nodiscard]] QStringList Suggested() { return ItemTexts(PredictionZeile()); }

    void Select(int row, int item) {
        Highlight(row, item);
        Form1().SelectCurrent();
    }
    // Selects the letters from the letter row, one after the other.
    void Type(const QString& letters) {
        const int row = FeatureOf<PredictionFeature>(Form1()).BoardRow() == 1 ? 2 : 1;
        for (const QChar letter : letters)
            Select(row, Board().Rows[row]->Outputs.indexOf(QString(letter)));
    }
    void SelectSuggestion(const QString& word) {
        const int item = int(Suggested().indexOf(word));
        QVERIFY2(item >= 0, qPrintable(Suggested().join(QLatin1Char('|'))));
        Select(FeatureOf<PredictionFeature>(Form1()).BoardRow(), item);
    }

    FakeSpeechEngine* fake = nullptr;
};
} // namespace

class TestPredictionRow : public QObject {
    Q_OBJECT

private slots:
    void offChangesNothing_data();
    void offChangesNothing();
    void rowPlace_data();
    void rowPlace();
    void emptyRowAfterItRepeatsTheBoardRow();
    void suggestionWritesWordAndBlank();
    void emptySuggestionSelectsNothing();
    void rowChangesAfterSelectNotWhileMoving();
    void deleteTextRefreshesRow();
    void baseDataRefreshesRowOnlyOutsideIt();
    void settingsPutIntoForceKeepText();
    void corruptFileReportedBeforeWindow();
    void messagesWaitWhileScanning();
    void scanningSelectsFromTheRow();
    void learnedWordsSavedAtClose();
    void letterRowUnderThePredictionRow();
};

void TestPredictionRow::offChangesNothing_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::newRow("no section") << QByteArray();
    QTest::newRow("off") << PredictionIni(5, 1, false);
}

// Not even the file of learned words is read: a corrupt one stays where it is, unreported.
void TestPredictionRow::offChangesNothing() {
    QFETCH(QByteArray, ini);
    PredictionUi ui(ini, "kaputt");
    QVERIFY(ui.startMessages.isEmpty());
    TForm1& form = ui.Form1();
    ui.Show();
    QCOMPARE(FeatureOf<PredictionFeature>(form).BoardRow(), -1);
    QCOMPARE(ui.Board().Count, 3);
    QCOMPARE(ui.Board().Rows[1]->Outputs, LetterRow.split(QLatin1Char(';')));
    QCOMPARE(form.GBChar->height(), 80 * 3 / 2 + 30);
    ui.Type(QStringLiteral("Zwog"));
    ui.Select(2, 1);
    QCOMPARE(ui.Output(), QStringLiteral("Zwogbin_"));
    ui.Type(QStringLiteral("A"));
    form.DeleteText->trigger();
    QTest::qWait(50);
    QVERIFY(!FeatureOf<PredictionFeature>(form).Prediction().BaseLoaded());
    form.close();
    const QStringList files = QDir(ui.dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    QCOMPARE(files,
             QStringList({QStringLiteral("Zeigwort-Woerter.txt"), QStringLiteral("Zeigwort.ini")}));
    QFile words(ui.dir.filePath(WordsFile));
    QVERIFY(words.open(QIODevice::ReadOnly));
    QCOMPARE(words.readAll(), QByteArray("kaputt"));
}

void TestPredictionRow::rowPlace_data() {
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("rowsInUse");
    QTest::addColumn<int>("index");
    QTest::newRow("under the control row") << 1 << 3 << 1;
    QTest::newRow("under the first row") << 2 << 3 << 2;
    QTest::newRow("under the last row") << 4 << 3 << 4;
    QTest::newRow("beyond the rows in use") << 9 << 3 << 4;
    QTest::newRow("last place, every slot in use") << 14 << 13 << 14;
    QTest::newRow("no rows of the board") << 5 << 0 << 1;
}

void TestPredictionRow::rowPlace() {
    QFETCH(int, place);
    QFETCH(int, rowsInUse);
    QFETCH(int, index);
    PredictionUi ui(PredictionIni(3, place));
    BoardDefinition definition;
    for (int slot = 1; slot <= rowsInUse; ++slot)
        definition.Slot(slot) = {QStringLiteral("r%1;s%1").arg(slot), QStringLiteral("2"), false};
    definition.RowCount = rowsInUse;
    ui.windows->SetupForm->SetDefinition(definition);
    ui.ShowLoaded();
    TForm1& form = ui.Form1();
    TCharArray& board = ui.Board();
    QCOMPARE(FeatureOf<PredictionFeature>(form).BoardRow(), index);
    QCOMPARE(board.Count, rowsInUse + 2);
    // Every row on one line but the suggestions, which wrap rather than reach out of the window.
    const TCharZeile& prediction = *board.Rows[index];
    QCOMPARE(form.GBChar->height(), 80 * (board.Count - 1 + prediction.LineCount()) / 2 + 30);
    for (const ItemBox* item : prediction.Items)
        QVERIFY(item->geometry().right() < form.GBChar->width());
    QCOMPARE(prediction.Count, 3);
    for (const ItemBox* item : prediction.Items)
        QCOMPARE(item->Tag, PredictionFeature::RowColor);
    QVERIFY(PredictionFeature::RowColor != TForm1::ControlRowColor);
    QCOMPARE(board.Rows[0]->Items[1]->text(), QStringLiteral("Lösche Buchstabe"));
    // The board's own rows keep their order around it.
    for (int slot = 1; slot <= rowsInUse; ++slot) {
        const int row = slot < index ? slot : slot + 1;
        QCOMPARE(board.Rows[row]->Outputs.first(), QStringLiteral("r%1").arg(slot));
    }
    // Every row is reached and selects as it shows.
    if (rowsInUse > 0) {
        const int last = rowsInUse < index ? rowsInUse : rowsInUse + 1;
        ui.Select(last, 1);
        QCOMPARE(ui.Output(), QStringLiteral("s%1").arg(rowsInUse));
        QCOMPARE(ui.fake->SpokenTexts().last(), QStringLiteral("s%1").arg(rowsInUse));
    }
    ui.Select(0, 0);
    QCOMPARE(ui.fake->SpokenTexts().last(), QStringLiteral("Leerzeichen"));
}

// A row without items repeats the board's row above it, never the suggested words.
void TestPredictionRow::emptyRowAfterItRepeatsTheBoardRow() {
    PredictionUi ui(PredictionIni(4, 2));
    ui.SetSlot(2, QString(), QStringLiteral("5"), false);
    ui.ShowLoaded();
    TCharArray& board = ui.Board();
    QCOMPARE(FeatureOf<PredictionFeature>(ui.Form1()).BoardRow(), 2);
    QCOMPARE(board.Count, 4);
    QCOMPARE(board.Rows[3]->Outputs, LetterRow.split(QLatin1Char(';')));
    QCOMPARE(board.Rows[3]->Items[0]->Tag, BoardDefinition::DefaultEntry(5));
}

void TestPredictionRow::suggestionWritesWordAndBlank() {
    PredictionUi ui(PredictionIni(5, 1));
    ui.ShowLoaded();
    ui.Type(QStringLiteral("Zw"));
    QCOMPARE(ui.Output(), QStringLiteral("Zw"));
    ui.SelectSuggestion(QStringLiteral("Zwoggelbrot"));
    QCOMPARE(ui.Output(), QStringLiteral("Zwoggelbrot_"));
    // Said as any selected item.
    QCOMPARE(ui.fake->SpokenTexts().last(), QStringLiteral("Zwoggelbrot"));
    // The next word from the row, after the pending blank.
    ui.Type(QStringLiteral("Q"));
    ui.SelectSuggestion(QStringLiteral("Quirlapfel"));
    QCOMPARE(ui.Output(), QStringLiteral("Zwoggelbrot Quirlapfel_"));
    // "Lösche Wort" takes the chosen word away whole.
    ui.Select(0, 2);
    QCOMPARE(ui.Output(), QStringLiteral("Zwoggelbrot"));
    ui.Select(0, 2);
    QCOMPARE(ui.Output(), QString());
}

void TestPredictionRow::emptySuggestionSelectsNothing() {
    PredictionUi ui(PredictionIni(8, 1));
    ui.ShowLoaded();
    ui.Type(QStringLiteral("Zwogg"));
    const QStringList suggested = ui.Suggested();
    QCOMPARE(suggested.size(), 8);
    QVERIFY(suggested.contains(QStringLiteral("Zwoggelbrot")));
    QCOMPARE(suggested.last(), QString());
    const qsizetype spoken = ui.fake->SpokenTexts().size();
    ui.Select(1, 7);
    QCOMPARE(ui.Output(), QStringLiteral("Zwogg"));
    QCOMPARE(ui.fake->SpokenTexts().size(), spoken);
    QCOMPARE(ui.Suggested(), suggested);
}

void TestPredictionRow::rowChangesAfterSelectNotWhileMoving() {
    PredictionUi ui(PredictionIni(5, 1));
    ui.ShowLoaded();
    TCharArray& board = ui.Board();
    TCharZeile& prediction = ui.PredictionZeile();
    const QStringList atStart = ui.Suggested();
    QCOMPARE(atStart, FeatureOf<PredictionFeature>(ui.Form1()).Prediction().Suggestions(QString()));
    const ItemBox* first = prediction.Items[0];
    // Around the whole board and along the row: nothing changes.
    for (int step = 0; step < 2 * board.Count; ++step) {
        board.NextRow();
        board.CurrentZeile().NextItem();
        QCOMPARE(ui.Suggested(), atStart);
    }
    ui.Highlight(1, 2);
    prediction.PrevItem();
    QCOMPARE(ui.Suggested(), atStart);

    ui.Type(QStringLiteral("Zwogg"));
    const QStringList begun = ui.Suggested();
    QVERIFY(begun != atStart);
    QCOMPARE(
        begun,
        FeatureOf<PredictionFeature>(ui.Form1()).Prediction().Suggestions(QStringLiteral("Zwogg")));
    QVERIFY(begun.contains(QStringLiteral("Zwoggelsuppe")));
    QVERIFY(!begun.contains(QStringLiteral("Quirlapfel")));
    // The same boxes in the same order, their widths fitted to the new words.
    QCOMPARE(prediction.Count, 5);
    QCOMPARE(prediction.Items[0], first);
    // Side by side, on a further line where the next would reach out of the board's box.
    int x = 20;
    int y = prediction.Items[0]->y();
    for (const ItemBox* item : prediction.Items) {
        QCOMPARE(item->width(), int(item->text().size() + 1) * 12);
        if (item->y() != y) {
            QCOMPARE(item->y(), y + 40);
            QVERIFY(x + item->width() > ui.Form1().GBChar->width() - 20);
            y = item->y();
            x = 20;
        }
        QCOMPARE(item->x(), x);
        QVERIFY(item->geometry().right() < ui.Form1().GBChar->width() - 20);
        x += item->width() + 10;
    }
}

void TestPredictionRow::deleteTextRefreshesRow() {
    PredictionUi ui(PredictionIni(5, 1));
    ui.ShowLoaded();
    const QStringList atStart = ui.Suggested();
    ui.Type(QStringLiteral("Zwogg"));
    QVERIFY(ui.Suggested() != atStart);
    ui.Form1().DeleteText->trigger();
    QCOMPARE(ui.Output(), QString());
    QCOMPARE(ui.Suggested(), atStart);
}

// The base data arriving late changes the row, but not while the user is in it.
void TestPredictionRow::baseDataRefreshesRowOnlyOutsideIt() {
    PredictionUi ui(PredictionIni(3, 1));
    ui.ShowLoaded();
    TForm1& form = ui.Form1();
    const QStringList fresh = ui.Suggested();
    const QStringList stale = {QStringLiteral("alt"), QStringLiteral("älter"), QString()};
    ui.Board().ReplaceTexts(1, stale, form.BoardSize);
    ui.Highlight(1, 1);
    emit FeatureOf<PredictionFeature>(form).Prediction().BaseDataLoaded();
    QCOMPARE(ui.Suggested(), stale);
    ui.Highlight(2, 0);
    emit FeatureOf<PredictionFeature>(form).Prediction().BaseDataLoaded();
    QCOMPARE(ui.Suggested(), fresh);
}

void TestPredictionRow::settingsPutIntoForceKeepText() {
    PredictionUi ui(QByteArray{});
    ui.Show();
    TForm1& form = ui.Form1();
    QCOMPARE(FeatureOf<PredictionFeature>(form).BoardRow(), -1);
    ui.Type(QStringLiteral("Zwogg"));

    PredictionSettings settings;
    settings.Enabled = true;
    settings.Count = 4;
    settings.Row = 2;
    FeatureOf<PredictionFeature>(form).ApplySettings(settings);
    LetBoardFollow();
    QCOMPARE(FeatureOf<PredictionFeature>(form).Prediction().Settings(), settings);
    QCOMPARE(ui.Output(), QStringLiteral("Zwogg"));
    QCOMPARE(FeatureOf<PredictionFeature>(form).BoardRow(), 2);
    QCOMPARE(ui.Board().Count, 4);
    QCOMPARE(ui.PredictionZeile().Count, 4);
    QVERIFY(ui.Suggested().contains(QStringLiteral("Zwoggelbrot")));
    QCOMPARE(form.GBChar->height(), 80 * 4 / 2 + 30);

    settings.Count = 2;
    settings.Row = 1;
    FeatureOf<PredictionFeature>(form).ApplySettings(settings);
    LetBoardFollow();
    QCOMPARE(FeatureOf<PredictionFeature>(form).BoardRow(), 1);
    QCOMPARE(ui.PredictionZeile().Count, 2);
    QCOMPARE(ui.Output(), QStringLiteral("Zwogg"));

    settings.Enabled = false;
    FeatureOf<PredictionFeature>(form).ApplySettings(settings);
    LetBoardFollow();
    QCOMPARE(FeatureOf<PredictionFeature>(form).BoardRow(), -1);
    QCOMPARE(ui.Board().Count, 3);
    QCOMPARE(ui.Output(), QStringLiteral("Zwogg"));
    QVERIFY(!FeatureOf<PredictionFeature>(form).Prediction().BaseLoaded());
    QCOMPARE(form.GBChar->height(), 80 * 3 / 2 + 30);
}

// Read at start, like the board's own settings: the message comes before the main window.
void TestPredictionRow::corruptFileReportedBeforeWindow() {
    PredictionUi ui(PredictionIni(5, 1), "kaputt");
    QCOMPARE(ui.startMessages.size(), 1);
    QCOMPARE(ui.Form1().BoardSize, 80);
    const ModalAnswerer::Seen& seen = ui.startMessages[0];
    QCOMPARE(seen.title, ProgramTitle());
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QVERIFY(seen.text.startsWith(QStringLiteral("Die Datei „Zeigwort-Woerter.txt“ mit den "
                                                "gelernten Wörtern war beschädigt.")));
    QVERIFY(!QFile::exists(ui.dir.filePath(WordsFile)));
    ui.ShowLoaded();
    QCOMPARE(FeatureOf<PredictionFeature>(ui.Form1()).BoardRow(), 1);
}

// One switch cannot close a message box: while scanning is chosen, a message stands in the
// window at once, without a box, until a carer dismisses it; in the other modes it is a box.
void TestPredictionRow::messagesWaitWhileScanning() {
    PredictionUi ui(PredictionIni(5, 1));
    ui.ShowLoaded();
    TForm1& form = ui.Form1();
    auto* notice = form.findChild<ProblemNotice*>(QStringLiteral("ProblemNotice"));
    QVERIFY(notice);
    ModalAnswerer answerer;
    form.Automatik1->trigger();
    const QString problem =
        QStringLiteral("In „Zeigwort-Woerter.txt“ kann nicht geschrieben werden.");
    emit FeatureOf<PredictionFeature>(form).Prediction().Problem(problem);
    QTest::qWait(300);
    QVERIFY(answerer.seen.isEmpty());
    QVERIFY(form.Scanning().IsRunning());
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->Messages(), QStringList{problem});
    // Said again, it is not repeated; another one follows it.
    emit FeatureOf<PredictionFeature>(form).Prediction().Problem(problem);
    emit FeatureOf<PredictionFeature>(form).Prediction().Problem(QStringLiteral("Zweite."));
    QCOMPARE(notice->Messages(), (QStringList{problem, QStringLiteral("Zweite.")}));
    // Another mode leaves it standing until dismissed; no box follows.
    form.Maus1->trigger();
    QTest::qWait(100);
    QVERIFY(answerer.seen.isEmpty());
    QVERIFY(notice->isVisible());
    notice->Dismiss();
    QVERIFY(notice->isHidden());
    QVERIFY(notice->Messages().isEmpty());
    // Outside scanning a message is shown at once, in a box.
    emit FeatureOf<PredictionFeature>(form).Prediction().Problem(QStringLiteral("Noch eine."));
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].text, QStringLiteral("Noch eine."));
    QVERIFY(notice->isHidden());
}

void TestPredictionRow::learnedWordsSavedAtClose() {
    PredictionUi ui(PredictionIni(5, 1), QByteArray());
    ui.ShowLoaded();
    TForm1& form = ui.Form1();
    FeatureOf<PredictionFeature>(form).Prediction().SetSaveDelay(1h); // only the close writes
    ui.Type(QStringLiteral("Zwog"));
    ui.Select(3, 0); // "Ich_"
    ui.Type(QStringLiteral("A"));
    QCOMPARE(ui.Output(), QStringLiteral("ZwogIch A"));
    QVERIFY(!QFile::exists(ui.dir.filePath(WordsFile)));
    form.close();
    UserWordsFile saved = UserWordsFile::Read(ui.dir.filePath(WordsFile));
    QCOMPARE(saved.status, UserWordsFile::Status::Read);
    QCOMPARE(saved.words.WordCount(), 1);
}

// One-switch scanning steps over the row like any other: whole, then box by box, and its texts
// stay as they are until a select.
void TestPredictionRow::scanningSelectsFromTheRow() {
    PredictionUi ui(PredictionIni(5, 1));
    ui.ShowLoaded();
    TForm1& form = ui.Form1();
    auto fake = std::make_unique<FakeScanClock>();
    FakeScanClock& clock = *fake;
    form.UseScanClock(std::move(fake));
    form.Automatik1->trigger();
    const ScanEngine& engine = form.Scanning().Engine();
    const ScanSettings& timing = form.Scanning().Settings();
    auto press = [&] {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier);
            QCoreApplication::sendEvent(form.GBChar, &event);
        }
    };
    // Row by row, then item by item, as the scan's own times step it.
    auto selectByScan = [&](int row, int item) {
        QCOMPARE(engine.CurrentLevel(), ScanEngine::Level::Rows);
        QCOMPARE(engine.Row(), 0);
        for (int i = 0; i < row; ++i)
            clock.Advance(i == 0 ? timing.StepTimeMs + timing.FirstRowDwellMs : timing.StepTimeMs);
        press();
        for (int i = 0; i < item; ++i)
            clock.Advance(i == 0 ? timing.ItemStepTimeMs + timing.FirstItemDwellMs
                                 : timing.ItemStepTimeMs);
        QCOMPARE(engine.Row(), row);
        QCOMPARE(engine.Item(), item);
        press();
    };

    selectByScan(2, 0);
    QCOMPARE(ui.Output(), QStringLiteral("Z"));
    const QStringList offered = ui.Suggested();
    const int word = int(offered.indexOf(QStringLiteral("Zwoggelbrot")));
    QVERIFY(word >= 0);
    // Across the row, whole and box by box: the words stay where they are.
    clock.Advance(timing.StepTimeMs + timing.FirstRowDwellMs);
    QCOMPARE(engine.Row(), 1);
    QCOMPARE(ui.Suggested(), offered);
    for (const ItemBox* item : ui.PredictionZeile().Items)
        QCOMPARE(item->Color(), Active);
    clock.Advance(3 * timing.StepTimeMs); // over the rows below, back to the top
    QCOMPARE(ui.Suggested(), offered);
    selectByScan(1, word);
    QCOMPARE(ui.Output(), QStringLiteral("Zwoggelbrot_"));
    QCOMPARE(ui.Suggested(),
             FeatureOf<PredictionFeature>(form).Prediction().Suggestions(ui.Output()));
    QVERIFY(form.Scanning().IsRunning());
    for (const ItemBox* item : ui.PredictionZeile().Items)
        QCOMPARE(item->Color(), PredictionFeature::RowColor);
}

// The likely letters stand right under the suggested words; selecting one writes it, and they
// change with the text.
void TestPredictionRow::letterRowUnderThePredictionRow() {
    PredictionUi ui(PredictionIni(3, 1) + "Buchstabenzeile=4\r\n");
    ui.ShowLoaded();
    TForm1& form = ui.Form1();
    TCharArray& board = ui.Board();
    WordPrediction& prediction = FeatureOf<PredictionFeature>(form).Prediction();
    QCOMPARE(FeatureOf<PredictionFeature>(form).BoardRow(), 1);
    QCOMPARE(FeatureOf<LetterRowFeature>(form).BoardRow(), 2);
    QCOMPARE(board.Count, 5);
    const TCharZeile& letters = *board.Rows[2];
    QCOMPARE(letters.Count, 4);
    for (const ItemBox* item : letters.Items)
        QCOMPARE(item->Tag, LetterRowFeature::RowColor);
    QCOMPARE(ItemTexts(letters), prediction.Letters(QString()));
    QVERIFY(!ItemTexts(letters).first().isEmpty());
    // The board's letters, one row further down.
    QCOMPARE(board.Rows[3]->Outputs, LetterRow.split(QLatin1Char(';')));
    for (const QChar letter : QStringLiteral("Zwogg"))
        ui.Select(3, board.Rows[3]->Outputs.indexOf(QString(letter)));
    QCOMPARE(ui.Output(), QStringLiteral("Zwogg"));
    // Only the learned words go on so: "e", small within a word in small letters.
    QCOMPARE(ItemTexts(*board.Rows[2]), QStringList({QStringLiteral("e"), {}, {}, {}}));
    ui.Select(2, 0);
    QCOMPARE(ui.Output(), QStringLiteral("Zwogge"));
    QCOMPARE(ui.fake->SpokenTexts().last(), QStringLiteral("e"));
    QCOMPARE(ItemTexts(*board.Rows[2]), QStringList({QStringLiteral("l"), {}, {}, {}}));
    // A box without a letter selects nothing.
    ui.Select(2, 1);
    QCOMPARE(ui.Output(), QStringLiteral("Zwogge"));
    // Without letters in the settings, no row.
    PredictionSettings none = prediction.Settings();
    none.Letters = 0;
    FeatureOf<PredictionFeature>(form).ApplySettings(none);
    LetBoardFollow();
    QCOMPARE(FeatureOf<LetterRowFeature>(form).BoardRow(), -1);
    QCOMPARE(ui.Board().Count, 4);
    QCOMPARE(ui.Output(), QStringLiteral("Zwogge"));
}

QTEST_MAIN(TestPredictionRow)
#include "test_predictionrow.moc"
