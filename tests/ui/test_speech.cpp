// Speech in the main window against an engine that records what it is asked to say.
#include "features/speechfeedback.h"
#include "platform/speech/speechengine_fake.h"
#include "settings/inifile.h"
#include "settings/speechsettings.h"
#include "testsupport/featureaccess.h"
#include "testsupport/modalanswerer.h"
#include "ui/setup/tspeechsetupform.h"
#include "ui/uifixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>

namespace {
// Appended to each test's speech section so that Schrift is set even when the test doesn't mention
// it. The expected positions build on this 80: a row takes 80 / 2 = 40 pixels and the first one
// starts at 20.
const QByteArray NoSpeech = "[System]\r\nSchrift=80\r\n";

// The windows with a fake engine that the test can reach; created as the program creates them.
class SpeechUi : public UiFixture {
public:
    // The order counts. The ini file must be written before Create() so that the windows find it,
    // and the engine factory must be in place before a test shows the window, because showing can
    // already start an engine.
    explicit SpeechUi(const QByteArray& speech = QByteArray(),
                      SpeechEngine::Status outcome = SpeechEngine::Status::Ready) {
        WriteIni(speech + NoSpeech); // a [System] section in speech comes first and wins
        Create();
        // The three words become row 1 of the board, below the control row 0. Select(1, 0) thus
        // picks "Ich", Select(1, 1) "bin" and Select(1, 2) "müde".
        SetSlot(1, QStringLiteral("Ich;bin;müde"), QStringLiteral("2"), true);
        // The factory keeps a pointer to this fixture and runs only when speech is first needed,
        // so the fixture has to live on at the same address.
        FeatureOf<SpeechFeature>(Form1()).Speech().SetEngineFactory([this, outcome] {
            auto engine = std::make_unique<FakeSpeechEngine>();
            engine->StatusAfterStart = outcome;
            // Taken before the unique_ptr is handed over. The program owns the engine from then
            // on, and the fixture merely looks at it.
            fake = engine.get();
            return engine;
        });
    }

    // Goes through the highlight as a user would. With Markierung=1 the moves themselves are
    // spoken, so tests that count utterances have to allow for them.
    void Select(int row, int item) {
        Highlight(row, item);
        Form1().SelectCurrent();
    }

    // Null until the factory has run, so checking it also answers whether an engine has been
    // created. It must not be used after the windows are gone.
    FakeSpeechEngine* fake = nullptr;
};

QStringList ItemTexts(const TCharZeile& row) {
    QStringList texts;
    for (const ItemBox* item : row.Items)
        texts << item->text();
    return texts;
}
} // namespace

// Each test builds its own SpeechUi, with the [Sprache] keys as the starting settings: Sprechen
// adds the item to the control row, Auswahl speaks what is selected, Markierung what is
// highlighted. The test then drives the board or the setup window and checks the texts recorded by
// the fake engine. Where the engine comes up through the event loop, QTRY_VERIFY has to wait for
// the fake before it is used.
class TestSpeech : public QObject {
    Q_OBJECT

private slots:
    void vorlesenFollowsLoescheText();
    void vorlesenSpeaksOutputAsShown();
    void nothingChosenCreatesNoEngine();
    void chosenSpeechStartsEngineAfterShow();
    void controlRowWithoutSprechenIsUnchanged();
    void sprechenStandsUnderControlRowAndInsideWindow_data();
    void sprechenStandsUnderControlRowAndInsideWindow();
    void sprechenSpeaksAndLeavesTextAlone();
    void navigationReachesSprechen();
    void selectedItemIsSpoken_data();
    void selectedItemIsSpoken();
    void highlightIsSpokenAndCutsOff();
    void feedbackOffSaysNothing();
    void missingEngineDisablesCommands();
    void droppedTextIsToldOnce_data();
    void droppedTextIsToldOnce();
    void setupWindowShowsSettingsAndVoices();
    void setupOkAnswers_data();
    void setupOkAnswers();
    void setupCancelChangesNothing();
    void setupAppliesControlItemKeepingText();
    void probeUsesWindowValues();
    void pauseBeforeSpeakingIsReplacedByNewRequest();
    void probeWaitsForWindowPause();
    void setupShowsScanAndCueVoiceSettings();
    void setupGreysOutWhatDoesNotApply();
    void setupSavesScanAndCueVoiceSettings();
    void cueEngineStartsAfterPublicEngine();
};

void TestSpeech::vorlesenFollowsLoescheText() {
    SpeechUi ui;
    TForm1& form = ui.Form1();
    const QList<QAction*> bar = form.menuBar()->actions();
    const int index = bar.indexOf(FeatureOf<SpeechFeature>(form).Vorlesen);
    // Rules out both -1 for "not in the bar" and 0 for "first in the bar"; either would make the
    // index - 1 below invalid.
    QVERIFY(index > 0);
    QCOMPARE(bar.at(index - 1), form.DeleteText);
    QCOMPARE(FeatureOf<SpeechFeature>(form).Vorlesen->text(), QStringLiteral("Vorlesen"));
    QVERIFY(form.Setup1->actions().contains(FeatureOf<SpeechFeature>(form).SprachSetup1));
    QCOMPARE(FeatureOf<SpeechFeature>(form).SprachSetup1->text(), QStringLiteral("Sprach-Setup"));
}

