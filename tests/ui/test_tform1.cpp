// The main window: start, settings, board build, menu commands and the output text.
#include "platform/desktop/terminationsignals.h"
#include "settings/inifile.h"
#include "testsupport/featureaccess.h"
#include "testsupport/modalanswerer.h"
#include "ui/setup/trs232form.h"
#include "ui/uifixture.h"
#include "ui/widgets/clientarea.h"
#include "ui/widgets/messageboxes.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTextBlock>
#include <csignal>

// Tests that need the program's windows make their own UiFixture, so settings file, board and
// output start afresh. Create makes the windows and reads the settings; Show builds the board.
// Slots, palette and serial port therefore have to be set between the two, or need a RebuildBoard
// afterwards. Row 0 of the board is the control row and slot n becomes row n. Highlight puts the
// selection on a row and item, and SelectCurrent then carries out that item.
class TestTForm1 : public QObject {
    Q_OBJECT

private slots:
    void startWithoutSettingsFile();
    void minimisedSetupWindowComesBack_data();
    void minimisedSetupWindowComesBack();
    void iniDirIsCurrentDirectory();
    void menuHasEveryEntry();
    void settingsRead_data();
    void settingsRead();
    void placementWithOnlyLeft();
    void placementWidthZeroIsNotApplied();
    void saveSettingsWritesWindowValues();
    void saveIntoWriteProtectedFileIsReported();
    void boardSizeCommands_data();
    void boardSizeCommands();
    void boardSizeBoundsChangeNothing_data();
    void boardSizeBoundsChangeNothing();
    void boardBuiltFromDefinition();
    void emptyRowTextRepeatsRowAbove();
    void colourDigitOutsidePaletteTakesEntryOne_data();
    void colourDigitOutsidePaletteTakesEntryOne();
    void badColourDigitStopsBuildAtThatRow();
    void rebuildEmptiesOutputAndReappliesPlacement();
    void serialMenuItemsFollowPortProbe();
    void outputTables_data();
    void outputTables();
    void deleteWordQuoting_data();
    void deleteWordQuoting();
    void deleteLetterTakesWholeCharacter();
    void noBreakSpaceIsKeptExactly();
    void lastLineIsFirstVisibleAfterSelect();
    void selectingEmptyOutputKeepsRule();
    void deleteTextEmpties();
    void outputFontCommands();
    void contextMenusNeverOpen();
    void errorReportAddsPeriod_data();
    void errorReportAddsPeriod();
    void programTitleFromExecutable_data();
    void programTitleFromExecutable();
    void programTitleOfThisProgram();
    void closeReleasesBoard();
    void terminationSignalClosesWindow_data();
    void terminationSignalClosesWindow();
};

void TestTForm1::startWithoutSettingsFile() {
    UiFixture ui;
    ModalAnswerer answerer;
    TForm1& form = ui.CreateAndShow();
    QCOMPARE(form.windowTitle(), QStringLiteral("Schrift: 80  ") + MouseCaption);
    // 80 is the size without a settings file. A file that exists but holds no size gives 53
    // instead, as settingsRead_data shows.
    QCOMPARE(form.BoardSize, 80);
    QCOMPARE(form.OutputFontIdx, 4);
    QCOMPARE(form.Memo1->font().pointSize(), 24);
    QVERIFY(form.Memo1->font().bold());
    QVERIFY(form.Memo1->isReadOnly());
    QCOMPARE(form.Board->Count, 1);
    const TCharZeile& control = *form.Board->Rows[0];
    QCOMPARE(control.Count, 3);
    QCOMPARE(control.Items[0]->text(), QStringLiteral("_"));
    QCOMPARE(control.Items[1]->text(), QStringLiteral("Lösche Buchstabe"));
    QCOMPARE(control.Items[2]->text(), QStringLiteral("Lösche Wort"));
    QCOMPARE(control.Items[0]->Color(), WinColor(0x0000FF00));
    QCOMPARE(control.Items[1]->Color(), WinColor(0x00C0C0C0));
    QCOMPARE(form.OuterBounds(), QRect(198, 110, 409, 530));
    // A board is size * rows / 2 high, plus 30 for the group box: one row at size 80 gives 80 * 1
    // / 2 + 30 = 70.
    QCOMPARE(form.GBChar->height(), 80 * 1 / 2 + 30);
    QCOMPARE(form.GBChar->width(), form.centralWidget()->width());
    QCOMPARE(form.Memo1->y(), form.GBChar->height());
    QVERIFY(form.Maus1->isChecked());
    // A width of 0 means that no placement was stored, which is why the window keeps its default
    // bounds above.
    QCOMPARE(form.SavedWidth, 0);
    QVERIFY(ui.Output().isEmpty());
    QVERIFY(!QFile::exists(ui.IniPath())); // nothing is written without a save
}

void TestTForm1::iniDirIsCurrentDirectory() {
    UiFixture ui;
    TForm1& form = ui.Create();
    // The stored path is canonical and ends in a slash. The temporary folder may be reached
    // through a symbolic link, so the raw path could differ from it.
    QCOMPARE(form.IniDir, QDir(ui.dir.path()).canonicalPath() + QLatin1Char('/'));
    // Every reader and writer builds the path from IniDir, not from the directory of the moment.
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    // From here on a relative file name would land in the second folder, so the save below shows
    // which of the two paths is used.
    QDir::setCurrent(elsewhere.path());
    form.Speichern->trigger();
    QVERIFY(QFile::exists(ui.IniPath()));
    QVERIFY(QDir(elsewhere.path()).isEmpty());
}

