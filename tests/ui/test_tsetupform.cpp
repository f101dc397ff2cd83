// The board setup window: its controls, loading and saving the definition, the row count,
// OK with its question, "Anwenden", the colour boxes' key filter and the colour chooser.
#include "settings/windows1252.h"
#include "testsupport/modalanswerer.h"
#include "ui/uifixture.h"
#include "ui/widgets/colordigitbox.h"
#include "ui/widgets/colorpanel.h"
#include "ui/widgets/messageboxes.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs an action once on the first modal window of that object name; it looks from a timer,
// so it also reaches windows opened inside the code under test.
class WhenModal : public QObject {
public:
    WhenModal(QString name, std::function<void(QWidget*)> action)
        : m_name(std::move(name))
        , m_action(std::move(action)) {
        // The timer ticks inside the nested event loop of a modal window, so the action runs while
        // the click or trigger that opened the window has not yet returned. An answerer must
        // therefore exist before the window is opened.
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // The name check leaves other modal windows, such as message boxes, to whoever answers
            // those. The timer is not stopped after the action; later ticks end here because of
            // the flag.
            if (!modal || modal->objectName() != m_name || done)
                return;
            // Set before the action runs: an action that spins the event loop again lets the timer
            // tick, and without the flag the action would start a second time.
            done = true;
            m_action(modal);
        });
        m_timer.start(5);
    }
    // Public so that a test can check that the window came up at all; otherwise the action would
    // be skipped without a failure.
    bool done = false;

private:
    QString m_name;
    std::function<void(QWidget*)> m_action;
    QTimer m_timer;
};

// Answers the colour chooser: records the colour it opened with, then chooses a colour or
// cancels (an invalid colour).
struct ChooserAnswer {
    // The lambda holds this, so the object has to stay where it was built. The timer object inside
    // is a QObject and cannot be copied, which makes the whole struct uncopyable too.
    explicit ChooserAnswer(QColor choice)
        : modal(u"CD"_s, [this, choice](QWidget* window) {
            auto* chooser = qobject_cast<QColorDialog*>(window);
            // Read before any choice is made, as setCurrentColor below would overwrite the colour
            // the chooser opened with.
            opened = chooser->currentColor();
            if (choice.isValid()) {
                chooser->setCurrentColor(choice);
                chooser->accept();
            } else {
                chooser->reject();
            }
        }) {}
    // Declared before the timer object, so it is constructed earlier and destroyed later than the
    // lambda that writes to it.
    QColor opened;
    WhenModal modal;
};

const QString MissingDefinition = u"Datei Zeigwort.Ini nicht gefunden.\n"
                                  u"Ini-Datei wiederherstellen oder\n"
                                  u"Tafelsetup durchführen und speichern"_s;

// Serves as the starting file and, in several tests, as the expected bytes afterwards, which shows
// that nothing was written. The rows differ in item count, digit and TB flag, so mixed-up rows are
// noticed. A board built from it counts 4, because row 0 is there besides the three stored ones.
QByteArray ThreeRows() {
    return "[Tafel]\r\nAnzahl=3\r\nZeile1_Text=ja;nein\r\nZeile1_Farbe=2\r\nZeile1_TB=1\r\n"
           "Zeile2_Text=a;e;i\r\nZeile2_Farbe=4\r\nZeile2_TB=0\r\n"
           "Zeile3_Text=b;c\r\nZeile3_Farbe=5\r\nZeile3_TB=0\r\n";
}

// Opened without the Text flag, so the CRLF line ends stay in the result. A file that cannot be
// opened gives an empty array, the same as an empty file.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the table for the slot of the same name. Each test builds its own window, so they do
// not depend on one another.
class TestTSetupForm : public QObject {
    Q_OBJECT

private slots:
    void designedWindow();
    void longRowShowsItsBeginning();
    void definitionIsWhatTheControlsHold();
    void firstStartWithoutFile();
    void missingDefinition_data();
    void missingDefinition();
    void countWithOnlyRowOneStored();
    void storedDigitShownWhole();
    void storedRowsReachTheBoard();
    void rowCountWithGaps_data();
    void rowCountWithGaps();
    void okWithAllSlotsBlank_data();
    void okWithAllSlotsBlank();
    void okAnswered_data();
    void okAnswered();
    void saveWithFewerRowsLeavesNoStaleKeys();
    void saveIntoWriteProtectedFile();
    void anwendenFillsEmptyDigit();
    void anwendenWithAllSlotsBlankDoesNothing();
    void anwendenWithBadDigitKeepsWindowOpen();
    void keyFilter_data();
    void keyFilter();
    void pasteFromContextMenu();
    void colourChooser();
    void newActiveColourAtNextMove();
    void abbrechenKeepsEdits();
    void controlsAndDefinitionAgree();
    void savedDefinitionReadsBackAtNextStart();
    void outputFromBoardOfWindowsFile();
    void windowOfItsOwnUsesItsFileAndApply();
};