void TestSpeech::vorlesenSpeaksOutputAsShown() {
    SpeechUi ui;
    ui.Show();
    ui.Select(1, 0);
    ui.Select(1, 1);
    QCOMPARE(ui.Output(), QStringLiteral("Ich bin_"));
    FeatureOf<SpeechFeature>(ui.Form1()).Vorlesen->trigger();
    QVERIFY(ui.fake);
    // The underscore at the end of the output marks the writing position and is not part of what
    // is read: "Ich bin_" is spoken as "Ich bin".
    QCOMPARE(ui.fake->SpokenTexts(), QStringList{QStringLiteral("Ich bin")});
    QCOMPARE(ui.Output(), QStringLiteral("Ich bin_"));
    // An empty text says nothing and silences what was being said.
    ui.Form1().DeleteTextClick();
    FeatureOf<SpeechFeature>(ui.Form1()).Vorlesen->trigger();
    // Still the one utterance from before. The second trigger leads to a stop call instead of a
    // request with an empty text.
    QCOMPARE(ui.fake->Spoken.size(), 1);
    QCOMPARE(ui.fake->StopCalls, 1);
}

void TestSpeech::nothingChosenCreatesNoEngine() {
    SpeechUi ui;
    ui.Show();
    ui.Select(1, 1);
    ui.Form1().Board->NextRow();
    // Gives work that was put off to the event loop its chance to run. Without this, an engine
    // start that was merely delayed would go unnoticed.
    QCoreApplication::processEvents();
    QVERIFY(!FeatureOf<SpeechFeature>(ui.Form1()).Speech().EngineCreated());
    QVERIFY(FeatureOf<SpeechFeature>(ui.Form1()).Vorlesen->isEnabled());
}

void TestSpeech::chosenSpeechStartsEngineAfterShow() {
    SpeechUi ui("[Sprache]\r\nMarkierung=1\r\n");
    // Creating the windows must not start the engine yet. It comes only after the window has been
    // shown, hence the waiting check below.
    QVERIFY(!FeatureOf<SpeechFeature>(ui.Form1()).Speech().EngineCreated());
    ui.Show();
    QTRY_VERIFY(ui.fake);
    QCOMPARE(ui.fake->StartCalls, 1);
    QCOMPARE(ui.fake->CurrentStatus(), SpeechEngine::Status::Ready);
}

void TestSpeech::controlRowWithoutSprechenIsUnchanged() {
    SpeechUi ui("[Sprache]\r\nSprechen=0\r\nAuswahl=1\r\n");
    ui.Show();
    TCharArray& board = ui.Board();
    QCOMPARE(ItemTexts(*board.Rows[0]),
             QStringList({QStringLiteral("_"), QStringLiteral("Lösche Buchstabe"),
                          QStringLiteral("Lösche Wort")}));
    // Row 1 starts at 80 / 2 + 20 = 60, directly below a control row of one line, and the whole
    // board is two rows of 40 high. Speech being on through Auswahl changes none of this; only
    // Sprechen does.
    QCOMPARE(board.Rows[1]->Items[0]->y(), 80 / 2 + 20);
    QCOMPARE(board.TotalHeight, 80 * 2 / 2);
}

void TestSpeech::sprechenStandsUnderControlRowAndInsideWindow_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("50") << 50;
    QTest::newRow("80") << 80;
    QTest::newRow("100") << 100;
}

void TestSpeech::sprechenStandsUnderControlRowAndInsideWindow() {
    QFETCH(int, size);
    // A window without any speech settings, at the same size, supplies the reference geometry.
    // Comparing with it avoids fixed item widths, which depend on the font.
    UiFixture plain;
    plain.WriteIni("[System]\r\nSchrift=" + QByteArray::number(size) + "\r\n");
    plain.Create();
    plain.SetSlot(1, QStringLiteral("Ich;bin;müde"), QStringLiteral("2"), true);
    plain.Show();
    // The size under test has to stand in front of the [System] section that SpeechUi appends, as
    // the first one found wins.
    SpeechUi ui("[System]\r\nSchrift=" + QByteArray::number(size) +
                "\r\n[Sprache]\r\nSprechen=1\r\n");
    ui.Show();

    const TCharZeile& before = *plain.Board().Rows[0];
    const TCharZeile& row = *ui.Board().Rows[0];
    QCOMPARE(row.Count, 4);
    QCOMPARE(row.Items[3]->text(), QStringLiteral("Sprechen"));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(row.Items[i]->geometry(), before.Items[i]->geometry());
    // On the next line, at the left, wholly inside the board's box.
    const QRect speak = row.Items[3]->geometry();
    QCOMPARE(speak.x(), 20);
    // For size 80 this is 40 + 20 = 60, the place where row 1 would stand without "Sprechen".
    QCOMPARE(speak.y(), size / 2 + 20);
    QVERIFY(ui.Form1().GBChar->rect().contains(speak));
    // The configured rows move down by one row's spacing.
    QCOMPARE(ui.Board().Rows[1]->Items[0]->y(), size * 2 / 2 + 20);
    // The extra line counts as a third row. At size 80 the board is 120 high and its box 150; at
    // size 50 it is 75 and 105.
    QCOMPARE(ui.Board().TotalHeight, size * 3 / 2);
    QCOMPARE(ui.Form1().GBChar->height(), size * 3 / 2 + 30);
}