// The lists are compared whole, so texts, object names and order all count. A new, moved or
// renamed entry has to be entered here as well.
void TestTForm1::menuHasEveryEntry() {
    UiFixture ui;
    TForm1& form = ui.Create();
    QStringList bar;
    for (QAction* action : form.menuBar()->actions())
        bar << action->text();
    QCOMPARE(bar, QStringList({QStringLiteral("System"), QStringLiteral("Steuerung"),
                               QStringLiteral("Lösche Text"), QStringLiteral("Vorlesen"),
                               QStringLiteral("Größer"), QStringLiteral("Kleiner"),
                               QStringLiteral("Info"), QStringLiteral("Kopieren"),
                               QStringLiteral("Senden"), QStringLiteral("Verlauf")}));
    QStringList system;
    for (QAction* action : form.Setup1->actions())
        system << action->objectName() + QLatin1Char('=') + action->text();
    QCOMPARE(system, QStringList({QStringLiteral("AgtGr=Ausgabetext größer"),
                                  QStringLiteral("AgtKl=Ausgabetext kleiner"),
                                  QStringLiteral("ConfigTafel=Tafel konfigurieren"),
                                  QStringLiteral("TastaturSetup1=Tastatur-Setup"),
                                  QStringLiteral("RS232Setup1=RS232-Setup"),
                                  QStringLiteral("AutomatikSetup1=Automatik-Setup"),
                                  QStringLiteral("SprachSetup1=Sprach-Setup"),
                                  QStringLiteral("VorhersageSetup1=Vorhersage-Setup"),
                                  QStringLiteral("SaetzeSetup1=Sätze-Setup"),
                                  QStringLiteral("JoystickSetup1=Joystick-Setup"),
                                  QStringLiteral("VerweilklickSetup1=Verweilklick-Setup"),
                                  QStringLiteral("HilferufSetup1=Hilferuf-Setup"),
                                  QStringLiteral("Partnerfenster1=Partnerfenster"),
                                  QStringLiteral("Speichern=Einstellungen speichern")}));
    QStringList modes;
    for (QAction* action : form.Steuerung1->actions())
        modes << action->objectName() + QLatin1Char('=') + action->text();
    QCOMPARE(modes, QStringList({QStringLiteral("Maus1=Maus"), QStringLiteral("Tastatur1=Tastatur"),
                                 QStringLiteral("Mausrad1=Mausrad"),
                                 QStringLiteral("RS2321=Externe RS232-Taste"),
                                 QStringLiteral("Automatik1=Automatik (1 Taste)"),
                                 QStringLiteral("Joystick1=Joystick-Tasten"),
                                 QStringLiteral("Verweilklick1=Verweilklick")}));
    // Commands whose windows are shown modally.
    for (QAction* command : {form.ConfigTafel, form.TastaturSetup1, form.RS232Setup1,
                             FeatureOf<ScanFeature>(form).AutomatikSetup1,
                             FeatureOf<DwellFeature>(form).VerweilklickSetup1, form.Info1}) {
        // A modal window keeps trigger from returning until it is answered, so the answerer must
        // exist first. A new one for each command starts its list at zero, which makes the count
        // of 1 belong to that command alone.
        ModalAnswerer answerer;
        command->trigger();
        QCOMPARE(answerer.seen.size(), 1);
    }
}

// The font index selects from the point sizes 10, 12, 14, 18 and 24, so index 0 gives 10 and index
// 4, the default, gives 24.
void TestTForm1::settingsRead_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("boardSize");
    QTest::addColumn<int>("fontIdx");
    QTest::addColumn<int>("fontPoints");
    QTest::newRow("no System keys") << QByteArray("[Tafel]\r\nAnzahl=0\r\n") << 53 << 4 << 24;
    QTest::newRow("values") << QByteArray("[System]\r\nSchrift=66\r\nFontIdx=1\r\n") << 66 << 1
                            << 12;
    // Section and key are found regardless of case and of blanks around them, and 0x50 is read as
    // hexadecimal, that is 80.
    QTest::newRow("hex and blanks")
        << QByteArray("[system]\r\n schrift = 0x50 \r\n") << 80 << 4 << 24;
    // A value that is not a number throughout counts as missing: "80px" gives the default 53, not
    // 80.
    QTest::newRow("malformed") << QByteArray("[System]\r\nSchrift=80px\r\nFontIdx=x\r\n") << 53 << 4
                               << 24;
    // An index outside the table is moved to the nearest end: 9 becomes 4, and -3 in the next row
    // becomes 0.
    QTest::newRow("font index above table")
        << QByteArray("[System]\r\nFontIdx=9\r\n") << 53 << 4 << 24;
    QTest::newRow("font index below table")
        << QByteArray("[System]\r\nFontIdx=-3\r\n") << 53 << 0 << 10;
    // Unlike the font index, the board size is not limited when read. 250 stays 250, although the
    // menu command stops enlarging at 100.
    QTest::newRow("size above range kept")
        << QByteArray("[System]\r\nSchrift=250\r\n") << 250 << 4 << 24;
}

void TestTForm1::settingsRead() {
    QFETCH(QByteArray, ini);
    QFETCH(int, boardSize);
    QFETCH(int, fontIdx);
    QFETCH(int, fontPoints);
    UiFixture ui;
    ui.WriteIni(ini);
    ModalAnswerer answerer;
    TForm1& form = ui.CreateAndShow();
    QCOMPARE(form.BoardSize, boardSize);
    QCOMPARE(form.OutputFontIdx, fontIdx);
    QCOMPARE(form.Memo1->font().pointSize(), fontPoints);
    QCOMPARE(form.windowTitle(), QStringLiteral("Schrift: %1  ").arg(boardSize) + MouseCaption);
    // None of the rows has a Placement section, so no stored width is found and the default bounds
    // stay.
    QCOMPARE(form.SavedWidth, 0);
    QCOMPARE(form.OuterBounds(), QRect(198, 110, 409, 530));
}

// One key is enough for the section to count as present. The three missing values are then filled
// with their defaults, 110, 409 and 530, and the window is placed with the mixture.
void TestTForm1::placementWithOnlyLeft() {
    UiFixture ui;
    ui.WriteIni("[Placement]\r\nLeft=300\r\n");
    TForm1& form = ui.CreateAndShow();
    QCOMPARE(form.SavedLeft, 300);
    QCOMPARE(form.SavedTop, 110);
    QCOMPARE(form.SavedWidth, 409);
    QCOMPARE(form.SavedHeight, 530);
    QCOMPARE(form.OuterBounds(), QRect(300, 110, 409, 530));
}