void TestTSetupForm::designedWindow() {
    UiFixture ui;
    ui.Create();
    TSetupForm& setup = *ui.windows->SetupForm;
    QCOMPARE(setup.windowTitle(), u"Tafel konfigurieren"_s);
    QCOMPARE(setup.frameGeometry(), QRect(312, 161, 366, 623));
    QCOMPARE(setup.GBColor->title(), u"Textfarben"_s);
    QCOMPARE(setup.GBColor->geometry(), QRect(0, 0, setup.width(), 49));
    QCOMPARE(setup.GBText->title(), u"Textzeilen"_s);
    QCOMPARE(setup.GBText->geometry(), QRect(0, 49, setup.width(), 480));
    // The arrays are used from index 1, so that k is the number on the panel as well as the
    // palette entry. Entry 9 is the highlight colour and has a caption in place of its number.
    for (int k = 1; k <= 9; ++k) {
        ColorPanel* panel = setup.findChild<ColorPanel*>(u"C%1"_s.arg(k));
        QVERIFY(panel);
        QCOMPARE(setup.ColorPanels[k], panel);
        QCOMPARE(panel->parentWidget(), setup.GBColor);
        QCOMPARE(panel->Tag(), k);
        QCOMPARE(panel->text(), k == 9 ? u"Aktive Farbe"_s : QString::number(k));
        // Panels 1 to 8 stand 32 pixels apart: panel 1 at x = 16, panel 8 at 16 + 32 * 7 = 240.
        // Panel 9 leaves this grid and is wider.
        QCOMPARE(panel->geometry(),
                 k == 9 ? QRect(280, 16, 65, 25) : QRect(16 + 32 * (k - 1), 16, 25, 25));
    }
    const QList<std::pair<QString, int>> labels = {
        {u"Text"_s, 20}, {u"Farbe"_s, 264}, {u"Leerz."_s, 308}};
    // The object names count from 1 and the list from 0, hence the i + 1.
    for (int i = 0; i < 3; ++i) {
        auto* label = setup.GBText->findChild<QLabel*>(u"Label%1"_s.arg(i + 1));
        QVERIFY(label);
        QCOMPARE(label->text(), labels[i].first);
        QCOMPARE(label->pos(), QPoint(labels[i].second, 16));
    }
    // Slot n stands at y = 32 * n + 8, so slot 1 is at 40 and slot 13 at 424. Text, digit and
    // check box of a slot share that y.
    for (int n = 1; n <= 13; ++n) {
        QCOMPARE(setup.TextEdits[n]->parentWidget(), setup.GBText);
        QCOMPARE(setup.TextEdits[n]->pos(), QPoint(20, 32 * n + 8));
        QCOMPARE(setup.TextEdits[n]->width(), 240);
        QCOMPARE(setup.TextEdits[n]->font().pointSize(), 10);
        QVERIFY(setup.TextEdits[n]->font().bold());
        QCOMPARE(setup.ColorEdits[n]->pos(), QPoint(270, 32 * n + 8));
        QCOMPARE(setup.ColorEdits[n]->width(), 26);
        QVERIFY(setup.ColorEdits[n]->font().bold());
        QCOMPARE(setup.SpaceChecks[n]->pos(), QPoint(306, 32 * n + 8));
        QVERIFY(setup.SpaceChecks[n]->text().isEmpty());
    }
    QCOMPARE(setup.TextEdits[13]->y(), 424);
    const QList<std::tuple<QPushButton*, QString, int>> buttons = {
        {setup.BitBtn1, u"Abbrechen"_s, 20},
        {setup.BitBtn3, u"Anwenden"_s, 144},
        {setup.BitBtn2, u"OK"_s, 264}};
    for (const auto& [button, caption, left] : buttons) {
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->geometry(), QRect(left, 552, 75, 25));
    }
    // The default button of a dialog is the one the Enter key presses.
    QVERIFY(setup.BitBtn2->isDefault());
    // Tab order: each slot's text, digit and check box in turn.
    QCOMPARE(setup.TextEdits[1]->nextInFocusChain(), setup.ColorEdits[1]);
    QCOMPARE(setup.ColorEdits[1]->nextInFocusChain(), setup.SpaceChecks[1]);
    QCOMPARE(setup.SpaceChecks[1]->nextInFocusChain(), setup.TextEdits[2]);
}

void TestTSetupForm::firstStartWithoutFile() {
    UiFixture ui;
    TForm1& form = ui.Create();
    // The message comes while the windows are created, before the main window is shown.
    QCOMPARE(ui.startMessages.size(), 1);
    const ModalAnswerer::Seen& message = ui.startMessages.first();
    QCOMPARE(message.text, MissingDefinition);
    QCOMPARE(message.title, ProgramTitle());
    QCOMPARE(message.icon, QMessageBox::NoIcon);
    QCOMPARE(message.buttons, QStringList({u"OK"_s}));
    QVERIFY(!form.isVisible());
    TSetupForm& setup = *ui.windows->SetupForm;
    QCOMPARE(setup.RowCount(), 0);
    // Without a file the window must hold exactly what a default constructed definition holds,
    // palette included.
    QCOMPARE(setup.Definition(), BoardDefinition{});
    for (int n = 1; n <= 13; ++n) {
        QVERIFY(setup.TextEdits[n]->text().isEmpty());
        QVERIFY(setup.ColorEdits[n]->text().isEmpty());
        QVERIFY(!setup.SpaceChecks[n]->isChecked());
    }
    // Each colour is checked in three places: the window's palette, the panel's own value and the
    // pixels painted.
    for (int k = 1; k <= 9; ++k) {
        QCOMPARE(setup.Palette(k), BoardDefinition::DefaultEntry(k));
        QCOMPARE(setup.ColorPanels[k]->Color(), BoardDefinition::DefaultEntry(k));
        // What the panel shows: a point inside its frame, away from the caption.
        QCOMPARE(setup.ColorPanels[k]->grab().toImage().pixelColor(4, 4),
                 ToQColor(BoardDefinition::DefaultEntry(k)));
    }
    ui.Show();
    // Only row 0 is there, since no text row is defined.
    QCOMPARE(ui.Board().Count, 1);
    // Starting and showing the windows must not create the settings file; that is left to saving.
    QVERIFY(!QFile::exists(ui.IniPath()));
}

void TestTSetupForm::missingDefinition_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("messages");
    QTest::addColumn<int>("rows");
    QTest::newRow("no Tafel") << QByteArray("[System]\r\nSchrift=70\r\n") << 1 << 0;
    // The count decides, not the keys: a stored row text is ignored when Anzahl is 0.
    QTest::newRow("Anzahl 0") << QByteArray("[Tafel]\r\nAnzahl=0\r\nZeile1_Text=a\r\n") << 1 << 0;
    // A value that is not wholly a number counts as 0, so "3x" does not give three rows.
    QTest::newRow("Anzahl malformed") << QByteArray("[Tafel]\r\nAnzahl=3x\r\n") << 1 << 0;
    // The message belongs to a count of 0. A count of -1 gives no rows either, but no message, and
    // the palette entry in this file must still be read.
    QTest::newRow("Anzahl negative, no message")
        << QByteArray("[Tafel]\r\nAnzahl=-1\r\nZeile1_Text=a\r\n[Colors]\r\nC9=255\r\n") << 0 << 0;
    // Fourteen rows are stored and 99 announced, yet only the 13 slots of the window can be
    // filled. The rows have no text key, so they show the "?" placeholder.
    QByteArray many = "[Tafel]\r\nAnzahl=99\r\n";
    for (int n = 1; n <= 14; ++n)
        many += QByteArray("Zeile") + QByteArray::number(n) + "_Farbe=3\r\n";
    QTest::newRow("Anzahl above 13, first 13 rows") << many << 0 << 13;
}

void TestTSetupForm::missingDefinition() {
    QFETCH(QByteArray, file);
    QFETCH(int, messages);
    QFETCH(int, rows);
    UiFixture ui;
    ui.WriteIni(file);
    ui.Create();
    QCOMPARE(ui.startMessages.size(), messages);
    // Guarded because first() must not be called on an empty list.
    if (messages > 0)
        QCOMPARE(ui.startMessages.first().text, MissingDefinition);
    TSetupForm& setup = *ui.windows->SetupForm;
    QCOMPARE(setup.RowCount(), rows);
    // Within the count, a row whose text key is missing shows "?"; outside it the slot stays
    // empty.
    QCOMPARE(setup.TextEdits[1]->text(), rows > 0 ? u"?"_s : QString());
    if (file.contains("C9=255"))
        QCOMPARE(setup.ActiveColor(), WinColor(255)); // the palette is read all the same
    ui.Show();
    // Row 0 adds one: 0 stored rows give 1, 13 give 14.
    QCOMPARE(ui.Board().Count, 1 + rows);
}