void TestSpeech::sprechenSpeaksAndLeavesTextAlone() {
    SpeechUi ui("[Sprache]\r\nSprechen=1\r\n");
    ui.Show();
    ui.Select(1, 0);
    ui.Select(1, 2);
    const QString before = ui.Output();
    QCOMPARE(before, QStringLiteral("Ich müde_"));
    // Item 3 of the control row is "Sprechen". Choosing it must act on the text without adding to
    // it, which is why the output is compared with its state before.
    ui.Select(0, 3);
    QCOMPARE(ui.Output(), before);
    QTRY_VERIFY(ui.fake);
    QCOMPARE(ui.fake->SpokenTexts(), QStringList{QStringLiteral("Ich müde")});
}

void TestSpeech::navigationReachesSprechen() {
    SpeechUi ui("[Sprache]\r\nSprechen=1\r\n");
    ui.Show();
    TCharArray& board = ui.Board();
    for (int i = 0; i < 3; ++i)
        board.CurrentZeile().NextItem();
    // Three steps lead from item 0 to item 3, the added one. One more wraps round to 0, and a step
    // back from there wraps to 3 again.
    QCOMPARE(board.Rows[0]->Current, 3);
    board.CurrentZeile().NextItem();
    QCOMPARE(board.Rows[0]->Current, 0);
    board.CurrentZeile().PrevItem();
    QCOMPARE(board.Rows[0]->Current, 3);
    // Down into a row of three: the column is carried as far as it goes.
    board.NextRow();
    QCOMPARE(board.CurrentRow, 1);
    // Column 3 doesn't exist in row 1, whose last index is 2, so the highlight stops at 2 instead
    // of pointing past the end.
    QCOMPARE(board.Rows[1]->Current, 2);
}

void TestSpeech::selectedItemIsSpoken_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("word, without its blank") << 1 << 1 << QStringLiteral("bin");
    // The item reads "_" on the board and is spoken as a word, since the bare sign would tell a
    // listener nothing.
    QTest::newRow("space item") << 0 << 0 << QStringLiteral("Leerzeichen");
    QTest::newRow("delete word") << 0 << 2 << QStringLiteral("Lösche Wort");
}

void TestSpeech::selectedItemIsSpoken() {
    QFETCH(int, row);
    QFETCH(int, item);
    QFETCH(QString, spoken);
    SpeechUi ui("[Sprache]\r\nAuswahl=1\r\n");
    ui.Show();
    QTRY_VERIFY(ui.fake);
    ui.Select(row, item);
    // Only Auswahl is switched on, so the highlight moves made by Select stay silent and the list
    // holds exactly one text.
    QCOMPARE(ui.fake->SpokenTexts(), QStringList{spoken});
}

void TestSpeech::highlightIsSpokenAndCutsOff() {
    SpeechUi ui("[Sprache]\r\nMarkierung=1\r\n");
    ui.Show();
    QTRY_VERIFY(ui.fake);
    QSignalSpy ended(ui.fake, &SpeechEngine::UtteranceEnded);
    TCharArray& board = ui.Board();
    // Moves from the space item to column 1, "Lösche Buchstabe". The row changes further down keep
    // that column, which leads to "bin" and back again.
    board.CurrentZeile().NextItem();
    QCOMPARE(ui.fake->SpokenTexts(), QStringList{QStringLiteral("Lösche Buchstabe")});
    // The fake doesn't begin an utterance by itself. Only after this call does Speaking hold the
    // number of the request, and only then is there something to cut off.
    ui.fake->ReportStarted();
    const quint64 first = ui.fake->Speaking;
    QVERIFY(first != 0);
    board.NextRow();
    // The next highlight cuts off the one still being spoken.
    QCOMPARE(ended.size(), 1);
    // The first argument of the signal is the number of the utterance. Comparing it shows that the
    // earlier one ended and not the new one.
    QCOMPARE(ended.first().first().value<quint64>(), first);
    QCOMPARE(ui.fake->SpokenTexts(),
             QStringList({QStringLiteral("Lösche Buchstabe"), QStringLiteral("bin")}));
    board.PrevRow();
    QCOMPARE(ui.fake->SpokenTexts().last(), QStringLiteral("Lösche Buchstabe"));
}

void TestSpeech::feedbackOffSaysNothing() {
    SpeechUi ui("[Sprache]\r\nSprechen=1\r\n");
    ui.Show();
    // Waits for the engine before anything is moved or selected. The empty list at the end then
    // means that nothing was asked for, not that no engine was there to ask.
    QTRY_VERIFY(ui.fake);
    ui.Board().NextRow();
    ui.Select(1, 1);
    QVERIFY(ui.fake->Spoken.isEmpty());
}