// A stored width of 0 cancels the whole placement: Left=300 and Top=50 are valid here, yet the
// window stays at its default bounds.
void TestTForm1::placementWidthZeroIsNotApplied() {
    UiFixture ui;
    ui.WriteIni("[Placement]\r\nLeft=300\r\nTop=50\r\nWidth=0\r\nHeight=300\r\n");
    TForm1& form = ui.CreateAndShow();
    QCOMPARE(form.SavedWidth, 0);
    QCOMPARE(form.OuterBounds(), QRect(198, 110, 409, 530));

    UiFixture empty;
    // The empty section must behave like an absent one. If it counted as present, the missing
    // width would be filled with 409, as in placementWithOnlyLeft.
    empty.WriteIni("[Placement]\r\n[System]\r\nSchrift=60\r\n");
    TForm1& second = empty.CreateAndShow();
    QCOMPARE(second.SavedWidth, 0); // a section without keys does not exist
    QCOMPARE(second.BoardSize, 60);
}

void TestTForm1::saveSettingsWritesWindowValues() {
    UiFixture ui;
    ui.WriteIni("[Placement]\r\nLeft=100\r\nTop=90\r\nWidth=500\r\nHeight=400\r\n");
    TForm1& form = ui.CreateAndShow();
    QCOMPARE(form.OuterBounds(), QRect(100, 90, 500, 400));
    // The file holds no System section, so the size goes from 53 to 54 and the output font index
    // from 4 to 3. These are the values expected in the file below.
    form.GroesserClick();
    form.AgtKlClick();
    // The bounds are set one at a time, and each setter must leave the other three alone; the
    // comparison afterwards covers all four together.
    form.SetOuterLeft(150);
    form.SetOuterTop(160);
    form.SetOuterWidth(450);
    form.SetOuterHeight(420);
    QCOMPARE(form.OuterBounds(), QRect(150, 160, 450, 420));
    form.Speichern->trigger();

    // The file is read back through a separate reader with 0 as default. No expected value is 0,
    // so a key that was not written cannot pass.
    IniFile ini(ui.IniPath());
    QCOMPARE(ini.ReadInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 0), 54);
    QCOMPARE(ini.ReadInteger(QStringLiteral("System"), QStringLiteral("FontIdx"), 0), 3);
    QCOMPARE(ini.ReadInteger(QStringLiteral("Placement"), QStringLiteral("Left"), 0), 150);
    QCOMPARE(ini.ReadInteger(QStringLiteral("Placement"), QStringLiteral("Top"), 0), 160);
    QCOMPARE(ini.ReadInteger(QStringLiteral("Placement"), QStringLiteral("Width"), 0), 450);
    QCOMPARE(ini.ReadInteger(QStringLiteral("Placement"), QStringLiteral("Height"), 0), 420);
    // The saved placement fields keep what was read at start.
    QCOMPARE(form.SavedLeft, 100);
    QCOMPARE(form.SavedWidth, 500);
}

void TestTForm1::saveIntoWriteProtectedFileIsReported() {
    UiFixture ui;
    ui.WriteIni("[System]\r\nSchrift=70\r\n");
    // The permissions are taken away before the program starts, so reading the settings still
    // works and only the save fails.
    QFile::setPermissions(ui.IniPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    TForm1& form = ui.CreateAndShow();
    ModalAnswerer answerer;
    form.Speichern->trigger();
    // One failed save gives one report, however many values it would have written.
    QCOMPARE(answerer.seen.size(), 1);
    const ModalAnswerer::Seen& report = answerer.seen.first();
    QCOMPARE(report.icon, QMessageBox::Critical);
    QCOMPARE(report.title, ProgramTitle());
    QCOMPARE(report.text,
             QStringLiteral("In %1 kann nicht geschrieben werden.").arg(form.IniFileName()));
    QCOMPARE(report.buttons.size(), 1);
    // The content is compared byte for byte: a failed save must not leave the old settings
    // shortened or half replaced.
    QFile file(ui.IniPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[System]\r\nSchrift=70\r\n"));
    QVERIFY(form.isVisible()); // the program goes on
}

void TestTForm1::boardSizeCommands_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("larger");
    QTest::addColumn<int>("expected");
    QTest::newRow("larger") << 80 << true << 81;
    QTest::newRow("smaller") << 80 << false << 79;
    QTest::newRow("larger from 99") << 99 << true << 100;
    QTest::newRow("smaller from 51") << 51 << false << 50;
    // A stored size outside 50 to 100 is not pulled to the nearest bound; it moves by one step
    // towards the range, from 120 to 119 and from 30 to 31.
    QTest::newRow("stored above range steps down") << 120 << false << 119;
    QTest::newRow("stored below range steps up") << 30 << true << 31;
}

void TestTForm1::boardSizeCommands() {
    QFETCH(int, start);
    QFETCH(bool, larger);
    QFETCH(int, expected);
    UiFixture ui;
    ui.WriteIni(QStringLiteral("[System]\r\nSchrift=%1\r\n").arg(start).toLatin1());
    ModalAnswerer answerer;
    TForm1& form = ui.Create();
    ui.SetSlot(1, QStringLiteral("ja;nein"), QStringLiteral("2"), false);
    ui.Show();
    (larger ? form.Groesser : form.Kleiner)->trigger();
    QCOMPARE(form.BoardSize, expected);
    QCOMPARE(form.windowTitle(), QStringLiteral("Schrift: %1  ").arg(expected) + MouseCaption);
    // Control row and slot 1 make two rows. Multiplying before dividing matters for odd sizes: 81
    // * 2 / 2 is 81, while 81 / 2 * 2 would be 80.
    QCOMPARE(form.Board->TotalHeight, expected * 2 / 2);
    QCOMPARE(form.GBChar->height(), form.Board->TotalHeight + 30);
    // Integer division again: at size 81 the second row starts at 81 / 2 + 20 = 60 and its font
    // has 81 / 5 - 2 = 14 points.
    QCOMPARE(form.Board->Rows[1]->Items[0]->y(), expected / 2 + 20);
    QCOMPARE(form.Board->Rows[1]->Items[0]->font().pointSize(), expected / 5 - 2);
    // The focus has to be back on the board after the command, whichever menu entry was used.
    QVERIFY(form.GBChar->hasFocus());
}

void TestTForm1::boardSizeBoundsChangeNothing_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("larger");
    QTest::newRow("Größer at 100") << 100 << true;
    QTest::newRow("Kleiner at 50") << 50 << false;
    QTest::newRow("Größer above 100") << 140 << true;
    QTest::newRow("Kleiner below 50") << 10 << false;
}