void TestTSetupForm::longRowShowsItsBeginning() {
    UiFixture ui;
    // Longer than the 240 pixel box can show. A QLineEdit leaves the cursor at the end after
    // setText and scrolls there, so the window has to move it back to 0 for the first words to be
    // seen.
    const QString longRow = u"ja;nein;bitte;danke;Hallo;tsch\u00FCss;Mama;Papa;Oma;Opa"_s;
    // This file is written as UTF-8, unlike the files with Windows-1252 bytes in other tests; the
    // ü has to come back intact all the same.
    ui.WriteIni((u"[Tafel]\r\nAnzahl=1\r\nZeile1_Text="_s + longRow + u"\r\n"_s).toUtf8());
    ui.Create();
    TSetupForm& setup = *ui.windows->SetupForm;
    QCOMPARE(setup.TextEdits[1]->text(), longRow);
    QCOMPARE(setup.TextEdits[1]->cursorPosition(), 0);
}

// Whether the row slots exist yet or not, the definition holds what they show: a row longer
// than a text box can hold is cut alike.
void TestTSetupForm::definitionIsWhatTheControlsHold() {
    UiFixture ui;
    ui.WriteIni(ThreeRows());
    ui.Create();
    TSetupForm& setup = *ui.windows->SetupForm;
    BoardDefinition definition = setup.Definition();
    // 8 characters repeated 5000 times are 40000, more than the 32767 a QLineEdit holds by
    // default.
    const QString longRow = u"ja;nein;"_s.repeated(5000);
    definition.Slot(1).Text = longRow;
    // Two characters on purpose: the limit to one digit concerns typing and pasting, not a
    // definition that is handed in.
    definition.Slot(1).Digit = u"12"_s;
    definition.Slot(2).Space = true;
    setup.SetDefinition(definition);
    const BoardDefinition given = setup.Definition();
    // The limit is asked from a fresh QLineEdit, so the test follows the library's default and
    // does not repeat the number.
    QCOMPARE(given.Slot(1).Text, longRow.left(QLineEdit().maxLength()));
    for (int n = 1; n <= 13; ++n) {
        QCOMPARE(setup.TextEdits[n]->text(), given.Slot(n).Text);
        QCOMPARE(setup.ColorEdits[n]->text(), given.Slot(n).Digit);
        QCOMPARE(setup.SpaceChecks[n]->isChecked(), given.Slot(n).Space);
    }
    // Read again after the controls have been used, so a value that changes only once the slots
    // are there would show up as a difference.
    QCOMPARE(setup.Definition(), given);
}

void TestTSetupForm::countWithOnlyRowOneStored() {
    UiFixture ui;
    ui.WriteIni("[Tafel]\r\nAnzahl=3\r\nZeile1_Text=ja;nein\r\n");
    ui.Create();
    QVERIFY(ui.startMessages.isEmpty());
    TSetupForm& setup = *ui.windows->SetupForm;
    QCOMPARE(setup.RowCount(), 3);
    // Slots 2 and 3 lie within the count of 3 but have no text key, so they get "?". Slot 4 lies
    // beyond it and stays empty.
    const QStringList texts = {u"ja;nein"_s, u"?"_s, u"?"_s, QString()};
    for (int n = 1; n <= 4; ++n) {
        QCOMPARE(setup.TextEdits[n]->text(), texts[n - 1]);
        QVERIFY(setup.ColorEdits[n]->text().isEmpty());
        QVERIFY(!setup.SpaceChecks[n]->isChecked());
    }
}

void TestTSetupForm::storedDigitShownWhole() {
    UiFixture ui;
    ui.WriteIni("[Tafel]\r\nAnzahl=1\r\nZeile1_Text=a\r\nZeile1_Farbe=12\r\n");
    ui.Create();
    QCOMPARE(ui.windows->SetupForm->ColorEdits[1]->text(), u"12"_s);
    ui.Show();
    // The box keeps both characters, while the item on the board is coloured with palette entry 1.
    QCOMPARE(ui.Board().Rows[1]->Items[0]->Tag, BoardDefinition::DefaultEntry(1));
}

void TestTSetupForm::storedRowsReachTheBoard() {
    UiFixture ui;
    // 1193046 is 0x123456. Only entry 4 is stored, so the other entries keep their defaults, as
    // rows 1 and 3 show below.
    ui.WriteIni(ThreeRows() + "[Colors]\r\nC4=1193046\r\n");
    ui.Create();
    QVERIFY(ui.startMessages.isEmpty());
    ui.Show();
    TCharArray& board = ui.Board();
    QCOMPARE(board.Count, 4);
    // With TB set, an output ends in "_", which later stands for a blank. The caption of the item
    // does not get it.
    QCOMPARE(board.Rows[1]->Outputs, QStringList({u"ja_"_s, u"nein_"_s}));
    QCOMPARE(board.Rows[1]->Items[1]->text(), u"nein"_s);
    QCOMPARE(board.Rows[1]->Items[0]->Tag, BoardDefinition::DefaultEntry(2));
    QCOMPARE(board.Rows[2]->Outputs, QStringList({u"a"_s, u"e"_s, u"i"_s}));
    // Row 2 has digit 4, so its items carry the stored entry and not the default one.
    QCOMPARE(board.Rows[2]->Items[2]->Tag, WinColor(1193046));
    QCOMPARE(board.Rows[3]->Items[0]->Tag, BoardDefinition::DefaultEntry(5));
}

void TestTSetupForm::rowCountWithGaps_data() {
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Anwenden") << false;
}