void TestSpeech::missingEngineDisablesCommands() {
    SpeechUi ui("[Sprache]\r\nSprechen=1\r\n", SpeechEngine::Status::Unavailable);
    ui.Show();
    QTRY_VERIFY(ui.fake);
    // The engine object exists, but its start ended in Unavailable. The menu entry follows the
    // engine's status, not its existence.
    QTRY_VERIFY(!FeatureOf<SpeechFeature>(ui.Form1()).Vorlesen->isEnabled());
    // The program works on: the text is composed, "Sprechen" says nothing and harms nothing.
    ui.Select(1, 0);
    ui.Select(0, 3);
    QCOMPARE(ui.Output(), QStringLiteral("Ich_"));
    QVERIFY(ui.fake->Spoken.isEmpty());

    TSpeechSetupForm& setup = FeatureOf<SpeechFeature>(*ui.windows->Form1).SetupWindow();
    setup.show();
    QCOMPARE(setup.LStatus->text(), ui.fake->MissingText());
    QVERIFY(!setup.LStatus->text().isEmpty());
    // The window takes over the engine's own explanation as its status text and locks the trial
    // button, as a trial would be silent.
    QVERIFY(!setup.BtnProbe->isEnabled());

    // The service comes up later: everything that speaks works again, and the window says so.
    ui.fake->ReportStatus(SpeechEngine::Status::Ready);
    QVERIFY(FeatureOf<SpeechFeature>(ui.Form1()).Vorlesen->isEnabled());
    QCOMPARE(setup.LStatus->text(), QStringLiteral("Die Sprachausgabe ist bereit."));
    QVERIFY(setup.BtnProbe->isEnabled());
    setup.hide();
    ui.Select(0, 3);
    // A single entry: the "Sprechen" chosen while the engine was missing was not stored up and
    // isn't spoken afterwards.
    QCOMPARE(ui.fake->SpokenTexts(), QStringList{QStringLiteral("Ich")});
    // The status works in both directions; losing the service later disables the command again.
    ui.fake->ReportStatus(SpeechEngine::Status::Unavailable);
    QVERIFY(!FeatureOf<SpeechFeature>(ui.Form1()).Vorlesen->isEnabled());
}

void TestSpeech::droppedTextIsToldOnce_data() {
    // The engine can report the loss of the text and the reason for it in either order. Both must
    // lead to the same single message.
    QTest::addColumn<bool>("knownBefore");
    QTest::newRow("dropped, then the engine says why") << false;
    QTest::newRow("the engine said why, then dropped") << true;
}

// "Vorlesen" finds the service gone: its text is dropped, and why is told once, through the
// problem path, whichever the engine reports first. The engine coming and going later, with
// nothing dropped, tells nothing more.
void TestSpeech::droppedTextIsToldOnce() {
    QFETCH(bool, knownBefore);
    SpeechUi ui;
    ModalAnswerer answerer;
    ui.Show();
    ui.Select(1, 0);
    FeatureOf<SpeechFeature>(ui.Form1()).Vorlesen->trigger();
    QVERIFY(ui.fake);
    QCOMPARE(ui.fake->SpokenTexts(), QStringList{QStringLiteral("Ich")});
    if (knownBefore)
        ui.fake->ReportStatus(SpeechEngine::Status::Unavailable);
    ui.fake->ReportDropped();
    if (!knownBefore)
        ui.fake->ReportStatus(SpeechEngine::Status::Unavailable);
    // The message may come through the event loop, so its arrival is waited for. The second count
    // at the end of the test makes sure that no further one follows.
    QTRY_COMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen.first().text, ui.fake->MissingText());
    QVERIFY(!FeatureOf<SpeechFeature>(ui.Form1()).Vorlesen->isEnabled());
    // A dropped text must not go on counting as being spoken, or whatever waits for its end would
    // wait forever.
    QVERIFY(!FeatureOf<SpeechFeature>(ui.Form1()).Speech().OutputSpeaking());

    // The same reports once more, but with no text under way. The reason has been told already, so
    // the count has to stay at 1.
    ui.fake->ReportStatus(SpeechEngine::Status::Ready);
    ui.fake->ReportStatus(SpeechEngine::Status::Unavailable);
    ui.fake->ReportDropped();
    QCoreApplication::processEvents();
    QCOMPARE(answerer.seen.size(), 1);
}

