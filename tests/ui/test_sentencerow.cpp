// Saved sentences on the main window: the row of sentences and where it stands, what selecting
// a sentence does, the control row's "Merken", "Nochmal", "Kopieren" and "Senden", the history
// from "Vorlesen" and "Lösche Text", and the menu's "Kopieren", "Senden" and "Verlauf".
#include "features/savedsentences.h"
#include "features/scanmode.h"
#include "features/sentences.h"
#include "features/speechfeedback.h"
#include "features/wordprediction.h"
#include "platform/desktop/textsender.h"
#include "platform/speech/speechengine_fake.h"
#include "settings/inifile.h"
#include "settings/predictionsettings.h"
#include "settings/sentencesettings.h"
#include "testsupport/basedatawait.h"
#include "testsupport/featureaccess.h"
#include "testsupport/modalanswerer.h"
#include "text/controlrow.h"
#include "text/shortenedtext.h"
#include "text/takentext.h"
#include "ui/uifixture.h"
#include "ui/widgets/messageboxes.h"
#include "ui/widgets/problemnotice.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>

using namespace std::chrono_literals;

namespace {
const QString SentencesFile = QStringLiteral("Zeigwort-Saetze.txt");
const QString HistoryFile = QStringLiteral("Zeigwort-Verlauf.txt");
// Longer than a box can show, so the row has to shorten it. It also begins with "Ich", the first
// word of the board's second row, so one selection there is enough to make it a sentence already
// begun in predictionRowOffersTheRest.
const QString LongSentence = QStringLiteral("Ich möchte bitte etwas zu trinken haben.");
const QString ShortSentence = QStringLiteral("Hallo");
// The board as the carer saved it: letters, then words with the space flag.
const QByteArray BoardIni = "[System]\r\nSchrift=80\r\n[Tafel]\r\nAnzahl=2\r\n"
                            "Zeile1_Text=Z;w;o;g;A;Q\r\nZeile1_Farbe=3\r\nZeile1_TB=0\r\n"
                            "Zeile2_Text=Ich;bin;du\r\nZeile2_Farbe=2\r\nZeile2_TB=1\r\n"
                            "[Sprache]\r\nAuswahl=1\r\n";

// The row is the place asked for, counted from 1 among the board's own rows, and not the index the
// row ends up with: with two board rows, place 9 gives index 3. The count is the number of boxes,
// whether or not there are sentences to fill them.
SentenceSettings RowAt(int row, int count = 3) {
    SentenceSettings settings;
    settings.Enabled = true;
    settings.Row = row;
    settings.Count = count;
    return settings;
}

// Everything switched on, with the sentence row at place 1. The board then has four rows: control
// row, sentences, letters and words, so the words are at index 3, the last one.
SentenceSettings AllItems() {
    SentenceSettings settings = RowAt(1);
    settings.RememberItem = true;
    settings.AgainItem = true;
    settings.CopyItem = true;
    settings.SendItem = true;
    settings.MenuCommands = true;
    return settings;
}

// Reads what the boxes show, not what selecting them writes. For a long sentence the two differ,
// since the box holds a shortened form.
QStringList ItemTexts(const TCharZeile& row) {
    QStringList texts;
    for (const ItemBox* item : row.Items)
        texts << item->text();
    return texts;
}

// Records what would be typed into the other window, and answers as told: at once, or, when
// it holds, once the test ends the sending (as a real one waits for a key to be let go).
class FakeTextSender : public TextSender {
public:
    // The reason is what UnavailableReason reports. Left out, it is an empty string, and the form
    // then offers sending; with a text, the control item is missing and the menu entry is
    // disabled.
    explicit FakeTextSender(QString reason = QString())
        : TextSender(nullptr)
        , reason(std::move(reason)) {}

    [[nodiscard]] QString UnavailableReason() const override { return reason; }
    void Watch() override { ++watchCalls; }
    // Ends the sending that holds.
    void EndSending() { Finish(answer); }