// A command is refused when the size is at its bound or already beyond it on that side: 140 cannot
// grow, and it is not cut back to 100 either.
void TestTForm1::boardSizeBoundsChangeNothing() {
    QFETCH(int, start);
    QFETCH(bool, larger);
    UiFixture ui;
    ui.WriteIni(QStringLiteral("[System]\r\nSchrift=%1\r\n").arg(start).toLatin1());
    ModalAnswerer answerer;
    TForm1& form = ui.CreateAndShow();
    // The odd title serves as a marker. A size change writes the caption "Schrift: ..." anew, so
    // the title survives only if the command did nothing at all.
    form.setWindowTitle(QStringLiteral("39")); // as a key press leaves it
    const int height = form.GBChar->height();
    (larger ? form.Groesser : form.Kleiner)->trigger();
    QCOMPARE(form.BoardSize, start);
    QCOMPARE(form.windowTitle(), QStringLiteral("39"));
    QCOMPARE(form.GBChar->height(), height);
}

void TestTForm1::boardBuiltFromDefinition() {
    UiFixture ui;
    TForm1& form = ui.Create();
    // The arguments are slot, texts separated by semicolons, colour digit and space flag. With the
    // flag set, each output gets a trailing "_".
    ui.SetSlot(1, QStringLiteral("ja;nein;bitte;danke"), QStringLiteral("2"), true);
    // Blanks around an entry are dropped, so " a " gives "a", while quotes keep the blank inside
    // "o u".
    ui.SetSlot(2, QStringLiteral(" a ; e;i;\"o u\""), QStringLiteral("4"), false);
    // The palette entry is changed before Show, since the items take their colours when the board
    // is built.
    ui.windows->SetupForm->SetPalette(4, 0x00123456);
    ui.Show();
    TCharArray& board = ui.Board();
    QCOMPARE(board.Count, 3);
    QCOMPARE(board.Rows[1]->Outputs,
             QStringList({QStringLiteral("ja_"), QStringLiteral("nein_"), QStringLiteral("bitte_"),
                          QStringLiteral("danke_")}));
    QCOMPARE(board.Rows[1]->Items[0]->Tag, WinColor(0x000000FF));
    QCOMPARE(board.Rows[2]->Outputs, QStringList({QStringLiteral("a"), QStringLiteral("e"),
                                                  QStringLiteral("i"), QStringLiteral("o u")}));
    QCOMPARE(board.Rows[2]->Items[3]->Tag, WinColor(0x00123456));
    // Three rows at size 80 give 80 * 3 / 2 + 30 = 150.
    QCOMPARE(form.GBChar->height(), 80 * 3 / 2 + 30);
    // A fresh board starts with the first control item highlighted. Color is what the item shows
    // at the moment, Tag the colour it has without the highlight.
    QCOMPARE(board.CurrentRow, 0);
    QCOMPARE(board.Rows[0]->Items[0]->Color(), WinColor(0x0000FF00));
}

void TestTForm1::emptyRowTextRepeatsRowAbove() {
    UiFixture ui;
    ui.Create();
    // Blanks alone count as no text. Above slot 1 lies the control row, so its three texts are
    // repeated as ordinary entries.
    ui.SetSlot(1, QStringLiteral("  "), QStringLiteral("3"), false);
    ui.SetSlot(2, QStringLiteral("x;y"), QStringLiteral("2"), false);
    // Only the texts come from the row above; colour digit and space flag are the slot's own. Row
    // 2 puts out "x", row 3 therefore "x_", in the colour of digit 5.
    ui.SetSlot(3, QString(), QStringLiteral("5"), true);
    ui.SetSlot(4, QStringLiteral("z"), QStringLiteral("2"), false);
    ui.Show();
    TCharArray& board = ui.Board();
    // An empty slot between filled ones does not end the board: four slots and the control row
    // make 5.
    QCOMPARE(board.Count, 5);
    QCOMPARE(board.Rows[1]->Outputs,
             QStringList({QStringLiteral("_"), QStringLiteral("Lösche Buchstabe"),
                          QStringLiteral("Lösche Wort")}));
    QCOMPARE(board.Rows[1]->Items[0]->Tag, BoardDefinition::DefaultEntry(3));
    QCOMPARE(board.Rows[3]->Outputs, QStringList({QStringLiteral("x_"), QStringLiteral("y_")}));
    QCOMPARE(board.Rows[3]->Items[1]->text(), QStringLiteral("y"));
    QCOMPARE(board.Rows[3]->Items[1]->Tag, BoardDefinition::DefaultEntry(5));
}

void TestTForm1::colourDigitOutsidePaletteTakesEntryOne_data() {
    QTest::addColumn<QString>("digit");
    QTest::newRow("0") << QStringLiteral("0");
    QTest::newRow("12") << QStringLiteral("12");
    QTest::newRow("-1") << QStringLiteral("-1");
}

// A digit that is a number but names no palette entry falls back to entry 1. A text that is not a
// number stops the build instead, as badColourDigitStopsBuildAtThatRow shows.
void TestTForm1::colourDigitOutsidePaletteTakesEntryOne() {
    QFETCH(QString, digit);
    UiFixture ui;
    ui.Create();
    ui.SetSlot(1, QStringLiteral("a"), digit, false);
    ui.Show();
    QCOMPARE(ui.Board().Count, 2);
    QCOMPARE(ui.Board().Rows[1]->Items[0]->Tag, BoardDefinition::DefaultEntry(1));
}