void TestSpeech::setupWindowShowsSettingsAndVoices() {
    SpeechUi ui("[Sprache]\r\nAuswahl=1\r\nStimme=German+f2\r\nTempo=-3\r\nLautstaerke=70\r\n");
    ui.Show();
    ModalAnswerer answerer;
    FeatureOf<SpeechFeature>(ui.Form1()).SprachSetup1->trigger();
    // The menu entry opens the window modally, and the answerer records and closes it like a
    // message box. To look at the controls, the test then shows the window itself with show(),
    // which doesn't block.
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen.first().objectName, QStringLiteral("SpeechSetupForm"));
    QCOMPARE(answerer.seen.first().title, QStringLiteral("Sprache einstellen"));

    TSpeechSetupForm& setup = FeatureOf<SpeechFeature>(*ui.windows->Form1).SetupWindow();
    setup.show();
    QVERIFY(!setup.CBSprechen->isChecked());
    QVERIFY(setup.CBAuswahl->isChecked());
    QVERIFY(!setup.CBMarkierung->isChecked());
    QCOMPARE(setup.SETempo->value(), -3);
    QCOMPARE(setup.SELautstaerke->value(), 70);
    QCOMPARE(setup.CBStimme->count(), 3); // the default and the engine's two voices
    QCOMPARE(setup.CBStimme->currentText(), QStringLiteral("German+f2"));
    QCOMPARE(setup.LStatus->text(), QStringLiteral("Die Sprachausgabe ist bereit."));
    QVERIFY(setup.BtnProbe->isEnabled());
    setup.hide();
}

// "saved" concerns the ini file only. What is in force changes with each of the three answers, as
// setupOkAnswers checks.
void TestSpeech::setupOkAnswers_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("closed");
    QTest::newRow("Ja") << int(QMessageBox::Yes) << true << true;
    QTest::newRow("Nein") << int(QMessageBox::No) << false << true;
    QTest::newRow("Abbrechen") << int(QMessageBox::Cancel) << false << false;
}

void TestSpeech::setupOkAnswers() {
    QFETCH(int, answer);
    QFETCH(bool, saved);
    QFETCH(bool, closed);
    SpeechUi ui;
    ui.Show();
    TSpeechSetupForm& setup = FeatureOf<SpeechFeature>(*ui.windows->Form1).SetupWindow();
    setup.show();
    setup.CBMarkierung->setChecked(true);
    setup.SETempo->setValue(4);
    setup.CBStimme->setCurrentIndex(setup.CBStimme->findText(QStringLiteral("German")));
    ModalAnswerer answerer{QMessageBox::StandardButton(answer)};
    setup.BtnOK->click();

    const ModalAnswerer::Seen& question = answerer.seen.first();
    QCOMPARE(question.title, QStringLiteral("Informationen"));
    QCOMPARE(question.text, QStringLiteral("Setup speichern?"));
    QStringList buttons = question.buttons; // in the order the platform lays them out
    // Sorting makes the comparison independent of the platform's button order. The ampersand sorts
    // before letters, so "&Ja" and "&Nein" come ahead of "Abbrechen".
    buttons.sort();
    QCOMPARE(buttons, QStringList({QStringLiteral("&Ja"), QStringLiteral("&Nein"),
                                   QStringLiteral("Abbrechen")}));
    QCOMPARE(setup.isVisible(), !closed);
    // OK puts the values into force whatever is answered.
    QVERIFY(FeatureOf<SpeechFeature>(ui.Form1()).Speech().Settings().SpeakHighlight);
    QCOMPARE(FeatureOf<SpeechFeature>(ui.Form1()).Speech().Settings().Rate, 4);

    // Without a save the file must still read as the defaults, although the edited values are in
    // force by now. After "Ja" it must hold the three edited values and defaults for the rest.
    SpeechSettings expected;
    if (saved) {
        QCOMPARE(answerer.seen.size(), 2);
        QCOMPARE(answerer.seen.at(1).text, QStringLiteral("Einstellungen gespeichert."));
        expected.SpeakHighlight = true;
        expected.Rate = 4;
        expected.Voice = QStringLiteral("German");
    }
    QCOMPARE(SpeechSettings::Read(IniFile(ui.IniPath())), expected);
    if (saved) {
        // Looks at the raw entry as well. Writing and reading through SpeechSettings would agree
        // with each other even under a wrong key name.
        IniFile file(ui.IniPath());
        QCOMPARE(file.ReadString(QStringLiteral("Sprache"), QStringLiteral("Markierung"), {}),
                 QStringLiteral("1"));
    }
    setup.hide();
}

void TestSpeech::setupCancelChangesNothing() {
    SpeechUi ui;
    ui.Show();
    TSpeechSetupForm& setup = FeatureOf<SpeechFeature>(*ui.windows->Form1).SetupWindow();
    setup.show();
    setup.CBAuswahl->setChecked(true);
    setup.BtnCancel->click();
    QVERIFY(!setup.isVisible());
    // The window was opened over default settings, so equality with a fresh SpeechSettings means
    // that the ticked box never came into force.
    QCOMPARE(FeatureOf<SpeechFeature>(ui.Form1()).Speech().Settings(), SpeechSettings());
    // The next showing starts from what is in force.
    setup.show();
    QVERIFY(!setup.CBAuswahl->isChecked());
    setup.hide();
}