void TestTSetupForm::rowCountWithGaps() {
    QFETCH(bool, ok);
    UiFixture ui;
    ui.CreateAndShow();
    TSetupForm& setup = *ui.windows->SetupForm;
    setup.show();
    // Slots 1, 2 and 5 get a text, 3 holds blanks and 4 is left empty, so the last text is below a
    // gap of two.
    setup.TextEdits[1]->setText(u"a"_s);
    setup.TextEdits[2]->setText(u"b"_s);
    setup.TextEdits[3]->setText(u"   "_s); // a slot of blanks is blank
    setup.TextEdits[5]->setText(u"c"_s);
    setup.ColorEdits[5]->setText(u"3"_s);
    // Needed for OK, whose question is answered with No so that the window closes unsaved.
    ModalAnswerer answerer(QMessageBox::No);
    (ok ? setup.BitBtn2 : setup.BitBtn3)->click();
    // The count is the position of the last slot with a text, here 5, and not the number of texts,
    // which is 3.
    QCOMPARE(setup.RowCount(), 5);
    if (!ok) {
        // Blank slots below the last text are rows that repeat the row above.
        QCOMPARE(ui.Board().Count, 6);
        // Row 4 is blank and so is row 3 above it, so the repetition passes through both from row
        // 2.
        QCOMPARE(ui.Board().Rows[4]->Outputs, QStringList({u"b"_s}));
        // The missing digit is filled in for a blank slot too, as it is a row of the board like
        // the others.
        QCOMPARE(setup.ColorEdits[3]->text(), u"1"_s);
    }
}

void TestTSetupForm::okWithAllSlotsBlank_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("only blanks") << u"  \t "_s;
}

void TestTSetupForm::okWithAllSlotsBlank() {
    QFETCH(QString, text);
    UiFixture ui;
    ui.WriteIni(ThreeRows());
    ui.CreateAndShow();
    TSetupForm& setup = *ui.windows->SetupForm;
    const QByteArray before = FileBytes(ui.IniPath());
    // Kept as a bare address only to tell later whether the form still holds the same board
    // object.
    const TCharArray* board = ui.windows->Form1->Board.get();
    setup.show();
    // Only the texts are emptied. Digits and check boxes of the stored rows stay as they are,
    // which shows that they do not count as rows.
    for (int n = 1; n <= 13; ++n)
        setup.TextEdits[n]->setText(n == 2 ? text : QString());
    // Should a question come up after all, Yes would save it and the entry in seen would fail the
    // test.
    ModalAnswerer answerer(QMessageBox::Yes);
    setup.BitBtn2->click();
    QVERIFY(answerer.seen.isEmpty()); // no question
    QVERIFY(!setup.isVisible());
    // The window closes as accepted even though there was nothing to save.
    QCOMPARE(setup.result(), int(QDialog::Accepted));
    QCOMPARE(setup.RowCount(), 0);
    QCOMPARE(FileBytes(ui.IniPath()), before);
    QCOMPARE(ui.windows->Form1->Board.get(), board); // not rebuilt
    QCOMPARE(board->Count, 4);
}

void TestTSetupForm::okAnswered_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("Ja") << int(QMessageBox::Yes);
    QTest::newRow("Nein") << int(QMessageBox::No);
    QTest::newRow("Abbrechen") << int(QMessageBox::Cancel);
}

void TestTSetupForm::okAnswered() {
    QFETCH(int, answer);
    UiFixture ui;
    // A section the window knows nothing about, to see that saving keeps it. With no [Tafel] the
    // board starts with row 0 alone.
    ui.WriteIni("[Keyboard]\r\nSpeed=8\r\n");
    TForm1& form = ui.CreateAndShow();
    TSetupForm& setup = *ui.windows->SetupForm;
    setup.show();
    setup.TextEdits[1]->setText(u"ja;nein"_s);
    setup.ColorEdits[1]->setText(u"2"_s);
    setup.SpaceChecks[1]->setChecked(true);
    setup.TextEdits[3]->setText(u"Grüße"_s);
    // Blanks far below the last text must not raise the count from 3 to 7.
    setup.TextEdits[7]->setText(u"   "_s);
    // The braces matter: with parentheses this would declare a function taking a parameter named
    // answer, not an object.
    ModalAnswerer answerer{QMessageBox::StandardButton(answer)};
    setup.BitBtn2->click();
    QVERIFY(!answerer.seen.isEmpty());
    const ModalAnswerer::Seen& question = answerer.seen.first();
    QCOMPARE(question.text, u"Setup speichern?"_s);
    QCOMPARE(question.title, u"Informationen"_s);
    QCOMPARE(question.icon, QMessageBox::Information);
    // Sorted because the order of the buttons in a message box depends on the platform's style.
    // "&" sorts before the letters.
    QStringList buttons = question.buttons;
    buttons.sort();
    QCOMPARE(buttons, QStringList({u"&Ja"_s, u"&Nein"_s, u"Abbrechen"_s}));
    QCOMPARE(setup.RowCount(), 3);  // recomputed whatever the answer
    QCOMPARE(form.Board->Count, 1); // OK never rebuilds
    const QByteArray file = FileBytes(ui.IniPath());
    switch (answer) {
    case QMessageBox::Yes:
        QCOMPARE(answerer.seen.size(), 2);
        QCOMPARE(answerer.seen[1].text, u"Einstellungen gespeichert."_s);
        QCOMPARE(answerer.seen[1].icon, QMessageBox::NoIcon);
        QCOMPARE(answerer.seen[1].title, ProgramTitle());
        QVERIFY(!setup.isVisible());
        // The foreign section stays in front and the new ones follow. The text is stored as
        // Windows-1252, ü as FC and ß as DF. The literal is split after \xDF because a hex escape
        // takes in all following hex digits and would swallow the "e". Row 2 is blank but within
        // the count, so its keys are written with empty values.
        QVERIFY(file.startsWith("[Keyboard]\r\nSpeed=8\r\n[Tafel]\r\nAnzahl=3\r\n"
                                "Zeile1_Text=ja;nein\r\nZeile1_Farbe=2\r\nZeile1_TB=1\r\n"
                                "Zeile2_Text=\r\nZeile2_Farbe=\r\nZeile2_TB=0\r\n"
                                "Zeile3_Text=Gr\xFC\xDF"
                                "e\r\nZeile3_Farbe=\r\nZeile3_TB=0\r\n[Colors]\r\n"
                                "C1=-16777211\r\n"));
        QVERIFY(file.endsWith("C9=65280\r\n"));
        // Adds up to 23 lines: 2 for [Keyboard], the [Tafel] heading, Anzahl, three keys for each
        // of 3 rows, the [Colors] heading and 9 colours. Any further key would break the sum.
        QCOMPARE(file.count("\r\n"), 2 + 1 + 1 + 3 * 3 + 1 + 9);
        break;
    case QMessageBox::No:
        QCOMPARE(answerer.seen.size(), 1);
        QVERIFY(!setup.isVisible());
        QCOMPARE(file, QByteArray("[Keyboard]\r\nSpeed=8\r\n"));
        break;
    // Cancelling goes back to the window: it stays open, the edits are kept and the file is
    // untouched.
    default:
        QCOMPARE(answerer.seen.size(), 1);
        QVERIFY(setup.isVisible());
        QCOMPARE(setup.TextEdits[3]->text(), u"Grüße"_s);
        QCOMPARE(file, QByteArray("[Keyboard]\r\nSpeed=8\r\n"));
        break;
    }
}