void TestTForm1::badColourDigitStopsBuildAtThatRow() {
    UiFixture ui;
    TForm1& form = ui.Create();
    ui.SetSlot(1, QStringLiteral("a;b"), QStringLiteral("2"), false);
    ui.SetSlot(2, QStringLiteral("c"), QStringLiteral("x"), false);
    ui.SetSlot(3, QStringLiteral("d"), QStringLiteral("3"), false);
    const QString caption = form.windowTitle();
    ModalAnswerer answerer;
    ui.Show();
    // The report may come only after Show has returned, so the test waits for it while events are
    // handled.
    QTRY_COMPARE(answerer.seen.size(), 1);
    // The period at the end is added by the report; the exception caught further down carries the
    // message without it.
    QCOMPARE(answerer.seen[0].text, QStringLiteral("'x' ist kein gültiger Integerwert."));
    QCOMPARE(answerer.seen[0].icon, QMessageBox::Critical);
    QCOMPARE(answerer.seen[0].title, ProgramTitle());
    QVERIFY(form.isVisible());
    // Control row and slot 1 make 2. Slot 3 is valid but is not built, because the build ends at
    // the first bad digit.
    QCOMPARE(form.Board->Count, 2); // the rows before the bad one stay
    for (const auto& row : form.Board->Rows)
        for (ItemBox* item : row->Items)
            QCOMPARE(item->Color(), item->Tag); // no highlight until the first move
    // The caption is written only by a completed build, so a stopped one leaves the old text.
    QCOMPARE(form.windowTitle(), caption);

    // An empty digit fails the same way.
    ui.SetSlot(2, QStringLiteral("c"), QString(), false);
    // RebuildBoard is called directly here, without the error report around it, so the exception
    // reaches the test and its raw message can be compared.
    try {
        form.RebuildBoard();
        QFAIL("an empty colour digit must fail the build");
    } catch (const ConvertError& error) {
        QCOMPARE(error.Message(), QStringLiteral("'' ist kein gültiger Integerwert"));
    }
    // The rebuild started over and stopped at the same slot, so rows from the earlier attempt must
    // not add up.
    QCOMPARE(form.Board->Count, 2);
}

void TestTForm1::rebuildEmptiesOutputAndReappliesPlacement() {
    UiFixture ui;
    ui.WriteIni("[Placement]\r\nLeft=100\r\nTop=90\r\nWidth=500\r\nHeight=400\r\n");
    TForm1& form = ui.Create();
    ui.SetSlot(1, QStringLiteral("ja"), QStringLiteral("2"), true);
    ui.Show();
    ui.Highlight(1, 0);
    form.SelectCurrent();
    QCOMPARE(ui.Output(), QStringLiteral("ja_"));
    // The window is moved and this position saved, so the file now differs from the placement
    // fields read at start. The rebuild must go by the fields, and the window returns to 100, 90,
    // 500, 400.
    form.setGeometry(10, 20, 300, 300);
    form.Speichern->trigger();
    form.RebuildBoard();
    QVERIFY(ui.Output().isEmpty());
    QCOMPARE(form.OuterBounds(), QRect(100, 90, 500, 400));
    QCOMPARE(form.Board->CurrentRow, 0);
    QCOMPARE(form.Board->Rows[0]->Items[0]->Color(), WinColor(0x0000FF00));
}

void TestTForm1::serialMenuItemsFollowPortProbe() {
    UiFixture none;
    TForm1& form = none.CreateAndShow();
    QVERIFY(!form.RS2321->isEnabled());
    QVERIFY(!form.RS232Setup1->isEnabled());

    UiFixture found;
    TForm1& second = found.Create();
    // The port number is set between Create and Show because the menu entries are enabled or
    // disabled while the board is built.
    found.windows->RS232Form->HighestPort = 3;
    found.Show();
    QVERIFY(second.RS2321->isEnabled());
    QVERIFY(second.RS232Setup1->isEnabled());
    // Changing the number has no effect by itself; the entry follows with the next build.
    found.windows->RS232Form->HighestPort = 0;
    second.RebuildBoard();
    QVERIFY(!second.RS2321->isEnabled());
}

// Steps: "+text" selects the item whose output is text, "_", "B" (Lösche Buchstabe) and
// "W" (Lösche Wort) select the control row's items; after each step the output is compared.
void TestTForm1::outputTables_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");
    // A final "_" is a pending blank: the next selection turns it into a real one, so "Ich_" and
    // "bin_" give "Ich bin_". Deleting a word leaves no pending blank behind, which is why "du_"
    // then joins on directly as "Ichdu_".
    QTest::newRow("words with space flag")
        << QStringList{QStringLiteral("+Ich_"), QStringLiteral("+bin_"), QStringLiteral("+müde_"),
                       QStringLiteral("W"),     QStringLiteral("W"),     QStringLiteral("+du_"),
                       QStringLiteral("W"),     QStringLiteral("W")}
        << QStringList{QStringLiteral("Ich_"),
                       QStringLiteral("Ich bin_"),
                       QStringLiteral("Ich bin müde_"),
                       QStringLiteral("Ich bin"),
                       QStringLiteral("Ich"),
                       QStringLiteral("Ichdu_"),
                       QString(),
                       QString()};
    // The pending blank counts as one character for the letter delete once it is real: "Hallo d"
    // becomes "Hallo " and then "Hallo". Selecting "_" twice on empty text gives "_" and then "
    // _", since the first blank becomes real when the second arrives.
    QTest::newRow("letters without space flag")
        << QStringList{QStringLiteral("+H"), QStringLiteral("+a"), QStringLiteral("+l"),
                       QStringLiteral("+l"), QStringLiteral("+o"), QStringLiteral("_"),
                       QStringLiteral("+d"), QStringLiteral("B"),  QStringLiteral("B"),
                       QStringLiteral("W"),  QStringLiteral("_"),  QStringLiteral("_"),
                       QStringLiteral("+x")}
        << QStringList{QStringLiteral("H"),       QStringLiteral("Ha"),
                       QStringLiteral("Hal"),     QStringLiteral("Hall"),
                       QStringLiteral("Hallo"),   QStringLiteral("Hallo_"),
                       QStringLiteral("Hallo d"), QStringLiteral("Hallo "),
                       QStringLiteral("Hallo"),   QString(),
                       QStringLiteral("_"),       QStringLiteral(" _"),
                       QStringLiteral("  x")};
    QTest::newRow("deletes on empty text")
        << QStringList{QStringLiteral("B"), QStringLiteral("W"), QStringLiteral("_"),
                       QStringLiteral("W")}
        << QStringList{QString(), QString(), QStringLiteral("_"), QString()};
    // A blank at the end is not a word of its own, so deleting a word from "Ich " removes "Ich" as
    // well and leaves nothing.
    QTest::newRow("delete word after trailing blank")
        << QStringList{QStringLiteral("+I"), QStringLiteral("+c"), QStringLiteral("+h"),
                       QStringLiteral("_"),  QStringLiteral("+d"), QStringLiteral("B"),
                       QStringLiteral("W")}
        << QStringList{QStringLiteral("I"),
                       QStringLiteral("Ic"),
                       QStringLiteral("Ich"),
                       QStringLiteral("Ich_"),
                       QStringLiteral("Ich d"),
                       QStringLiteral("Ich "),
                       QString()};
}