void TestSpeech::setupAppliesControlItemKeepingText() {
    SpeechUi ui;
    ui.Show();
    ui.Select(1, 0);
    // A no-break space, which the text box shows as a plain one, is kept as it is.
    const QString composed = QStringLiteral("Ich_a\u00A0b");
    ui.Form1().Memo1->WriteText(composed);
    SpeechSettings settings;
    settings.ControlItem = true;
    FeatureOf<SpeechFeature>(ui.Form1()).ApplySettings(settings);
    // The row is inspected only after the board has been given the chance to follow the new
    // settings.
    LetBoardFollow();
    QCOMPARE(ui.Board().Rows[0]->Count, 4);
    QCOMPARE(ui.Output(), composed);
    settings.ControlItem = false;
    FeatureOf<SpeechFeature>(ui.Form1()).ApplySettings(settings);
    LetBoardFollow();
    QCOMPARE(ui.Board().Rows[0]->Count, 3);
    // Back at 60, the position before the item was added, so no gap is left where its line was.
    QCOMPARE(ui.Board().Rows[1]->Items[0]->y(), 80 / 2 + 20);
    QCOMPARE(ui.Output(), composed);
}

void TestSpeech::probeUsesWindowValues() {
    SpeechUi ui;
    ui.Show();
    TSpeechSetupForm& setup = FeatureOf<SpeechFeature>(*ui.windows->Form1).SetupWindow();
    setup.show();
    setup.SETempo->setValue(-5);
    setup.SELautstaerke->setValue(40);
    setup.CBStimme->setCurrentIndex(setup.CBStimme->findText(QStringLiteral("German+f2")));
    setup.BtnProbe->click();
    // None of the speech settings is on in this test, yet an engine exists by now: the setup
    // window needs one for the trial.
    QVERIFY(ui.fake);
    QCOMPARE(ui.fake->Spoken.size(), 1);
    QCOMPARE(ui.fake->Spoken.first().Text, TSpeechSetupForm::ProbeText);
    // Voice, rate and volume in this order. All three differ from what is in force, so the trial
    // can only have taken them from the controls.
    const SpeechParams expected{QStringLiteral("German+f2"), -5, 40};
    QCOMPARE(ui.fake->Spoken.first().Params, expected);
    // Trying is not choosing.
    QCOMPARE(FeatureOf<SpeechFeature>(ui.Form1()).Speech().Settings(), SpeechSettings());
    setup.hide();
}

// The public voice waits; the newest request is the one said; a highlight cue never waits.
void TestSpeech::pauseBeforeSpeakingIsReplacedByNewRequest() {
    SpeechUi ui("[Sprache]\r\nAuswahl=1\r\nMarkierung=1\r\nVorlauf=150\r\n");
    ui.Show();
    QTRY_VERIFY(ui.fake);
    QElapsedTimer waited;
    // Started ahead of the requests, so the time measured below covers the whole pause of 150 ms.
    // Only the lower limit is checked; a slow machine makes the time longer, never shorter.
    waited.start();
    ui.Select(1, 0);
    ui.fake->Spoken.clear(); // the highlight moves of Select were said at once
    ui.Select(1, 1);
    // With both settings on, a word is said twice: at once as a cue and after the pause as the
    // selection. "Ich" was still waiting when "bin" was selected, and it never appears again.
    QCOMPARE(ui.fake->SpokenTexts(), QStringList{QStringLiteral("bin")}); // the cue
    ui.fake->Spoken.clear();
    QTRY_COMPARE(ui.fake->SpokenTexts(), QStringList{QStringLiteral("bin")});
    QVERIFY2(waited.elapsed() >= 150, qPrintable(QString::number(waited.elapsed())));
    QCOMPARE(ui.fake->Spoken.first().Params, SpeechParams());

    // The composed text counts as being spoken from the request on, through its pause.
    SpeechFeedback& speech = FeatureOf<SpeechFeature>(ui.Form1()).Speech();
    QSignalSpy started(&speech, &SpeechFeedback::OutputStarted);
    QSignalSpy ended(&speech, &SpeechFeedback::OutputEnded);
    FeatureOf<SpeechFeature>(ui.Form1()).Vorlesen->trigger();
    QCOMPARE(started.size(), 1);
    // The signal carries the length of the text, 7 characters for "Ich bin", without the
    // underscore.
    QCOMPARE(started.first().first().toInt(), int(QStringLiteral("Ich bin").size()));
    QVERIFY(speech.OutputSpeaking());
    // Still only the "bin" from before: the output has been announced as started while the engine
    // has not yet been asked. The count goes to 2 when the pause is over.
    QCOMPARE(ui.fake->Spoken.size(), 1);
    QTRY_COMPARE(ui.fake->Spoken.size(), 2);
    QCOMPARE(ui.fake->Spoken.last().Text, QStringLiteral("Ich bin"));
    QVERIFY(speech.OutputSpeaking());
    // The fake reports nothing unless told to, so the test plays the engine's part here. The end
    // of the utterance is what ends the output.
    ui.fake->ReportStarted();
    ui.fake->ReportEnded();
    QCOMPARE(ended.size(), 1);
    QVERIFY(!speech.OutputSpeaking());

    // A selection asked for during the text's pause takes its place: the text is not said.
    FeatureOf<SpeechFeature>(ui.Form1()).Vorlesen->trigger();
    ui.Select(1, 2);
    // The waiting text counts as ended the moment it is replaced, though it was never said. Each
    // OutputStarted thus gets its OutputEnded.
    QCOMPARE(ended.size(), 2);
    QTRY_COMPARE(ui.fake->Spoken.size(), 4); // the cue for "müde", then "müde" itself
    QCOMPARE(ui.fake->SpokenTexts().mid(2),
             QStringList({QStringLiteral("müde"), QStringLiteral("müde")}));
    // Two starts for two uses of "Vorlesen". Speaking a selection doesn't count as output of the
    // composed text.
    QCOMPARE(started.size(), 2);
}