    QString reason;
    // Handed to Finish when the sending ends. Empty stands for success, a text for a failure the
    // form has to tell the user about.
    QString answer;
    // Must be set before the sending starts, because Begin looks at it once. While it is true the
    // sending stays open and Busy stays true until EndSending is called.
    bool holds = false;
    // One entry for each sending that reached Begin, so its size also shows whether a second
    // "Senden" was turned away.
    QStringList sent;
    QWindow* returnedTo = nullptr;
    int watchCalls = 0;

protected:
    // Records first and then finishes within the same call unless told to hold, so text and window
    // can be checked as soon as the item or menu entry has been triggered.
    void Begin(const QString& text, QWindow* returnTo) override {
        sent << text;
        returnedTo = returnTo;
        if (!holds)
            Finish(answer);
    }
};

// The windows on a board of letters and words, with the sentence settings given (none when
// absent), a sentence file when given, a fake voice and a fake sender.
class SentenceUi : public UiFixture {
public:
    // The order counts. Ini and sentence file must be on disk before Create builds the form, while
    // the fake voice and sender can be put in only afterwards, because the features that take them
    // belong to the form.
    explicit SentenceUi(const std::optional<SentenceSettings>& settings,
                        const QStringList& sentences = {LongSentence, ShortSentence},
                        const std::optional<PredictionSettings>& prediction = std::nullopt,
                        const QString& senderReason = QString()) {
        WriteIni(BoardIni);
        {
            // Adds to the ini just written. The block ends the IniFile's life before the form is
            // created, so two users of the file do not overlap.
            IniFile ini(IniPath());
            // Without settings the ini gets no section for the sentences at all, while default
            // settings write one with everything off. offChangesNothing needs both cases.
            if (settings)
                settings->Write(ini);
            if (prediction)
                prediction->Write(ini);
            ini.Close();
        }
        // An empty list leaves the file out altogether rather than writing an empty one. Otherwise
        // each sentence is a line of UTF-8, the last one ended by a line break too.
        if (!sentences.isEmpty())
            WriteFile(SentencesFile,
                      (sentences.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        Create();
        // The pointer is set when the form asks for an engine, not here, so it stays null until
        // then. Tests that look at the last spoken text first wait for it.
        FeatureOf<SpeechFeature>(Form1()).Speech().SetEngineFactory([this] {
            auto engine = std::make_unique<FakeSpeechEngine>();
            fake = engine.get();
            return engine;
        });
        // The raw pointer is taken before the move, as the feature owns the sender from then on.
        // It is good for as long as that sender stays in place.
        auto owned = std::make_unique<FakeTextSender>(senderReason);
        sender = owned.get();
        FeatureOf<SentenceFeature>(Form1()).UseTextSender(std::move(owned));
        LetBoardFollow();
        // A remembered sentence is then written without the usual delay. Tests still poll for the
        // file rather than expect it on return.
        FeatureOf<SentenceFeature>(Form1()).SavedSentences().SetSaveDelay(0ms);
    }

    // A failing QVERIFY leaves this helper but not the test that called it, which runs on although
    // already marked as failed. The file is closed as the QFile goes out of scope.
    void WriteFile(const QString& name, const QByteArray& content) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // A missing file and an empty one both come back as an empty array, so offChangesNothing lists
    // the directory to prove that a file does not exist.
    [[nodiscard]] QByteArray ReadFile(const QString& name) const {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Needs a sentence row on the board: BoardRow is -1 when there is none, which is no valid
    // index.
    [[nodiscard]] TCharZeile& SentenceZeile() {
        return *Board().Rows.at(FeatureOf<SentenceFeature>(Form1()).BoardRow());
    }
    [[nodiscard]] QStringList RowShows() { return ItemTexts(SentenceZeile()); }
    [[nodiscard]] Sentences& Saved() {
        return FeatureOf<SentenceFeature>(Form1()).SavedSentences();
    }

    // Goes round scanning and mouse: the highlight is put on the box and the form selects it as if
    // the user had. Row 0 is the control row, so with the sentences at place 1 the letters are row
    // 2.
    void Select(int row, int item) {
        Highlight(row, item);
        Form1().SelectCurrent();
    }
    // Selects a control item by what it is.
    void SelectControl(ControlRow::Kind kind) {
        // Looked up by caption because the position depends on which items are switched on. A
        // missing item gives -1, and the check keeps that from reaching Highlight; it ends this
        // helper, not the calling test.
        const int item = int(ItemTexts(*Board().Rows[0]).indexOf(ControlRow::Text(kind)));
        QVERIFY2(item >= 0, qPrintable(ControlRow::Text(kind)));
        Select(0, item);
    }
    // "Ich bin_" from the row of words.
    void TypeIchBin() {
        // Takes the last row for the words, which holds as long as no row of its own stands below
        // them: at place 3 the sentence row would be index 3 of 4 and be picked instead. The text
        // must be empty beforehand, since the whole output is compared.
        const int words = Board().Count - 1;
        Select(words, 0);
        Select(words, 1);
        QCOMPARE(Output(), QStringLiteral("Ich bin_"));
    }
    // Before an engine exists this is an empty list, and calling last() on that is not allowed.
    [[nodiscard]] QStringList Spoken() const { return fake ? fake->SpokenTexts() : QStringList(); }

    // The history menu as it shows when opened.
    [[nodiscard]] QList<QAction*> HistoryMenu() {
        // The menu is filled when it is about to show, so the signal is sent by hand instead of
        // opening it. Each call fills it anew; actions from an earlier call should not be used
        // after the next one.
        emit FeatureOf<SentenceFeature>(Form1()).Verlauf1->aboutToShow();
        return FeatureOf<SentenceFeature>(Form1()).Verlauf1->actions();
    }
    // Entry 0 is the newest text, and the index must lie within the menu. An action without a
    // submenu, such as the separator, gives null, and so does a caption that is not found. Refills
    // the menu through HistoryMenu, so an action fetched before is to be triggered before the next
    // is fetched.
    [[nodiscard]] QAction* HistoryCommand(int entry, const QString& caption) {
        QMenu* submenu = HistoryMenu().at(entry)->menu();
        if (!submenu)
            return nullptr;
        for (QAction* action : submenu->actions()) {
            if (action->text() == caption)
                return action;
        }
        return nullptr;
    }

    // Neither pointer owns its object: the engine is handed to the speech feature and the sender
    // to the sentence feature.
    FakeSpeechEngine* fake = nullptr;
    FakeTextSender* sender = nullptr;
};
} // namespace

// Each test builds its own SentenceUi as a local, with its own ini and sentence file, so the order
// of the tests does not matter. The clipboard is the one thing they share with each other and the
// system, which is why the copy test first puts a known text there.
class TestSentenceRow : public QObject {
    Q_OBJECT

private slots:
    void offChangesNothing_data();
    void offChangesNothing();
    void rowPlace_data();
    void rowPlace();
    void selectingSentenceWritesAndSaysItWhole();
    void emptyBoxSelectsNothing();
    void rowWaitsWhileHighlightInIt();
    void rememberKeepsTextAndRowShowsIt();
    void againSaysLastSaid();
    void copyPutsTextToTake_data();
    void copyPutsTextToTake();
    void sendTypesTextToTake_data();
    void sendTypesTextToTake();
    void sendFailureIsToldOrHeld();
    void sendIsOneAtATime_data();
    void sendIsOneAtATime();
    void scanningWaitsForTheSending_data();
    void scanningWaitsForTheSending();
    void unavailableSenderOffersNoSending();
    void watchingStartsAfterFirstPicture();
    void watchingOnlyWhenSendingCanBeChosen_data();
    void watchingOnlyWhenSendingCanBeChosen();
    void historyFromVorlesenAndLoescheText();
    void menuCommandsShownWhenChosen();
    void historyMenuEntries();
    void historyMenuCommands();
    void clearHistoryAsksFirst_data();
    void clearHistoryAsksFirst();
    void settingsPutIntoForceKeepText();
    void setupWindowFromMenu();
    void predictionRowOffersTheRest_data();
    void predictionRowOffersTheRest();
};

void TestSentenceRow::offChangesNothing_data() {
    QTest::addColumn<bool>("section");
    QTest::newRow("no section") << false;
    QTest::newRow("all off") << true;
}

// Neither file is touched, and the board and its control row are as they always were.
void TestSentenceRow::offChangesNothing() {
    QFETCH(bool, section);
    SentenceUi ui(section ? std::optional(SentenceSettings()) : std::nullopt, {ShortSentence});
    QVERIFY(ui.startMessages.isEmpty());
    TForm1& form = ui.Form1();
    ui.Show();
    QCOMPARE(FeatureOf<SentenceFeature>(form).BoardRow(), -1);
    // The control row and the two rows from the ini; a sentence row would make it four.
    QCOMPARE(ui.Board().Count, 3);
    QCOMPARE(ItemTexts(*ui.Board().Rows[0]), ControlRow::BasicTexts());
    // Half the font size for each line of boxes plus a fixed 30: 80 * 3 / 2 + 30 = 150.
    QCOMPARE(form.GBChar->height(), 80 * 3 / 2 + 30);
    for (QAction* action :
         {FeatureOf<SentenceFeature>(form).Kopieren1, FeatureOf<SentenceFeature>(form).Senden1,
          FeatureOf<SentenceFeature>(form).Verlauf1->menuAction()})
        QVERIFY2(!action->isVisible(), qPrintable(action->text()));
    // Goes through both ways a text enters the history, "Vorlesen" and clearing. The history is
    // kept in memory even with these settings, so what matters below is that no file comes of it.
    ui.TypeIchBin();
    FeatureOf<SpeechFeature>(form).Vorlesen->trigger();
    form.DeleteText->trigger();
    QCOMPARE(ui.Output(), QString());
    // Closed before the directory is read, so that a file written on closing would be found as
    // well.
    form.close();
    const QStringList files = QDir(ui.dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    // The complete list is compared, in QDir's order by name, so a history file or any other extra
    // file fails the test.
    QCOMPARE(files, QStringList({SentencesFile, QStringLiteral("Zeigwort.ini")}));
    QCOMPARE(ui.ReadFile(SentencesFile), (ShortSentence + QLatin1Char('\n')).toUtf8());
}

// The menu bar's entries before them keep their places, also in a window too narrow for all.
void TestSentenceRow::menuCommandsShownWhenChosen() {
    SentenceSettings settings;
    settings.MenuCommands = true;
    SentenceUi ui(settings);
    TForm1& form = ui.Form1();
    const QList<QAction*> commands = {FeatureOf<SentenceFeature>(form).Kopieren1,
                                      FeatureOf<SentenceFeature>(form).Senden1,
                                      FeatureOf<SentenceFeature>(form).Verlauf1->menuAction()};
    for (QAction* action : commands)
        QVERIFY2(action->isVisible(), qPrintable(action->text()));
    // All that follows "Info1" must be exactly these three in this order. Were "Info1" itself
    // gone, indexOf would give -1 and mid(0) the whole bar, which fails the comparison too.
    QCOMPARE(form.menuBar()->actions().mid(form.menuBar()->actions().indexOf(form.Info1) + 1),
             commands);
    settings.MenuCommands = false;
    FeatureOf<SentenceFeature>(form).ApplySettings(settings);
    LetBoardFollow();
    for (QAction* action : commands)
        QVERIFY2(!action->isVisible(), qPrintable(action->text()));
}

// A place counts the board's own rows from 1, while an index counts every row on the board with
// the control row at 0. The two drift apart as soon as another inserted row stands above. An index
// of -1 means that the row is not on the board.
void TestSentenceRow::rowPlace_data() {
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("predictionPlace"); // 0: no prediction row
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("predictionIndex");
    // The board has two rows.
    QTest::newRow("under the control row") << 1 << 0 << 1 << -1;
    QTest::newRow("under the last row") << 3 << 0 << 3 << -1;
    // With two board rows the lowest place is 3, right under the last one, so 9 is treated like 3.
    QTest::newRow("beyond the rows in use") << 9 << 0 << 3 << -1;
    // Both want to stand before the second board row: letters 1, prediction 2, sentences 3, words
    // 4.
    QTest::newRow("same place: prediction first") << 2 << 2 << 3 << 2;
    // 9 and 5 both come down to place 3, and the rule for equal places decides: letters 1, words
    // 2, prediction 3, sentences 4.
    QTest::newRow("both beyond the rows") << 9 << 5 << 4 << 3;
    // The prediction row at index 1 pushes the letters to 2 and the words to 3, so the sentences,
    // although at place 3, get index 4.
    QTest::newRow("prediction above") << 3 << 1 << 4 << 1;
    // Here the sentence row does the pushing: sentences 1, letters 2, and the prediction row, at
    // place 2, gets index 3 with the words below it at 4.
    QTest::newRow("prediction below") << 1 << 2 << 1 << 3;
}

void TestSentenceRow::rowPlace() {
    QFETCH(int, place);
    QFETCH(int, predictionPlace);
    QFETCH(int, index);
    QFETCH(int, predictionIndex);
    std::optional<PredictionSettings> prediction;
    if (predictionPlace > 0) {
        prediction = PredictionSettings();
        prediction->Enabled = true;
        prediction->Count = 2;
        prediction->Row = predictionPlace;
    }
    SentenceUi ui(RowAt(place, 3), {LongSentence, ShortSentence}, prediction);
    ui.Show();
    TForm1& form = ui.Form1();
    TCharArray& board = ui.Board();
    QCOMPARE(FeatureOf<SentenceFeature>(form).BoardRow(), index);
    QCOMPARE(FeatureOf<PredictionFeature>(form).BoardRow(), predictionIndex);
    QCOMPARE(board.Count, 3 + 1 + (prediction ? 1 : 0));
    // The board's rows on one line each; the rows of their own wrap within the window.
    int lines = 0;
    for (const auto& boardRow : board.Rows) {
        // Lines and not rows decide the height, as an inserted row may take several. With one row
        // wrapped onto a second line, four rows make five lines and a height of 80 * 5 / 2 + 30 =
        // 230.
        lines += boardRow->LineCount();
        if (boardRow->LineCount() > 1)
            QVERIFY(boardRow->Wraps);
        for (const ItemBox* item : boardRow->Items)
            QVERIFY(!boardRow->Wraps || item->geometry().right() < form.GBChar->width());
    }
    QCOMPARE(form.GBChar->height(), 80 * lines / 2 + 30);
    const TCharZeile& row = ui.SentenceZeile();
    QCOMPARE(row.Count, 3);
    // Three boxes for two sentences: the row keeps its full count and the last box stays empty.
    QCOMPARE(ui.RowShows(), ui.Saved().RowTexts());
    for (const ItemBox* item : row.Items)
        QCOMPARE(item->Tag, SentenceFeature::RowColor);
    // The board's own rows keep their order around the rows of their own.
    QStringList firsts;
    // Starts at 1 to leave out the control row. Without prediction its index is -1, which no r
    // equals, so nothing is skipped for it. What is left must be the rows of the ini in their
    // order, the words with the blank their flag adds.
    for (int r = 1; r < board.Count; ++r) {
        if (r != index && r != predictionIndex)
            firsts << board.Rows[r]->Outputs.first();
    }
    QCOMPARE(firsts, QStringList({QStringLiteral("Z"), QStringLiteral("Ich_")}));
    // The control row has to stay at index 0 whatever is inserted below it; its first item still
    // writes a blank.
    ui.Select(0, 0);
    QCOMPARE(ui.Output(), QStringLiteral("_"));
}

void TestSentenceRow::selectingSentenceWritesAndSaysItWhole() {
    SentenceUi ui(RowAt(1, 3));
    ui.Show();
    QTRY_VERIFY(ui.fake);
    // The box shows the sentence's beginning only.
    QVERIFY(ui.RowShows().first() != LongSentence);
    // The last character shown is the mark for the missing rest, so it is taken off before
    // comparing with the sentence's beginning.
    QVERIFY(LongSentence.startsWith(ui.RowShows().first().chopped(1)));
    QVERIFY(SentenceFeature::RowColor != TForm1::ControlRowColor);
    QVERIFY(SentenceFeature::RowColor != PredictionFeature::RowColor);
    // Palette entries are counted from 1, so the upper bound is included. The row's colour must
    // not be one that a board row has by default.
    for (int entry = 1; entry <= BoardDefinition::PaletteSize; ++entry)
        QVERIFY(SentenceFeature::RowColor != BoardDefinition::DefaultEntry(entry));

    // A letter leaves no blank behind it, so the sentence has to bring one along: "Z" becomes "Z
    // Ich möchte …" with a pending blank at the end. The second sentence then uses that pending
    // blank and must not add another.
    ui.Select(2, 0);
    QCOMPARE(ui.Output(), QStringLiteral("Z"));
    ui.Select(1, 0);
    QCOMPARE(ui.Output(), QStringLiteral("Z ") + LongSentence + QStringLiteral("_"));
    QCOMPARE(ui.Spoken().last(), LongSentence);
    ui.Select(1, 1);
    QCOMPARE(ui.Output(), QStringLiteral("Z ") + LongSentence + QStringLiteral(" ") +
                              ShortSentence + QLatin1Char('_'));
    QCOMPARE(ui.Spoken().last(), ShortSentence);
    // "Lösche Wort" takes away the sentence's last word.
    ui.Select(0, 2);
    // The pending blank goes together with "Hallo", and the first sentence is left without one.
    QCOMPARE(ui.Output(), QStringLiteral("Z ") + LongSentence);
}

void TestSentenceRow::emptyBoxSelectsNothing() {
    SentenceUi ui(RowAt(1, 4));
    ui.Show();
    QCOMPARE(ui.RowShows().size(), 4);
    QCOMPARE(ui.RowShows().at(3), QString());
    ui.TypeIchBin();
    // Taken after typing, because selected words are spoken as well (Auswahl=1). The empty box,
    // the fourth for two sentences, must add nothing to this list.
    const QStringList spoken = ui.Spoken();
    ui.Select(1, 3);
    QCOMPARE(ui.Output(), QStringLiteral("Ich bin_"));
    QCOMPARE(ui.Spoken(), spoken);
}

// The user scans a row that stays as it is: a new list shows once the highlight has left it,
// at the next select.
void TestSentenceRow::rowWaitsWhileHighlightInIt() {
    SentenceUi ui(RowAt(1, 3));
    ui.Show();
    const QStringList before = ui.RowShows();
    ui.Highlight(1, 1);
    // The highlight is on the second box, which shows "Hallo". The new list has "Auch neu" in that
    // place, so a row changed too early would write a text the user did not choose.
    ui.Saved().SetSentenceList({QStringLiteral("Neu"), QStringLiteral("Auch neu")});
    QCOMPARE(ui.RowShows(), before);
    // Selected as seen.
    ui.Form1().SelectCurrent();
    QCOMPARE(ui.Output(), ShortSentence + QLatin1Char('_'));
    QCOMPARE(ui.RowShows(), ui.Saved().RowTexts());
    QCOMPARE(ui.RowShows().first(), QStringLiteral("Neu"));
    // Outside the row a change shows at once.
    ui.Highlight(2, 0);
    ui.Saved().SetSentenceList({QStringLiteral("Jetzt")});
    // One sentence for three boxes: the others are emptied and do not keep what they showed
    // before.
    QCOMPARE(ui.RowShows(), QStringList({QStringLiteral("Jetzt"), QString(), QString()}));
}

void TestSentenceRow::rememberKeepsTextAndRowShowsIt() {
    SentenceUi ui(AllItems());
    ui.Show();
    ui.TypeIchBin();
    ui.SelectControl(ControlRow::Kind::Remember);
    QCOMPARE(ui.Output(), QStringLiteral("Ich bin_"));
    // Kept without the pending blank, "Ich bin_" as "Ich bin", and put at the head of the list.
    QCOMPARE(ui.Saved().SentenceList().first(), QStringLiteral("Ich bin"));
    QCOMPARE(ui.RowShows().first(), QStringLiteral("Ich bin"));
    QCOMPARE(ui.RowShows().at(1), ui.Saved().RowTexts().at(1));
    QTRY_VERIFY(ui.ReadFile(SentencesFile).startsWith("Ich bin\n"));
    QTRY_VERIFY(ui.fake);
    // The item's own name is spoken, as for other selections. "Nochmal" is the exception, checked
    // in againSaysLastSaid.
    QCOMPARE(ui.Spoken().last(), QStringLiteral("Merken"));
}

// "Nochmal" says the last text said aloud, not one only cleared, and is not named itself; the
// text stays. The cleared text is in the history all the same.
void TestSentenceRow::againSaysLastSaid() {
    SentenceUi ui(AllItems());
    ui.Show();
    ui.SelectControl(ControlRow::Kind::Again);
    // Waiting for the engine gives the next check its meaning: nothing was said although there is
    // a voice, not merely because there was none yet.
    QTRY_VERIFY(ui.fake);
    QCOMPARE(ui.Spoken(), QStringList());
    const int words = ui.Board().Count - 1;
    // "Ich" is read aloud and then cleared, "du" is cleared without "Vorlesen". That sets the
    // newest history entry apart from the last text said, and "Nochmal" has to go by the latter.
    ui.Select(words, 0);
    FeatureOf<SpeechFeature>(ui.Form1()).Vorlesen->trigger();
    QCOMPARE(ui.Spoken().last(), QStringLiteral("Ich"));
    ui.Form1().DeleteText->trigger();
    ui.Select(words, 2);
    QCOMPARE(ui.Output(), QStringLiteral("du_"));
    ui.Form1().DeleteText->trigger();
    QCOMPARE(ui.Output(), QString());
    // Newest first. "Ich" was both read aloud and cleared but stands here once.
    QCOMPARE(ui.Saved().History(), (QStringList{QStringLiteral("du"), QStringLiteral("Ich")}));
    // Exactly one more utterance is expected: a second one would mean that the item named itself
    // as well.
    const qsizetype spokenBefore = ui.Spoken().size();
    ui.SelectControl(ControlRow::Kind::Again);
    QCOMPARE(ui.Spoken().size(), spokenBefore + 1);
    QCOMPARE(ui.Spoken().last(), QStringLiteral("Ich"));
    QCOMPARE(ui.Output(), QString());
    // Selecting "bin" speaks the word, yet that does not count as a text said aloud: "Nochmal"
    // still says "Ich".
    ui.Select(words, 1);
    ui.SelectControl(ControlRow::Kind::Again);
    QCOMPARE(ui.Spoken().last(), QStringLiteral("Ich"));
    QCOMPARE(ui.Output(), QStringLiteral("bin_"));
    // Clearing the history forgets what was said: nothing is said again.
    ui.Saved().ClearHistory();
    const qsizetype spokenAfterClear = ui.Spoken().size();
    ui.SelectControl(ControlRow::Kind::Again);
    QCOMPARE(ui.Spoken().size(), spokenAfterClear);
}

void TestSentenceRow::copyPutsTextToTake_data() {
    QTest::addColumn<bool>("byItem");
    QTest::newRow("control item") << true;
    QTest::newRow("menu") << false;
}

// The text as shown, a no-break space kept, the pending blank a blank; the text stays.
void TestSentenceRow::copyPutsTextToTake() {
    QFETCH(bool, byItem);
    SentenceUi ui(AllItems());
    ui.Show();
    const QString shown = QStringLiteral("Ich\u00A0bin_");
    // Written straight into the text field, since no box on this board holds a no-break space.
    ui.Form1().Memo1->WriteText(shown);
    // A known text is put in first, so that a copy that did nothing cannot pass on what an earlier
    // test left there.
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    if (byItem)
        ui.SelectControl(ControlRow::Kind::Copy);
    else
        FeatureOf<SentenceFeature>(ui.Form1()).Kopieren1->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Ich\u00A0bin "));
    QCOMPARE(QGuiApplication::clipboard()->text(), TextToTake(shown));
    QCOMPARE(ui.Output(), shown);
    // Nothing to take leaves the clipboard as it was.
    ui.Form1().Memo1->clear();
    FeatureOf<SentenceFeature>(ui.Form1()).Kopieren1->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Ich\u00A0bin "));
}

void TestSentenceRow::sendTypesTextToTake_data() {
    QTest::addColumn<bool>("byItem");
    QTest::newRow("control item") << true;
    QTest::newRow("menu") << false;
}

void TestSentenceRow::sendTypesTextToTake() {
    QFETCH(bool, byItem);
    SentenceUi ui(AllItems());
    ui.Show();
    ui.TypeIchBin();
    ModalAnswerer answerer;
    if (byItem)
        ui.SelectControl(ControlRow::Kind::Send);
    else
        FeatureOf<SentenceFeature>(ui.Form1()).Senden1->trigger();
    // The pending blank is typed as a real one, as it is when copying.
    QCOMPARE(ui.sender->sent, QStringList{QStringLiteral("Ich bin ")});
    QCOMPARE(ui.sender->returnedTo, ui.Form1().windowHandle());
    // Needed beside the comparison above, which two null pointers would pass as well.
    QVERIFY(ui.sender->returnedTo);
    QCOMPARE(ui.Output(), QStringLiteral("Ich bin_"));
    // Gives the event loop time to bring up a message that is shown late; a sending that worked
    // must show none.
    QTest::qWait(100);
    QVERIFY(answerer.seen.isEmpty());
}

// A failure is a message; while one switch works the board it stands in the window.
void TestSentenceRow::sendFailureIsToldOrHeld() {
    SentenceUi ui(AllItems());
    ui.Show();
    TForm1& form = ui.Form1();
    ui.sender->answer = QStringLiteral("Es wurde nichts getippt.");
    ui.TypeIchBin();
    {
        // In a block of its own, so that this answerer is gone before the next one starts with an
        // empty list. The two are then not both at work on the same message.
        ModalAnswerer answerer;
        ui.SelectControl(ControlRow::Kind::Send);
        QTRY_COMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen[0].text, QStringLiteral("Es wurde nichts getippt."));
        QCOMPARE(answerer.seen[0].title, ProgramTitle());
    }
    ModalAnswerer answerer;
    form.Automatik1->trigger();
    ui.SelectControl(ControlRow::Kind::Send);
    // The second sending did take place and failed like the first; what differs is where the
    // failure is told.
    QCOMPARE(ui.sender->sent.size(), 2);
    QTest::qWait(300);
    QVERIFY(answerer.seen.isEmpty());
    QVERIFY(form.Scanning().IsRunning());
    auto* notice = form.findChild<ProblemNotice*>(QStringLiteral("ProblemNotice"));
    QVERIFY(notice && notice->isVisible());
    QCOMPARE(notice->Messages(), QStringList{QStringLiteral("Es wurde nichts getippt.")});
    // Leaving one-switch scanning must not bring the failure up again as a message box.
    form.Maus1->trigger();
    QTest::qWait(100);
    QVERIFY(answerer.seen.isEmpty());
}

// A "Senden" while one is under way does nothing, by the item or by the menu entry; once it
// ended, the next one sends again.
void TestSentenceRow::sendIsOneAtATime_data() {
    QTest::addColumn<bool>("byItem");
    QTest::newRow("control item") << true;
    QTest::newRow("menu") << false;
}

void TestSentenceRow::sendIsOneAtATime() {
    QFETCH(bool, byItem);
    SentenceUi ui(AllItems());
    ui.Show();
    ui.TypeIchBin();
    ModalAnswerer answerer;
    const auto send = [&] {
        if (byItem)
            ui.SelectControl(ControlRow::Kind::Send);
        else
            FeatureOf<SentenceFeature>(ui.Form1()).Senden1->trigger();
    };
    ui.sender->holds = true;
    send();
    QVERIFY(ui.sender->Busy());
    send();
    // The third attempt comes after the event loop has run for a while, so a sending that was
    // merely put off until later would show as well.
    QTest::qWait(100);
    send();
    QCOMPARE(ui.sender->sent, QStringList{QStringLiteral("Ich bin ")});
    QCOMPARE(ui.Output(), QStringLiteral("Ich bin_"));
    ui.sender->EndSending();
    // Polled, so that the test does not depend on Busy dropping within the call to EndSending.
    QTRY_VERIFY(!ui.sender->Busy());
    // Released before the next attempt, which then starts and ends in one go and leaves nothing
    // open.
    ui.sender->holds = false;
    send();
    QCOMPARE(ui.sender->sent.size(), 2);
    QTest::qWait(100);
    QVERIFY(answerer.seen.isEmpty());
}

// One-switch scanning waits for the sending: the highlight stays and a press selects nothing.
// It goes on when the sending ended, also after a failure, which then stands in the window.
void TestSentenceRow::scanningWaitsForTheSending_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("sent") << QString();
    QTest::newRow("failed") << QStringLiteral("Es wurde nichts getippt.");
}

void TestSentenceRow::scanningWaitsForTheSending() {
    QFETCH(QString, answer);
    SentenceUi ui(AllItems());
    ui.Show();
    TForm1& form = ui.Form1();
    ui.TypeIchBin();
    ModalAnswerer answerer;
    ScanSettings fast = form.Scanning().Settings();
    // The shortest step allowed keeps the wait below short, as its length is worked out from this
    // setting.
    fast.StepTimeMs = ScanSettings::StepTimeRange.Min;
    form.Scanning().SetSettings(fast);
    form.Automatik1->trigger();
    const ScanEngine& engine = form.Scanning().Engine();
    QVERIFY(form.Scanning().IsRunning());
    // Both must be set before "Senden" is selected: Begin reads holds at once, and the answer goes
    // out when the sending ends.
    ui.sender->holds = true;
    ui.sender->answer = answer;
    ui.SelectControl(ControlRow::Kind::Send);
    QCOMPARE(ui.sender->sent.size(), 1);
    QVERIFY(engine.IsSuspended());

    const ScanEngine::Level level = engine.CurrentLevel();
    const int row = engine.Row();
    // Longer than a step with the first row's extra time, so a highlight that was not held would
    // have moved on.
    QTest::qWait(2 * (engine.Settings().StepTimeMs + engine.Settings().FirstRowDwellMs));
    // A press would enter the highlighted row.
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier);
        QCoreApplication::sendEvent(form.GBChar, &event);
    }
    QCOMPARE(engine.CurrentLevel(), level);
    QCOMPARE(engine.Row(), row);
    QCOMPARE(ui.Output(), QStringLiteral("Ich bin_"));
    QVERIFY(form.Scanning().IsRunning());