void TestTForm1::outputTables() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    UiFixture ui;
    TForm1& form = ui.Create();
    ui.SetSlot(1, QStringLiteral("Ich;bin;müde;du"), QStringLiteral("2"), true);
    ui.SetSlot(2, QStringLiteral("H;a;l;o;d;x;I;c;h"), QStringLiteral("3"), false);
    ui.Show();
    // The position in this list is the item number in the control row, so the order must match
    // that row: 0 for "_", 1 for the letter and 2 for the word.
    const QStringList control = {QStringLiteral("_"), QStringLiteral("B"), QStringLiteral("W")};
    for (int i = 0; i < steps.size(); ++i) {
        const QString& step = steps[i];
        if (step.startsWith(QLatin1Char('+'))) {
            bool found = false;
            // The search starts at row 1 to leave out the control row.
            for (int row = 1; row < form.Board->Count && !found; ++row) {
                // Outputs are compared whole, with the "_" of the space flag. "+Ich_" therefore
                // finds the word in row 1 and "+I" the letter in row 2.
                const int item = form.Board->Rows[row]->Outputs.indexOf(step.mid(1));
                if (item >= 0) {
                    ui.Highlight(row, item);
                    found = true;
                }
            }
            QVERIFY2(found, qPrintable(step));
        } else {
            ui.Highlight(0, control.indexOf(step));
        }
        form.SelectCurrent();
        QCOMPARE(ui.Output(), expected[i]);
    }
}

// Deleting a word splits the text at blanks, with quoted parts kept together, drops the last piece
// and joins the rest with single blanks. Pieces that need quotes get them when joined, so the text
// before the deleted word can change too.
void TestTForm1::deleteWordQuoting_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("quoted words stay")
        << QStringLiteral("sag \"guten Tag\" bitte_") << QStringLiteral("sag \"guten Tag\"");
    // The pieces are x, a"b and c. After c is dropped, a"b is written in quotes with its inner
    // quote doubled, giving "a""b".
    QTest::newRow("inner quote doubled")
        << QStringLiteral("x a\"b c") << QStringLiteral("x \"a\"\"b\"");
    QTest::newRow("trailing blank") << QStringLiteral("Ich ") << QString();
    QTest::newRow("pending blank only") << QStringLiteral("_") << QString();
    // The pieces are a, b and c, without empty ones for the extra blanks. Dropping c and joining
    // with one blank each gives "a b".
    QTest::newRow("runs of blanks") << QStringLiteral("  a   b  c ") << QStringLiteral("a b");
    // The quotes hold an empty piece. When it is the only one left it is written as "" again, so
    // that it differs from a text without pieces.
    QTest::newRow("lone empty quotes") << QStringLiteral("\"\" x") << QStringLiteral("\"\"");
}

void TestTForm1::deleteLetterTakesWholeCharacter() {
    UiFixture ui;
    TForm1& form = ui.CreateAndShow();
    // This character takes two UTF-16 code units. Removing just one would leave half a surrogate
    // pair behind, so the delete has to go by whole characters.
    form.Memo1->setPlainText(QStringLiteral("ja \U0001F600"));
    ui.Highlight(0, 1);
    form.SelectCurrent();
    QCOMPARE(ui.Output(), QStringLiteral("ja "));
    // The highlight stays where it was after a select, so the second call deletes again. This time
    // it takes the blank, which counts as a character here.
    form.SelectCurrent();
    QCOMPARE(ui.Output(), QStringLiteral("ja"));
}

// A no-break space (0xA0 in the settings file) is an ordinary character of the output, not a
// blank: a word holding one stays one word, and it stays a no-break space.
void TestTForm1::noBreakSpaceIsKeptExactly() {
    const QString word = QStringLiteral("a\u00A0b");
    UiFixture ui;
    TForm1& form = ui.Create();
    ui.SetSlot(1, word + QStringLiteral(";c"), QStringLiteral("2"), true);
    ui.Show();
    ui.Highlight(1, 0);
    form.SelectCurrent();
    QCOMPARE(ui.Output(), word + QStringLiteral("_"));
    ui.Highlight(1, 1);
    form.SelectCurrent();
    // Only the pending "_" became an ordinary blank; the no-break space within the word must not
    // be changed along with it.
    QCOMPARE(ui.Output(), word + QStringLiteral(" c_"));
    ui.Highlight(0, 2);
    form.SelectCurrent();
    // Deleting "c" leaves the word whole. The next step would show a split at the no-break space
    // only indirectly, so it is compared here.
    QCOMPARE(ui.Output(), word);
    ui.Highlight(0, 1);
    form.SelectCurrent();
    // Qt's toPlainText turns no-break spaces into ordinary blanks, so the exact text has to be
    // read by another way than the one compared last.
    QCOMPARE(ui.Output(), QStringLiteral("a\u00A0"));
    // What the box shows: the same text, the no-break space drawn as a blank.
    QCOMPARE(form.Memo1->toPlainText(), QStringLiteral("a "));
}