void TestTSetupForm::saveWithFewerRowsLeavesNoStaleKeys() {
    UiFixture ui;
    ui.WriteIni(ThreeRows() + "[RS232]\r\nPort=2\r\n");
    ui.CreateAndShow();
    TSetupForm& setup = *ui.windows->SetupForm;
    setup.show();
    // Only the texts go; the digits of rows 2 and 3 remain in their boxes, and yet the count drops
    // to 1.
    setup.TextEdits[2]->clear();
    setup.TextEdits[3]->clear();
    ModalAnswerer answerer(QMessageBox::Yes);
    setup.BitBtn2->click();
    QCOMPARE(answerer.seen.size(), 2);
    const QByteArray file = FileBytes(ui.IniPath());
    // [RS232] stood behind [Tafel] before and comes first now: the old [Tafel] is dropped as a
    // whole and written anew at the end, which is how the keys of former rows disappear.
    QVERIFY(
        file.startsWith("[RS232]\r\nPort=2\r\n[Tafel]\r\nAnzahl=1\r\n"
                        "Zeile1_Text=ja;nein\r\nZeile1_Farbe=2\r\nZeile1_TB=1\r\n[Colors]\r\n"));
    QVERIFY(!file.contains("Zeile2"));
    QVERIFY(!file.contains("Zeile3"));
}

void TestTSetupForm::saveIntoWriteProtectedFile() {
    UiFixture ui;
    ui.WriteIni(ThreeRows());
    // Done after WriteIni, which needs to write the file itself. On Unix these bits do not bind
    // the superuser, so the test needs an ordinary account.
    QFile::setPermissions(ui.IniPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    ui.CreateAndShow();
    TSetupForm& setup = *ui.windows->SetupForm;
    setup.show();
    setup.TextEdits[1]->setText(u"neu"_s);
    ModalAnswerer answerer(QMessageBox::Yes);
    setup.BitBtn2->click();
    // The question, then the error report in place of the confirmation.
    QCOMPARE(answerer.seen.size(), 2);
    const ModalAnswerer::Seen& report = answerer.seen[1];
    QCOMPARE(report.icon, QMessageBox::Critical);
    QCOMPARE(report.title, ProgramTitle());
    QCOMPARE(report.text,
             u"In %1 kann nicht geschrieben werden."_s.arg(ui.windows->Form1->IniFileName()));
    QVERIFY(!setup.isVisible()); // closes as after OK
    QCOMPARE(FileBytes(ui.IniPath()), ThreeRows());
}

void TestTSetupForm::anwendenFillsEmptyDigit() {
    UiFixture ui;
    ui.WriteIni(ThreeRows());
    TForm1& form = ui.CreateAndShow();
    // Some text in the output, so that its disappearance shows below that the board was built
    // anew.
    form.Memo1->setPlainText(u"Hallo"_s);
    TSetupForm& setup = *ui.windows->SetupForm;
    setup.show();
    setup.ColorEdits[2]->clear();
    // A blank could not be typed here, as the key filter drops it, but setText goes past the
    // filter. It is treated like an empty box.
    setup.ColorEdits[3]->setText(u" "_s);
    setup.BitBtn3->click();
    QVERIFY(setup.isVisible());
    QCOMPARE(setup.ColorEdits[2]->text(), u"1"_s);
    QCOMPARE(setup.ColorEdits[3]->text(), u"1"_s);
    // The filled digit has to reach the definition as well as the box, since the two must agree.
    QCOMPARE(setup.Definition().Slot(2).Digit, u"1"_s);
    QCOMPARE(form.Board->Count, 4);
    // The board is coloured from the filled digit, while row 1 keeps its own digit 2.
    QCOMPARE(form.Board->Rows[2]->Items[0]->Tag, setup.Palette(1));
    QCOMPARE(form.Board->Rows[1]->Items[0]->Tag, setup.Palette(2));
    QVERIFY(ui.Output().isEmpty());                 // the build empties the output
    QCOMPARE(FileBytes(ui.IniPath()), ThreeRows()); // nothing saved
}

void TestTSetupForm::anwendenWithAllSlotsBlankDoesNothing() {
    UiFixture ui;
    ui.WriteIni(ThreeRows());
    TForm1& form = ui.CreateAndShow();
    form.Memo1->setPlainText(u"Hallo"_s);
    const TCharArray* board = form.Board.get();
    TSetupForm& setup = *ui.windows->SetupForm;
    setup.show();
    for (int n = 1; n <= 3; ++n) {
        setup.TextEdits[n]->clear();
        // Emptied as well, so that the last check can tell whether digits were filled in although
        // there is no row to build.
        setup.ColorEdits[n]->clear();
    }
    ModalAnswerer answerer;
    setup.BitBtn3->click();
    QVERIFY(answerer.seen.isEmpty());
    QCOMPARE(setup.RowCount(), 0);
    // Same object, same rows and the output text still there: the click ends before the build
    // begins.
    QCOMPARE(form.Board.get(), board);
    QCOMPARE(board->Count, 4);
    QCOMPARE(ui.Output(), u"Hallo"_s);
    QVERIFY(setup.ColorEdits[1]->text().isEmpty());
}

void TestTSetupForm::anwendenWithBadDigitKeepsWindowOpen() {
    UiFixture ui;
    ui.WriteIni(ThreeRows());
    TForm1& form = ui.CreateAndShow();
    TSetupForm& setup = *ui.windows->SetupForm;
    setup.show();
    BoardDefinition definition = setup.Definition();
    // Put in through the definition, because the box does not accept a letter from the keyboard or
    // the clipboard.
    definition.Slot(2).Digit = u"x"_s;
    setup.SetDefinition(definition);
    ModalAnswerer answerer;
    setup.BitBtn3->click();
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].text, u"'x' ist kein gültiger Integerwert."_s);
    QCOMPARE(answerer.seen[0].icon, QMessageBox::Critical);
    QVERIFY(setup.isVisible());
    // The previous board counted 4. The new one got as far as row 0 and row 1 before the digit of
    // row 2 raised the error, and what was built until then stays.
    QCOMPARE(form.Board->Count, 2);
}