    ui.sender->EndSending();
    QTRY_VERIFY(!engine.IsSuspended());
    QVERIFY(!ui.sender->Busy());
    // Either change proves that scanning is running again; which one comes first is left open.
    QTRY_VERIFY(engine.CurrentLevel() != level || engine.Row() != row);
    auto* notice = form.findChild<ProblemNotice*>(QStringLiteral("ProblemNotice"));
    if (answer.isEmpty()) {
        // After a success the notice may never have been created, so null is as good as hidden.
        QVERIFY(!notice || !notice->isVisible());
    } else {
        QVERIFY(notice && notice->isVisible());
        QCOMPARE(notice->Messages(), QStringList{answer});
    }
    QVERIFY(answerer.seen.isEmpty());
}

// Where sending cannot work, the control row has no "Senden" and the menu's is disabled,
// saying why.
void TestSentenceRow::unavailableSenderOffersNoSending() {
    const QString reason = QStringLiteral("Senden geht hier nicht.");
    SentenceUi ui(AllItems(), {LongSentence}, std::nullopt, reason);
    ui.Show();
    TForm1& form = ui.Form1();
    QVERIFY(!ItemTexts(*ui.Board().Rows[0]).contains(ControlRow::Text(ControlRow::Kind::Send)));
    // Shows that just "Senden" is missing and that the other items chosen are still there.
    QVERIFY(ItemTexts(*ui.Board().Rows[0]).contains(ControlRow::Text(ControlRow::Kind::Copy)));
    QVERIFY(!FeatureOf<SentenceFeature>(form).Senden1->isEnabled());
    QCOMPARE(FeatureOf<SentenceFeature>(form).Senden1->toolTip(), reason);
    // A sender that can: the item comes back, the text as it was.
    ui.TypeIchBin();
    auto able = std::make_unique<FakeTextSender>();
    // A pointer of its own, because the sender in the fixture is the one being replaced and is not
    // to be used after this.
    FakeTextSender* sender = able.get();
    FeatureOf<SentenceFeature>(form).UseTextSender(std::move(able));
    LetBoardFollow();
    QVERIFY(FeatureOf<SentenceFeature>(form).Senden1->isEnabled());
    // Without a reason the action shows its own text as its tip.
    QVERIFY(FeatureOf<SentenceFeature>(form).Senden1->toolTip() != reason);
    QCOMPARE(ui.Output(), QStringLiteral("Ich bin_"));
    ui.SelectControl(ControlRow::Kind::Send);
    QCOMPARE(sender->sent, QStringList{QStringLiteral("Ich bin ")});
}