// The text is put into the box directly, without selections, because several of the rows could not
// be composed from board entries. Item 2 of the control row is the word delete.
void TestTForm1::deleteWordQuoting() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    UiFixture ui;
    TForm1& form = ui.CreateAndShow();
    form.Memo1->setPlainText(before);
    ui.Highlight(0, 2);
    form.SelectCurrent();
    QCOMPARE(ui.Output(), after);
}

void TestTForm1::lastLineIsFirstVisibleAfterSelect() {
    UiFixture ui;
    TForm1& form = ui.Create();
    ui.SetSlot(1, QStringLiteral("Guten;Morgen;wie;geht;es;dir;heute"), QStringLiteral("2"), true);
    ui.Show();
    OutputMemo& memo = *form.Memo1;
    int lastLines = 0;
    for (int i = 0; i < 60; ++i) {
        if (i == 30)
            memo.verticalScrollBar()->setValue(0); // the user scrolls back to the start
        ui.Highlight(1, i % 7);
        form.SelectCurrent();
        const int lines = memo.DisplayedLineCount();
        QVERIFY(lines >= 1);
        QCOMPARE(memo.FirstVisibleLine(), lines - 1);
        // Independently of the scroll bar: the text at the top-left corner of the view lies
        // on the last line of the wrapped text.
        const QTextCursor top = memo.cursorForPosition(QPoint(4, 4));
        // The output holds no line breaks, so it is a single block, and the lines of its layout
        // are all the wrapped lines of the text.
        const QTextLayout* layout = top.block().layout();
        QCOMPARE(layout->lineForTextPosition(top.positionInBlock()).lineNumber(),
                 layout->lineCount() - 1);
        lastLines = lines;
    }
    // With a text that fits into the box the checks above would say little; this makes sure that
    // the loop really produced a long one.
    QVERIFY2(lastLines > 5, "the text must be longer than the box shows");
}

void TestTForm1::selectingEmptyOutputKeepsRule() {
    UiFixture ui;
    TForm1& form = ui.Create();
    // Two quotes make an entry that exists but puts out nothing, which is different from an empty
    // slot.
    ui.SetSlot(1, QStringLiteral("\"\";Hallo"), QStringLiteral("2"), false);
    ui.Show();
    ui.Highlight(1, 0);
    QCOMPARE(form.Board->CurrentZeile().CurrentOutput(), QString());
    form.SelectCurrent();
    QVERIFY(ui.Output().isEmpty());
    QCOMPARE(form.Memo1->FirstVisibleLine(), 0);
    // Forty times "Hallo" without the space flag is one run of 200 characters, so the box has to
    // wrap in the middle of a word.
    for (int i = 0; i < 40; ++i) {
        ui.Highlight(1, 1);
        form.SelectCurrent();
    }
    const QString text = ui.Output();
    ui.Highlight(1, 0);
    form.SelectCurrent();
    QCOMPARE(ui.Output(), text);
    // The empty output changes no text, yet the view must still stand on the last line afterwards.
    QCOMPARE(form.Memo1->FirstVisibleLine(), form.Memo1->DisplayedLineCount() - 1);
}

void TestTForm1::deleteTextEmpties() {
    UiFixture ui;
    TForm1& form = ui.CreateAndShow();
    // The pending blank at the end has to go with the rest; a leftover "_" would show up as
    // output.
    form.Memo1->setPlainText(QStringLiteral("Hallo_"));
    form.DeleteText->trigger();
    QVERIFY(ui.Output().isEmpty());
    QCOMPARE(form.Memo1->FirstVisibleLine(), 0);
}

void TestTForm1::outputFontCommands() {
    UiFixture ui;
    TForm1& form = ui.CreateAndShow();
    QVERIFY(form.AgtGr->isEnabled());
    QVERIFY(form.AgtKl->isEnabled());
    // The start leaves both commands enabled although index 4 is already the largest. The first
    // attempt changes no size, but it disables the command.
    form.AgtGr->trigger();
    QCOMPARE(form.OutputFontIdx, 4);
    QCOMPARE(form.Memo1->font().pointSize(), 24);
    QVERIFY(!form.AgtGr->isEnabled());
    // The sizes run through the indexes 3, 2, 1 and 0. Any step down makes enlarging possible
    // again, which the loop checks each time.
    const QList<int> sizes = {18, 14, 12, 10};
    for (int size : sizes) {
        form.AgtKl->trigger();
        QCOMPARE(form.Memo1->font().pointSize(), size);
        QVERIFY(form.AgtGr->isEnabled());
    }
    // The command is disabled on reaching index 0, without a further attempt. A disabled QAction
    // ignores trigger, so index and size stay as they are below.
    QVERIFY(!form.AgtKl->isEnabled());
    form.AgtKl->trigger();
    QCOMPARE(form.OutputFontIdx, 0);
    QCOMPARE(form.Memo1->font().pointSize(), 10);
}

void TestTForm1::contextMenusNeverOpen() {
    UiFixture ui;
    TForm1& form = ui.Create();
    ui.SetSlot(1, QStringLiteral("a"), QStringLiteral("2"), false);
    ui.Show();
    form.Tastatur1->trigger(); // in every mode
    // A scroll area gets its mouse events through its viewport, so the event goes there and not to
    // the memo itself. The other target is an ordinary item of the board.
    QWidget* targets[] = {form.Memo1->viewport(), form.Board->Rows[1]->Items[0]};
    for (QWidget* target : targets) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3),
                                target->mapToGlobal(QPoint(3, 3)));
        // The result true means that the event was handled. Unhandled, it could travel on to a
        // parent widget and open a menu there.
        QVERIFY(QCoreApplication::sendEvent(target, &event));
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }
}