void TestTSetupForm::keyFilter_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("keys"); // "^V" pastes the clipboard, "\b" is backspace
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("after");
    QTest::newRow("a letter") << QString() << false << u"a"_s << QString() << QString();
    QTest::newRow("a blank") << QString() << false << u" "_s << QString() << QString();
    QTest::newRow("a digit") << QString() << false << u"7"_s << QString() << u"7"_s;
    QTest::newRow("zero") << QString() << false << u"0"_s << QString() << u"0"_s;
    // A full box refuses the new digit; it does not swap the old one for it.
    QTest::newRow("a second digit") << u"7"_s << false << u"8"_s << QString() << u"7"_s;
    QTest::newRow("replacing the selected digit")
        << u"7"_s << true << u"8"_s << QString() << u"8"_s;
    QTest::newRow("replacing a stored 12") << u"12"_s << true << u"3"_s << QString() << u"3"_s;
    QTest::newRow("backspace") << u"7"_s << false << u"\b"_s << QString() << QString();
    // Backspace removes one character as in any text box, so a stored two-digit value shrinks to
    // its first digit.
    QTest::newRow("backspace on 12") << u"12"_s << false << u"\b"_s << QString() << u"1"_s;
    QTest::newRow("paste keeps the digit") << QString() << false << u"^V"_s << u"a7"_s << u"7"_s;
    QTest::newRow("paste of letters") << QString() << false << u"^V"_s << u"rot"_s << QString();
    QTest::newRow("paste of two digits") << QString() << false << u"^V"_s << u"78"_s << u"7"_s;
    // Nothing is selected and the box is full, so the pasted digit finds no room.
    QTest::newRow("paste over a digit") << u"5"_s << false << u"^V"_s << u"6"_s << u"5"_s;
    // The blank and the line break are dropped and the 6 that remains replaces the selection.
    QTest::newRow("paste replacing") << u"5"_s << true << u"^V"_s << u" 6\n"_s << u"6"_s;
}