// Following the active window starts once, a while after the first picture.
void TestSentenceRow::watchingStartsAfterFirstPicture() {
    SentenceUi ui(AllItems());
    ui.Show();
    // Showing the window alone must not start it yet.
    QCOMPARE(ui.sender->watchCalls, 0);
    QTRY_COMPARE_WITH_TIMEOUT(ui.sender->watchCalls, 1, 5000);
    // Hiding, showing and putting the same settings into force again are the occasions on which it
    // might start a second time.
    ui.Form1().hide();
    ui.Show();
    FeatureOf<SentenceFeature>(ui.Form1()).ApplySettings(AllItems());
    LetBoardFollow();
    // Has to be longer than the delay after the first picture, or a second start would come too
    // late to be counted.
    QTest::qWait(1500);
    QCOMPARE(ui.sender->watchCalls, 1);

    // Item and menu entry are both chosen here, so the sender's reason alone keeps it from being
    // followed.
    SentenceUi unable(AllItems(), {}, std::nullopt, QStringLiteral("Geht nicht."));
    unable.Show();
    QTest::qWait(1500);
    QCOMPARE(unable.sender->watchCalls, 0);
}

// With neither the item nor the menu entry nothing is followed, until one of them is chosen.
void TestSentenceRow::watchingOnlyWhenSendingCanBeChosen_data() {
    QTest::addColumn<bool>("item");
    QTest::newRow("the item") << true;
    QTest::newRow("the menu entry") << false;
}