void TestTForm1::errorReportAddsPeriod_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("without") << QStringLiteral("Fehler") << QStringLiteral("Fehler.");
    QTest::newRow("with") << QStringLiteral("Fehler.") << QStringLiteral("Fehler.");
}

void TestTForm1::errorReportAddsPeriod() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    ModalAnswerer answerer;
    // ReportErrors runs the function and turns the exception into a message box, so nothing
    // reaches the test. A message that already ends in a period must not get a second one.
    ReportErrors(nullptr, [&] { throw ZeigwortError(message); });
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].text, shown);
    QCOMPARE(answerer.seen[0].icon, QMessageBox::Critical);
}

// The title is the file name without its folder and last extension. The first character stays as
// it is and the others become small letters.
void TestTForm1::programTitleFromExecutable_data() {
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("title");
    QTest::newRow("Windows name") << QStringLiteral("C:/Programme/ZeigwortV30.exe")
                                  << QStringLiteral("Zeigwortv30");
    QTest::newRow("capitals only")
        << QStringLiteral("/usr/bin/ZEIGWORT") << QStringLiteral("Zeigwort");
    // The first letter is not made a capital: "zEIGWORT" gives "zeigwort", not "Zeigwort".
    QTest::newRow("first letter small")
        << QStringLiteral("/opt/zEIGWORT.bin") << QStringLiteral("zeigwort");
    // The letters after the first are lowered and the umlaut itself survives, so the name must be
    // handled as Unicode text and not as bytes.
    QTest::newRow("umlaut") << QStringLiteral("/opt/ÜBUNG") << QStringLiteral("Übung");
    // Only ".exe" is removed. The earlier period belongs to the name, and the capital after it is
    // lowered like the others.
    QTest::newRow("two extensions")
        << QStringLiteral("/opt/Zeig.Wort.exe") << QStringLiteral("Zeig.wort");
    QTest::newRow("no name") << QString() << QString();
}

void TestTForm1::programTitleFromExecutable() {
    QFETCH(QString, executable);
    QFETCH(QString, title);
    QCOMPARE(ProgramTitleOf(executable), title);
}

void TestTForm1::programTitleOfThisProgram() {
    // The test executable is test_tform1.
    QCOMPARE(ProgramTitle(), QStringLiteral("test_tform1"));
}

void TestTForm1::minimisedSetupWindowComesBack_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("board setup") << QStringLiteral("SetupForm");
    QTest::newRow("serial") << QStringLiteral("RS232Form");
    QTest::newRow("keyboard") << QStringLiteral("KBSetupForm");
    QTest::newRow("automatic scanning") << QStringLiteral("ScanSetupForm");
}

// A modal window that a window manager minimises in spite of its title bar would block the
// main window while nobody can see it: it comes back.
void TestTForm1::minimisedSetupWindowComesBack() {
    QFETCH(QString, window);
    UiFixture ui;
    ui.Create();
    // A feature's setup window is made when it is first opened.
    (void)FeatureOf<ScanFeature>(ui.Form1()).SetupWindow();
    // The window is looked up by its object name among the top-level widgets, so one loop serves
    // all rows, whichever part of the program owns the window.
    QWidget* setup = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == window)
            setup = widget;
    QVERIFY(setup);
    // It is shown without a modal loop, so the test keeps control and can minimise it.
    setup->show();
    QVERIFY(QTest::qWaitForWindowExposed(setup));
    setup->setWindowState(Qt::WindowMinimized);
    // The window is restored in response to the state change, which may take a few turns of the
    // event loop; hence the waiting check.
    QTRY_VERIFY(!setup->isMinimized());
    QVERIFY(setup->isVisible());
    setup->hide();
}

void TestTForm1::closeReleasesBoard() {
    UiFixture ui;
    TForm1& form = ui.Create(); // answers the start message about the missing board
    // The answerer is made after Create, so the start message is not in its list and the check at
    // the end can ask for no message at all.
    ModalAnswerer answerer;
    // A port has to be present before Show, or the RS232 entry stays disabled and its trigger
    // below does nothing.
    ui.windows->RS232Form->HighestPort = 1;
    ui.SetSlot(1, QStringLiteral("ja"), QStringLiteral("2"), true);
    ui.Show();
    form.RS2321->trigger();
    ui.Highlight(1, 0);
    form.SelectCurrent();
    QCOMPARE(ui.Output(), QStringLiteral("ja_"));
    QVERIFY(form.close());
    QVERIFY(!form.Board);
    // Input arriving after the close finds no board and does nothing: no select, no board
    // built again, no error report.
    form.SwitchEvent(2, true);
    form.SelectCurrent();
    form.GroesserClick();
    // Closing releases the board but not the text: the output still reads as before, which also
    // shows that the late select added nothing.
    QCOMPARE(ui.Output(), QStringLiteral("ja_"));
    QVERIFY(!form.Board);
    QVERIFY(answerer.seen.isEmpty());
}

void TestTForm1::terminationSignalClosesWindow_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP, a logout") << SIGHUP;
}

void TestTForm1::terminationSignalClosesWindow() {
    QFETCH(int, signal);
    UiFixture ui;
    TForm1& form = ui.CreateAndShow();
    // The handler refers to the fixture, which lives only as long as this test. It is therefore
    // taken away again in the last line, before the fixture is destroyed.
    OnTerminationRequest([&ui] { ui.windows->CloseProgram(); });
    // While the board setup is shown modally, the signal closes it and the main window.
    QTimer::singleShot(50, [signal] { std::raise(signal); });
    // trigger does not return while the setup window is open, so the signal had to be scheduled
    // before it. If the signal did not close that window, the test would stay in this line.
    form.ConfigTafel->trigger();
    QTRY_VERIFY(!form.isVisible());
    // A signal ends the program by the same path as a normal close, so the board must be released
    // here too.
    QVERIFY(!form.Board);
    QVERIFY(!ui.windows->SetupForm->isVisible());
    OnTerminationRequest(nullptr);
}

QTEST_MAIN(TestTForm1)
#include "test_tform1.moc"