void TestTSetupForm::keyFilter() {
    QFETCH(QString, before);
    QFETCH(bool, selectAll);
    QFETCH(QString, keys);
    QFETCH(QString, clipboard);
    QFETCH(QString, after);
    UiFixture ui;
    ui.Create();
    TSetupForm& setup = *ui.windows->SetupForm;
    setup.show();
    // The box can only take the keyboard focus in an active window.
    QVERIFY(QTest::qWaitForWindowActive(&setup));
    ColorDigitBox* box = setup.ColorEdits[4];
    box->setText(before);
    box->setFocus();
    // Puts the cursor behind the text without selecting, so that backspace meets the last
    // character and a paste does not replace anything unless the row asks for a selection.
    box->end(false);
    if (selectAll)
        box->selectAll();
    // Set for each row, also to an empty text, so that nothing is left over from the row before.
    QGuiApplication::clipboard()->setText(clipboard);
    if (keys == u"^V"_s) {
        // The standard key stands for whatever shortcut the platform uses to paste.
        QTest::keySequence(box, QKeySequence::Paste);
    } else if (keys == u"\b"_s) {
        QTest::keyClick(box, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(box, keys);
    }
    QCOMPARE(box->text(), after);
    // The definition has to follow the box after each kind of input, also where the input was
    // refused.
    QCOMPARE(setup.Definition().Slot(4).Digit, after);
}

void TestTSetupForm::pasteFromContextMenu() {
    UiFixture ui;
    ui.Create();
    TSetupForm& setup = *ui.windows->SetupForm;
    setup.show();
    QVERIFY(QTest::qWaitForWindowActive(&setup));
    ColorDigitBox* box = setup.ColorEdits[1];
    QGuiApplication::clipboard()->setText(u"x9y"_s);
    // The event is sent to the box directly; it needs the position both within the box and on the
    // screen.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), box->mapToGlobal(QPoint(3, 3)));
    QCoreApplication::sendEvent(box, &event);
    // Runs the event loop until the menu is up, and fails the test if none appears in time.
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        // Compared with the translated caption, as the menu follows the language loaded. Only the
        // start is compared because Qt appends the shortcut to the caption.
        if (action->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste")))
            paste = action;
    }
    // Closed before the check below, since a failing QVERIFY leaves the test at once and would
    // leave the popup open.
    menu->close();
    QVERIFY(paste);
    paste->trigger();
    // The menu takes another way into the box than the keyboard, and the same filter has to apply:
    // "x9y" leaves the 9.
    QCOMPARE(box->text(), u"9"_s);
}

void TestTSetupForm::colourChooser() {
    UiFixture ui;
    ui.Create();
    TSetupForm& setup = *ui.windows->SetupForm;
    setup.show();
    {
        // An invalid colour means cancel. Braces again, since parentheses would declare a function
        // here.
        ChooserAnswer cancel{QColor()};
        // The click returns only when the chooser has closed, so its answer can be checked right
        // after.
        QTest::mouseClick(setup.ColorPanels[3], Qt::LeftButton);
        QVERIFY(cancel.modal.done);
        QCOMPARE(cancel.opened, QColor(Qt::black)); // black the first time
    }
    QCOMPARE(setup.Palette(3), BoardDefinition::DefaultEntry(3));
    {
        ChooserAnswer choose{QColor(0x12, 0x34, 0x56)};
        QTest::mouseClick(setup.ColorPanels[3], Qt::LeftButton);
        QVERIFY(choose.modal.done);
        QCOMPARE(choose.opened, QColor(Qt::black)); // a cancel chose nothing
    }
    // Red is the lowest byte of a Windows colour, so the bytes appear reversed: red 12, green 34,
    // blue 56 become 0x00563412.
    QCOMPARE(setup.Palette(3), WinColor(0x00563412));
    QCOMPARE(setup.ColorPanels[3]->Color(), WinColor(0x00563412));
    QCOMPARE(setup.ColorPanels[3]->grab().toImage().pixelColor(4, 4), QColor(0x12, 0x34, 0x56));
    QCOMPARE(setup.Definition().Entry(3), WinColor(0x00563412));
    {
        // Another panel: the chooser starts from the colour last chosen, not from the panel's.
        ChooserAnswer cancel{QColor()};
        QTest::mouseClick(setup.ColorPanels[1], Qt::LeftButton);
        QVERIFY(cancel.modal.done);
        QCOMPARE(cancel.opened, QColor(0x12, 0x34, 0x56));
    }
    QCOMPARE(setup.Palette(1), BoardDefinition::DefaultEntry(1));
}

void TestTSetupForm::newActiveColourAtNextMove() {
    UiFixture ui;
    ui.WriteIni(ThreeRows());
    TForm1& form = ui.CreateAndShow();
    TSetupForm& setup = *ui.windows->SetupForm;
    const TCharArray* board = form.Board.get();
    setup.show();
    {
        // Pure blue, which is 0x00FF0000 as a Windows colour.
        ChooserAnswer choose{QColor(0, 0, 255)};
        QTest::mouseClick(setup.ColorPanels[9], Qt::LeftButton);
        QVERIFY(choose.modal.done);
    }
    // Leaving with "Abbrechen" does not take the colour back; the moves below already use it.
    setup.BitBtn1->click();
    QVERIFY(!setup.isVisible());
    QCOMPARE(setup.result(), int(QDialog::Rejected));
    QCOMPARE(form.Board.get(), board); // no rebuild
    TCharZeile& control = *form.Board->Rows[0];
    // The item highlighted at the moment is not repainted when the palette changes; it stays green
    // until the highlight moves.
    QCOMPARE(control.Items[0]->Color(), WinColor(0x0000FF00)); // keeps the old highlight
    // The move paints the item it reaches with the new colour and gives the one it leaves the grey
    // 0x00C0C0C0.
    control.NextItem();
    QCOMPARE(control.Items[1]->Color(), WinColor(0x00FF0000));
    QCOMPARE(control.Items[0]->Color(), WinColor(0x00C0C0C0));
    // Moving to another row takes up the new colour as well, not only a move within the row.
    form.Board->NextRow();
    QCOMPARE(form.Board->Rows[1]->Items[1]->Color(), WinColor(0x00FF0000));
}

void TestTSetupForm::abbrechenKeepsEdits() {
    UiFixture ui;
    ui.WriteIni(ThreeRows());
    TForm1& form = ui.CreateAndShow();
    TSetupForm& setup = *ui.windows->SetupForm;
    // Set up before the trigger, which does not return until the window is closed. All work on the
    // open window has to happen in the action.
    WhenModal edit(u"SetupForm"_s, [&setup](QWidget*) {
        setup.TextEdits[4]->setText(u"neu"_s);
        setup.SpaceChecks[2]->setChecked(true);
        setup.BitBtn1->click();
    });
    form.ConfigTafel->trigger();
    QVERIFY(edit.done);
    QVERIFY(!setup.isVisible());
    // Filled in while the window is open the second time and compared after it has closed.
    QString shown;
    bool checked = false;
    WhenModal reopen(u"SetupForm"_s, [&](QWidget*) {
        shown = setup.TextEdits[4]->text();
        checked = setup.SpaceChecks[2]->isChecked();
        QTest::keyClick(&setup, Qt::Key_Escape); // Escape is "Abbrechen"
    });
    form.ConfigTafel->trigger();
    QVERIFY(reopen.done);
    QVERIFY(!setup.isVisible());
    QCOMPARE(shown, u"neu"_s);
    QVERIFY(checked);
    // Slot 4 holds a text now, but the count below stays at 3 because neither counting button was
    // pressed.
    QCOMPARE(setup.Definition().Slot(4).Text, u"neu"_s);
    QCOMPARE(setup.RowCount(), 3); // only OK and "Anwenden" count rows
    QCOMPARE(FileBytes(ui.IniPath()), ThreeRows());
}

void TestTSetupForm::controlsAndDefinitionAgree() {
    UiFixture ui;
    ui.Create();
    TSetupForm& setup = *ui.windows->SetupForm;
    setup.show();
    QVERIFY(QTest::qWaitForWindowActive(&setup));
    // What the user does in the controls is in the definition at once...
    setup.TextEdits[2]->setFocus();
    // Real key presses, not setText, so the way of a user's input into the definition is tested.
    // The "x" typed into the digit box next is dropped.
    QTest::keyClicks(setup.TextEdits[2], u"ja;nein"_s);
    QTest::keyClicks(setup.ColorEdits[2], u"x4"_s);
    QTest::mouseClick(setup.SpaceChecks[2], Qt::LeftButton, {},
                      setup.SpaceChecks[2]->rect().center());
    const BoardRow typed{u"ja;nein"_s, u"4"_s, true};
    QCOMPARE(setup.Definition().Slot(2), typed);
    // ...and a definition put into the window is what its controls show.
    BoardDefinition definition;
    definition.RowCount = 13;
    // Each slot gets values of its own, for example "r4", "4" and checked for slot 4, so that two
    // slots swapped on the way would be noticed.
    for (int n = 1; n <= 13; ++n)
        definition.Slot(n) = {u"r%1"_s.arg(n), QString::number(n), n % 2 == 0};
    // One entry differs from the defaults, to see that the palette is taken over along with the
    // rows.
    definition.Entry(5) = 0x00010203;
    setup.SetDefinition(definition);
    QCOMPARE(setup.Definition(), definition);
    for (int n = 1; n <= 13; ++n) {
        QCOMPARE(setup.TextEdits[n]->text(), definition.Slot(n).Text);
        QCOMPARE(setup.ColorEdits[n]->text(), definition.Slot(n).Digit); // "10" to "13" whole
        QCOMPARE(setup.SpaceChecks[n]->isChecked(), definition.Slot(n).Space);
    }
    for (int k = 1; k <= 9; ++k)
        QCOMPARE(setup.ColorPanels[k]->Color(), definition.Entry(k));
}

void TestTSetupForm::savedDefinitionReadsBackAtNextStart() {
    UiFixture ui;
    ui.CreateAndShow();
    TSetupForm& setup = *ui.windows->SetupForm;
    setup.show();
    // The quotes keep the ";" in "ja; gern" from separating items, so this row has three items and
    // not four.
    setup.TextEdits[1]->setText(u"Grüße;\"ja; gern\";nein"_s);
    setup.ColorEdits[1]->setText(u"2"_s);
    setup.TextEdits[2]->setText(u"\"Guten Tag\";\"bis bald\""_s);
    setup.ColorEdits[2]->setText(u"3"_s);
    setup.SpaceChecks[2]->setChecked(true);
    // Characters from the upper half of Windows-1252, among them the no-break space, which must
    // not be lost or turned into an ordinary blank.
    setup.TextEdits[3]->setText(u"€;„;“;a\u00a0b"_s);
    setup.ColorEdits[3]->setText(u"9"_s);
    {
        ChooserAnswer choose{QColor(1, 2, 3)};
        QTest::mouseClick(setup.ColorPanels[6], Qt::LeftButton);
        QVERIFY(choose.modal.done);
    }
    {
        ModalAnswerer answerer(QMessageBox::Yes);
        setup.BitBtn2->click();
        QCOMPARE(answerer.seen.size(), 2);
    }
    // A copy, because the window it comes from is destroyed before the comparison.
    const BoardDefinition saved = setup.Definition();
    QCOMPARE(saved.RowCount, 3);
    // Destroys the windows, so that the next start can know the definition only from the file. The
    // reference setup must not be used from here on.
    ui.windows.reset();

    ui.Create();
    QVERIFY(ui.startMessages.isEmpty());
    QCOMPARE(ui.windows->SetupForm->Definition(), saved);
    ui.Show();
    TCharArray& board = ui.Board();
    QCOMPARE(board.Count, 4);
    // The quotes belong to the stored form; the outputs are without them.
    QCOMPARE(board.Rows[1]->Outputs, QStringList({u"Grüße"_s, u"ja; gern"_s, u"nein"_s}));
    // The check box of row 2 is set, so "_" follows each output.
    QCOMPARE(board.Rows[2]->Outputs, QStringList({u"Guten Tag_"_s, u"bis bald_"_s}));
    QCOMPARE(board.Rows[3]->Outputs, QStringList({u"€"_s, u"„"_s, u"“"_s, u"a\u00a0b"_s}));
    QCOMPARE(board.Rows[3]->Items[0]->Tag, BoardDefinition::DefaultEntry(9));
    QCOMPARE(ui.windows->SetupForm->Palette(6), WinColor(0x00030201));
}

// A board read from a file the Windows program wrote (Windows-1252, CRLF): the words of the
// output rules, then every character of the code page that a row text can hold as an item.
void TestTSetupForm::outputFromBoardOfWindowsFile() {
    QByteArray characters;
    // From 0x21 to 0xFF there are 223 codes. The eight left out below leave 215 items.
    for (int code = 0x21; code <= 0xFF; ++code) {
        // ";" separates items and a leading quote starts a quoted one; five codes are unused;
        // the no-break space is the output box's own case.
        if (code == ';' || code == '"' || code == 0x81 || code == 0x8D || code == 0x8F ||
            code == 0x90 || code == 0x9D || code == 0xA0)
            continue;
        if (!characters.isEmpty())
            characters += ';';
        characters += char(code);
    }
    UiFixture ui;
    // The literal is split after \xFC because "d" and "e" are hex digits and would be read as part
    // of the escape.
    ui.WriteIni("[Tafel]\r\nAnzahl=2\r\nZeile1_Text=Ich;bin;m\xFC"
                "de;du\r\nZeile1_Farbe=2\r\nZeile1_TB=1\r\nZeile2_Text=" +
                characters + "\r\nZeile2_Farbe=3\r\nZeile2_TB=0\r\n");
    TForm1& form = ui.CreateAndShow();
    QVERIFY(ui.startMessages.isEmpty());
    // Highlights an item, selects it and returns the output that results, so each check below
    // builds on the output of the one before.
    const auto select = [&](int row, int item) {
        ui.Highlight(row, item);
        form.SelectCurrent();
        return ui.Output();
    };
    QCOMPARE(select(1, 0), u"Ich_"_s);
    // The "_" that ended the first word has become a blank now that a second word follows.
    QCOMPARE(select(1, 1), u"Ich bin_"_s);
    QCOMPARE(select(1, 2), u"Ich bin müde_"_s);
    // Item 2 of row 0 takes back the last word: from "Ich bin müde_" to "Ich bin", then to "Ich".
    // The "_" goes with the word, which is why the next word joins directly as "Ichdu_".
    QCOMPARE(select(0, 2), u"Ich bin"_s);
    QCOMPARE(select(0, 2), u"Ich"_s);
    QCOMPARE(select(1, 3), u"Ichdu_"_s);
    // "Ichdu" counts as one word, so one step empties the output. The comparison at the end needs
    // it empty, as it expects the characters of row 2 alone.
    QCOMPARE(select(0, 2), QString());

    TCharZeile& row = *form.Board->Rows[2];
    QCOMPARE(row.Count, 215);
    for (int item = 0; item < row.Count; ++item)
        select(2, item);
    // Every character arrives as the code page has it; "_" is shown as the blank it stands for.
    QString expected = Windows1252::Decode(characters).remove(u';');
    expected.replace(u'_', u' ');
    QCOMPARE(ui.Output(), expected);
    // The expected text above comes from the program's own decoder. These samples are literals, so
    // a fault that reading and decoding have in common would still be noticed.
    for (const QString& sample : {u"€"_s, u"„"_s, u"Ÿ"_s, u"ü"_s, u"ß"_s, u"ÿ"_s, u"¡"_s})
        QVERIFY2(row.Outputs.contains(sample), qPrintable(sample));
}

// Without the main window: the settings file and "Anwenden" are whatever the window is given,
// and every change of the definition is handed on.
void TestTSetupForm::windowOfItsOwnUsesItsFileAndApply() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"Tafel.ini"_s);
    {
        // The inner block closes the file, and so writes it out, before the window reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ThreeRows());
    }
    int applied = 0;
    BoardDefinition atApply;
    // The first function names the settings file, the second is what "Anwenden" calls. The file is
    // read during construction, as the count of 3 right below shows.
    TSetupForm setup([path] { return path; }, [&] { ++applied; });
    QCOMPARE(setup.RowCount(), 3);
    QCOMPARE(setup.TextEdits[2]->text(), u"a;e;i"_s);

    QSignalSpy changed(&setup, &TSetupForm::DefinitionChanged);
    // Keeps the definition handed on last. Comparing it after "Anwenden" shows that the filled
    // digits were passed on and not just put into the boxes.
    connect(&setup, &TSetupForm::DefinitionChanged, &setup,
            [&](const BoardDefinition& definition) { atApply = definition; });
    setup.show();
    setup.findChild<QLineEdit*>(u"TextEdit5"_s)->setText(u"x;y"_s);
    // One setText in a text box is enough to send the signal, and its argument has to be the
    // complete definition.
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().first().value<BoardDefinition>(), setup.Definition());
    QCOMPARE(setup.Definition().Slot(5).Text, u"x;y"_s);

    setup.findChild<QPushButton*>(u"BitBtn3"_s)->click();
    QCOMPARE(applied, 1);
    // What the board is built from: the counted rows, every digit filled.
    QCOMPARE(atApply, setup.Definition());
    // Slot 5 holds the last text, so slot 4 counts as a row although it is blank, and gets the
    // digit 1.
    QCOMPARE(atApply.RowCount, 5);
    QCOMPARE(atApply.Slot(4).Digit, u"1"_s);

    ModalAnswerer answerer{QMessageBox::Yes};
    // Saving goes to the path from the function given above; the main window plays no part in it.
    setup.findChild<QPushButton*>(u"BitBtn2"_s)->click();
    QCOMPARE(answerer.seen.size(), 2);
    QCOMPARE(answerer.seen[1].text, u"Einstellungen gespeichert."_s);
    QVERIFY(!setup.isVisible());
    const QByteArray saved = FileBytes(path);
    QVERIFY(saved.contains("Anzahl=5\r\n"));
    QVERIFY(saved.contains("Zeile5_Text=x;y\r\n"));
    QCOMPARE(applied, 1); // OK saves, and builds nothing
}

// Creates the QApplication that widgets need and runs the test class. The moc file is included
// here because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestTSetupForm)
#include "test_tsetupform.moc"