void TestSentenceRow::watchingOnlyWhenSendingCanBeChosen() {
    QFETCH(bool, item);
    SentenceUi ui(std::nullopt);
    ui.Show();
    // Lets the delay after the first picture run out with nothing chosen. From then on choosing
    // the item or the entry starts it directly, which is why the last check does not poll.
    QTest::qWait(1500);
    QCOMPARE(ui.sender->watchCalls, 0);
    SentenceSettings settings;
    (item ? settings.SendItem : settings.MenuCommands) = true;
    FeatureOf<SentenceFeature>(ui.Form1()).ApplySettings(settings);
    LetBoardFollow();
    QCOMPARE(ui.sender->watchCalls, 1);
}

void TestSentenceRow::historyFromVorlesenAndLoescheText() {
    // With no settings for sentences at all the history is still gathered in memory, so the
    // history menu has something to show once it is switched on.
    SentenceUi ui(std::nullopt);
    ui.Show();
    TForm1& form = ui.Form1();
    QCOMPARE(ui.Saved().History(), QStringList());
    const int words = ui.Board().Count - 1;
    ui.Select(words, 0);
    FeatureOf<SpeechFeature>(form).Vorlesen->trigger();
    QCOMPARE(ui.Saved().History(), QStringList{QStringLiteral("Ich")});
    ui.Select(words, 1);
    form.DeleteText->trigger();
    // The blank between the words is a real one and the pending one at the end is dropped: "Ich
    // bin_" is kept as "Ich bin".
    QCOMPARE(ui.Saved().History(), QStringList({QStringLiteral("Ich bin"), QStringLiteral("Ich")}));
    // Clearing an empty text keeps nothing.
    form.DeleteText->trigger();
    QCOMPARE(ui.Saved().History().size(), 2);
}