void TestSpeech::probeWaitsForWindowPause() {
    SpeechUi ui;
    ui.Show();
    TSpeechSetupForm& setup = FeatureOf<SpeechFeature>(*ui.windows->Form1).SetupWindow();
    setup.show();
    setup.SEVorlauf->setValue(100);
    setup.BtnProbe->click();
    QVERIFY(ui.fake);
    // Checked right after the click, before the event loop can run down the 100 ms entered in the
    // window.
    QVERIFY(ui.fake->Spoken.isEmpty());
    QTRY_COMPARE(ui.fake->SpokenTexts(), QStringList{TSpeechSetupForm::ProbeText});
    // The pause came from the control alone; the one in force is still 0.
    QCOMPARE(FeatureOf<SpeechFeature>(ui.Form1()).Speech().Settings().LeadInMs, 0);
    setup.hide();
}

void TestSpeech::setupShowsScanAndCueVoiceSettings() {
    SpeechUi ui("[Sprache]\r\nMarkierung=1\r\nAbwarten=1\r\nAbstand=450\r\nAnhalten=1\r\n"
                "Vorlauf=250\r\nEigeneHinweisstimme=1\r\nHinweisStimme=German+f2\r\n"
                "HinweisTempo=5\r\nHinweisLautstaerke=40\r\n");
    ui.Show();
    TSpeechSetupForm& setup = FeatureOf<SpeechFeature>(*ui.windows->Form1).SetupWindow();
    setup.show();
    QVERIFY(setup.CBAbwarten->isChecked());
    // The ini values are chosen to differ from the defaults (300 for this one, 3 and 60 for the
    // cue's rate and volume), so a control that missed its key would be noticed.
    QCOMPARE(setup.SEAbstand->value(), 450);
    QVERIFY(setup.CBAnhalten->isChecked());
    QCOMPARE(setup.SEVorlauf->value(), 250);
    QVERIFY(setup.CBHinweisStimme->isChecked());
    QCOMPARE(setup.CBHinweisAuswahl->currentText(), QStringLiteral("German+f2"));
    QCOMPARE(setup.CBHinweisAuswahl->count(), 3);
    QCOMPARE(setup.SEHinweisTempo->value(), 5);
    QCOMPARE(setup.SEHinweisLautstaerke->value(), 40);
    QCOMPARE(setup.CBStimme->currentIndex(), 0); // the public voice stays the default
    // Reading all controls back must give the settings in force. This also covers fields that the
    // single checks above leave out.
    QCOMPARE(setup.ControlSettings(), FeatureOf<SpeechFeature>(ui.Form1()).Speech().Settings());
    // Inside the window, one under the other.
    for (QWidget* control : setup.findChildren<QWidget*>()) {
        // geometry() is relative to the direct parent, so only immediate children can be measured
        // against the window's own rectangle.
        if (control->parentWidget() == &setup)
            QVERIFY2(setup.rect().contains(control->geometry()), qPrintable(control->objectName()));
    }
    setup.hide();
}

void TestSpeech::setupGreysOutWhatDoesNotApply() {
    // The waiting and the cue voice are both switched on in the file, but Markierung, on which
    // they depend, is not.
    SpeechUi ui("[Sprache]\r\nAbwarten=1\r\nEigeneHinweisstimme=1\r\n");
    ui.Show();
    TSpeechSetupForm& setup = FeatureOf<SpeechFeature>(*ui.windows->Form1).SetupWindow();
    setup.show();
    // Without the highlight spoken, neither the waiting nor the cue voice applies.
    QVERIFY(!setup.CBAbwarten->isEnabled());
    QVERIFY(!setup.SEAbstand->isEnabled());
    QVERIFY(!setup.CBHinweisStimme->isEnabled());
    QVERIFY(!setup.SEHinweisTempo->isEnabled());
    // Pausing the scan and the lead-in apply to all speech and so don't depend on the highlight.
    QVERIFY(setup.CBAnhalten->isEnabled());
    QVERIFY(setup.SEVorlauf->isEnabled());
    // One tick frees everything below it at once, since the boxes on the second level were already
    // ticked from the file.
    setup.CBMarkierung->setChecked(true);
    QVERIFY(setup.CBAbwarten->isEnabled());
    QVERIFY(setup.SEAbstand->isEnabled());
    QVERIFY(setup.CBHinweisAuswahl->isEnabled());
    QVERIFY(setup.SEHinweisLautstaerke->isEnabled());
    // The dependence has two levels. With the highlight still on, unticking the cue voice locks
    // only the controls that belong to it.
    setup.CBHinweisStimme->setChecked(false);
    QVERIFY(!setup.CBHinweisAuswahl->isEnabled());
    QVERIFY(!setup.SEHinweisTempo->isEnabled());
    setup.CBAbwarten->setChecked(false);
    QVERIFY(!setup.SEAbstand->isEnabled());
    // Greyed out is not forgotten: what was chosen stays chosen.
    QCOMPARE(setup.SEAbstand->value(), 300);
    setup.hide();
}