void TestSentenceRow::historyMenuEntries() {
    SentenceUi ui(std::nullopt);
    TForm1& form = ui.Form1();
    QList<QAction*> entries = ui.HistoryMenu();
    // With no history there are still three actions: a placeholder that cannot be chosen, the
    // separator and the command to clear.
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries[0]->text(), QStringLiteral("(leer)"));
    QVERIFY(!entries[0]->isEnabled());
    QVERIFY(entries[1]->isSeparator());
    QCOMPARE(entries[2]->text(), QStringLiteral("Verlauf löschen"));

    // Longer than an entry may be: of the 70 letters 60 are shown, followed by the ellipsis.
    const QString longText = QString(70, QLatin1Char('a'));
    ui.Saved().Said(QStringLiteral("Brot & Butter"));
    ui.Saved().Said(longText);
    entries = ui.HistoryMenu();
    QCOMPARE(entries.size(), 4);
    QCOMPARE(entries[0]->text(), QString(60, QLatin1Char('a')) + QStringLiteral("…"));
    // Qt takes a single ampersand in a menu for the mark of a shortcut key, so it has to be
    // doubled to be seen.
    QCOMPARE(entries[1]->text(), QStringLiteral("Brot && Butter"));
    QVERIFY(entries[2]->isSeparator());
    QVERIFY(entries[3]->isEnabled());
    // Filled anew each time, without piling up.
    entries = ui.HistoryMenu();
    QCOMPARE(entries.size(), 4);
    // The menu has now been filled twice with two texts. Submenus left over from the first of
    // these fillings would make it four instead of two.
    QCOMPARE(FeatureOf<SentenceFeature>(form)
                 .Verlauf1->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)
                 .size(),
             2);
}

void TestSentenceRow::historyMenuCommands() {
    SentenceUi ui(RowAt(1, 3));
    ui.Show();
    ui.Saved().Said(QStringLiteral("Guten Morgen"));
    // With a letter in the text the inserted entry has to be set apart by a blank, as a sentence
    // from the row is.
    ui.Select(2, 0);
    QCOMPARE(ui.Output(), QStringLiteral("Z"));
    QAction* intoText = ui.HistoryCommand(0, QStringLiteral("In den Text"));
    QVERIFY(intoText);
    intoText->trigger();
    QCOMPARE(ui.Output(), QStringLiteral("Z Guten Morgen_"));
    // Fetched after the first command has been triggered, since looking it up fills the menu
    // again.
    QAction* remember = ui.HistoryCommand(0, QStringLiteral("Zu den Sätzen"));
    QVERIFY(remember);
    remember->trigger();
    QCOMPARE(ui.Saved().SentenceList().first(), QStringLiteral("Guten Morgen"));
    QCOMPARE(ui.RowShows().first(), QStringLiteral("Guten Morgen"));
    // Adding an entry to the sentences must leave the text alone.
    QCOMPARE(ui.Output(), QStringLiteral("Z Guten Morgen_"));
}

void TestSentenceRow::clearHistoryAsksFirst_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("Ja") << QMessageBox::Yes << true;
    QTest::newRow("Nein") << QMessageBox::No << false;
}