void TestSpeech::setupSavesScanAndCueVoiceSettings() {
    SpeechUi ui;
    ui.Show();
    TSpeechSetupForm& setup = FeatureOf<SpeechFeature>(*ui.windows->Form1).SetupWindow();
    setup.show();
    // These defaults are checked first, so that the values set below are known to be real changes.
    QCOMPARE(setup.SEHinweisTempo->value(), 3);
    QCOMPARE(setup.SEHinweisLautstaerke->value(), 60);
    QCOMPARE(setup.SEAbstand->value(), 300);
    setup.CBMarkierung->setChecked(true);
    setup.CBAbwarten->setChecked(true);
    setup.SEAbstand->setValue(200);
    setup.CBAnhalten->setChecked(true);
    setup.SEVorlauf->setValue(2000);
    setup.CBHinweisStimme->setChecked(true);
    // findText gives -1 for a voice that isn't listed, which would clear the selection. The
    // comparison of CueVoice further down would then fail.
    setup.CBHinweisAuswahl->setCurrentIndex(
        setup.CBHinweisAuswahl->findText(QStringLiteral("German")));
    setup.SEHinweisTempo->setValue(-1);
    setup.SEHinweisLautstaerke->setValue(20);
    ModalAnswerer answerer{QMessageBox::Yes};
    setup.BtnOK->click();
    QVERIFY(!setup.isVisible());

    // Only the edited fields are set. Comparing whole objects also proves that saving left the
    // public voice and the other settings at their defaults.
    SpeechSettings expected;
    expected.SpeakHighlight = true;
    expected.WaitForCue = true;
    expected.CueGapMs = 200;
    expected.PauseScanWhileSpeaking = true;
    expected.LeadInMs = 2000;
    expected.OwnCueVoice = true;
    expected.CueVoice = QStringLiteral("German");
    expected.CueRate = -1;
    expected.CueVolume = 20;
    QCOMPARE(FeatureOf<SpeechFeature>(ui.Form1()).Speech().Settings(), expected);
    // Read anew from the file, independently of the settings held in memory that the line above
    // compares.
    QCOMPARE(SpeechSettings::Read(IniFile(ui.IniPath())), expected);
    // Shown again, the window starts from what is now in force.
    setup.show();
    QCOMPARE(setup.ControlSettings(), expected);
    setup.hide();
}

// Two engines are never being created at the same time: the cue engine waits for the public one.
void TestSpeech::cueEngineStartsAfterPublicEngine() {
    SpeechUi ui("[Sprache]\r\nMarkierung=1\r\nEigeneHinweisstimme=1\r\n");
    QList<FakeSpeechEngine*> engines;
    // Replaces the factory that SpeechUi installed, so ui.fake stays null in this test and the
    // engines are reached through the list. It has to happen before Show(), which sets the start
    // going.
    FeatureOf<SpeechFeature>(ui.Form1()).Speech().SetEngineFactory([&engines] {
        auto engine = std::make_unique<FakeSpeechEngine>();
        // The list is still empty when the first engine is made, so that one hangs in Starting,
        // while the second would be Ready as soon as it is started. This holds open the interval
        // the test wants to look at.
        engine->StatusAfterStart =
            engines.isEmpty() ? SpeechEngine::Status::Starting : SpeechEngine::Status::Ready;
        engines << engine.get();
        return engine;
    });
    ui.Show();
    // Both objects exist early; what is held back is the start of the second one, as the two
    // StartCalls show.
    QTRY_COMPARE(engines.size(), 2);
    FakeSpeechEngine& publicVoice = *engines.at(0);
    FakeSpeechEngine& cueVoice = *engines.at(1);
    QCOMPARE(publicVoice.StartCalls, 1);
    QCOMPARE(cueVoice.StartCalls, 0);
    // A cue while it waits is let go, and does not start it either.
    ui.Board().NextRow();
    // Moving the highlight would normally give a cue. Neither this engine nor, as checked at the
    // end, the public one takes it over.
    QVERIFY(cueVoice.Spoken.isEmpty());
    QCOMPARE(cueVoice.CurrentStatus(), SpeechEngine::Status::NotStarted);

    publicVoice.ReportStatus(SpeechEngine::Status::Ready);
    // No waiting is needed: the public engine's report of being ready starts the cue engine within
    // the same call.
    QCOMPARE(cueVoice.StartCalls, 1);
    QCOMPARE(cueVoice.CurrentStatus(), SpeechEngine::Status::Ready);
    ui.Board().PrevRow();
    // Back on the space item of row 0. It is the only text, so the cue missed during the wait was
    // not made up for later.
    QCOMPARE(cueVoice.SpokenTexts(), QStringList{QStringLiteral("Leerzeichen")});
    QVERIFY(publicVoice.Spoken.isEmpty());
}

// Supplies main() with a QApplication, which the windows need. The moc output is included below
// because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestSpeech)
#include "test_speech.moc"