void TestSentenceRow::clearHistoryAsksFirst() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, cleared);
    SentenceUi ui(std::nullopt);
    ui.Saved().Said(QStringLiteral("Guten Morgen"));
    const QList<QAction*> entries = ui.HistoryMenu();
    // Has to be in place before the trigger, because the question is modal and waits for the
    // button given here.
    ModalAnswerer answerer(answer);
    entries.last()->trigger();
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].text, QStringLiteral("Den Verlauf löschen?"));
    QCOMPARE(answerer.seen[0].buttons,
             (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein")}));
    QCOMPARE(ui.Saved().History().isEmpty(), cleared);
}

void TestSentenceRow::settingsPutIntoForceKeepText() {
    SentenceUi ui(std::nullopt);
    ui.Show();
    TForm1& form = ui.Form1();
    ui.TypeIchBin();
    // Place 2 puts the sentences between letters and words, at index 2 of now four rows, and none
    // of the control items is switched on. The text typed before has to outlast each rebuilding of
    // the board.
    FeatureOf<SentenceFeature>(form).ApplySettings(RowAt(2, 2));
    LetBoardFollow();
    QCOMPARE(FeatureOf<SentenceFeature>(form).SavedSentences().Settings(), RowAt(2, 2));
    QCOMPARE(ui.Output(), QStringLiteral("Ich bin_"));
    QCOMPARE(FeatureOf<SentenceFeature>(form).BoardRow(), 2);
    QCOMPARE(ui.Board().Count, 4);
    QCOMPARE(ui.RowShows().size(), 2);
    QCOMPARE(ItemTexts(*ui.Board().Rows[0]), ControlRow::BasicTexts());

    FeatureOf<SentenceFeature>(form).ApplySettings(AllItems());
    LetBoardFollow();
    QCOMPARE(FeatureOf<SentenceFeature>(form).BoardRow(), 1);
    QCOMPARE(ItemTexts(*ui.Board().Rows[0]),
             ControlRow::BasicTexts() +
                 QStringList({QStringLiteral("Merken"), QStringLiteral("Nochmal"),
                              QStringLiteral("Kopieren"), QStringLiteral("Senden")}));
    QCOMPARE(ui.Output(), QStringLiteral("Ich bin_"));

    // Back to default settings: row and items go again, and the height returns to that of three
    // lines, 150.
    FeatureOf<SentenceFeature>(form).ApplySettings(SentenceSettings());
    LetBoardFollow();
    QCOMPARE(FeatureOf<SentenceFeature>(form).BoardRow(), -1);
    QCOMPARE(ui.Board().Count, 3);
    QCOMPARE(ItemTexts(*ui.Board().Rows[0]), ControlRow::BasicTexts());
    QCOMPARE(ui.Output(), QStringLiteral("Ich bin_"));
    QCOMPARE(form.GBChar->height(), 80 * 3 / 2 + 30);
}

void TestSentenceRow::setupWindowFromMenu() {
    SentenceUi ui(std::nullopt);
    TForm1& form = ui.Form1();
    QCOMPARE(FeatureOf<SentenceFeature>(form).SaetzeSetup1->text(), QStringLiteral("Sätze-Setup"));
    // Created first, as the setup window is expected to be modal and would otherwise wait for a
    // user.
    ModalAnswerer answerer;
    FeatureOf<SentenceFeature>(form).SaetzeSetup1->trigger();
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].objectName, QStringLiteral("SentenceSetupForm"));
}

void TestSentenceRow::predictionRowOffersTheRest_data() {
    QTest::addColumn<bool>("sentencesOn");
    QTest::newRow("saved sentences on") << true;
    QTest::newRow("saved sentences off") << false;
}

// With prediction on, a text that begins a saved sentence has the rest of it offered in the
// first box of the prediction row, shown as the sentence row shows it; selecting it writes and
// says the rest. With the saved sentences off, only words are offered.
void TestSentenceRow::predictionRowOffersTheRest() {
    QFETCH(bool, sentencesOn);
    PredictionSettings prediction;
    prediction.Enabled = true;
    prediction.Count = 3;
    prediction.Row = 2;
    std::optional<SentenceSettings> sentences;
    if (sentencesOn)
        sentences = RowAt(1, 2);
    SentenceUi ui(sentences, {LongSentence, ShortSentence}, prediction);
    ui.Show();
    TForm1& form = ui.Form1();
    // The prediction's base data may be loaded after the window is shown. What the row offers is
    // judged once it is there.
    QTRY_VERIFY_WITH_TIMEOUT(FeatureOf<PredictionFeature>(form).Prediction().BaseLoaded(),
                             BaseDataWait);
    const int row = FeatureOf<PredictionFeature>(form).BoardRow();
    const QString shown = ShortenedText(LongSentence, SavedSentences::BoxCharacters);
    // With no text yet no sentence has been begun, so its appearance below can be put down to the
    // word selected.
    QVERIFY(!ItemTexts(*ui.Board().Rows[row]).contains(shown));
    ui.Select(ui.Board().Count - 1, 0);
    QCOMPARE(ui.Output(), QStringLiteral("Ich_"));
    const QStringList offered = ItemTexts(*ui.Board().Rows[row]);
    QCOMPARE(offered.size(), 3);
    // One check for both cases: the first box must show the sentence with saved sentences on and
    // must not show it with them off.
    QCOMPARE(offered.first() == shown, sentencesOn);
    if (!sentencesOn)
        return;
    ui.Select(row, 0);
    // Only what is missing is added: "Ich_" turns into the whole sentence and "Ich" is not written
    // twice. The voice likewise gets just the part from "möchte" on.
    QCOMPARE(ui.Output(), LongSentence + QStringLiteral("_"));
    QTRY_VERIFY(ui.Spoken().contains(QStringLiteral("möchte bitte etwas zu trinken haben.")));
}

QTEST_MAIN(TestSentenceRow)
#include "test_sentencerow.moc"
