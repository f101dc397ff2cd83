// Everything a user scans to or clicks lies inside the window, on a real X server under a window
// manager, as a new user first meets the program: no saved placement, the designed window. The
// rows the features add (the extra items of the control row, the suggested words, the saved
// sentences) wrap and shorten their boxes at every board size "Größer" and "Kleiner" reach, with
// the most boxes the settings allow and long texts; the board's own rows stay where they were.
// The menu bar keeps its entries where they were when the commands for the text are added.
#include "features/sentences.h"
#include "settings/inifile.h"
#include "settings/predictionsettings.h"
#include "settings/scansettings.h"
#include "settings/sentencesettings.h"
#include "settings/speechsettings.h"
#include "settings/windowsettings.h"
#include "testsupport/featureaccess.h"
#include "testsupport/openboxprocess.h"
#include "ui/uifixture.h"

#include <QGroupBox>
#include <QMenuBar>
#include <QScreen>
#include <QToolButton>

namespace {
// The letters and a word that the learned words below complete.
const QByteArray BoardIni = "[System]\r\nSchrift=80\r\n[Tafel]\r\nAnzahl=2\r\n"
                            "Zeile1_Text=Zwoggel;e;n;i;s;r;a\r\nZeile1_Farbe=3\r\nZeile1_TB=0\r\n"
                            "Zeile2_Text=ich;du;ja;nein\r\nZeile2_Farbe=2\r\nZeile2_TB=1\r\n";
constexpr int LetterRowSlot = 1;

QStringList LongSentences() {
    QStringList sentences;
    for (int number = 1; number <= SentenceSettings::MostBoxes; ++number)
        sentences << QStringLiteral("Satz %1: Bitte ruf meine Schwester an, sie weiß Bescheid.")
                         .arg(number);
    return sentences;
}

// Eight long words the prediction has learned, all beginning with the board's "Zwoggel".
QByteArray LearnedWords() {
    QByteArray file = "# Zeigwort-Gelernt 1\n";
    const char* endings[] = {"brotsuppentopfdeckel",      "apfelkuchenbackform",
                             "waldwanderwegweiser",       "hausmeisterschlüssel",
                             "bergbahnfahrkartenautomat", "schneeschaufelstiel",
                             "gartenzaunlattenfarbe",     "fensterbankpflanze"};
    int count = 20;
    for (const char* ending : endings)
        file += "W\tZwoggel" + QByteArray(ending) + '\t' + QByteArray::number(count--) + "\t1\n";
    return file;
}

[[nodiscard]] bool OverflowShown(const QMenuBar& bar) {
    const auto* button = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    return button && button->isVisible();
}

// On the bar and not behind its overflow button (an entry may touch the bar's end).
[[nodiscard]] bool ShownOnBar(const QMenuBar& bar, QAction* action) {
    const QRect place = bar.actionGeometry(action);
    const int end = OverflowShown(bar)
                        ? bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"))->x()
                        : bar.width() + 1;
    return action->isVisible() && place.isValid() && place.left() >= 0 && place.right() < end;
}

struct RowPlaces {
    QStringList problems;
    int boxes = 0;
};

QString Describe(const ItemBox& item, const QRect& onScreen) {
    return QStringLiteral("\"%1\" at x %2 to %3, y %4")
        .arg(item.text())
        .arg(onScreen.left())
        .arg(onScreen.right())
        .arg(onScreen.top());
}
} // namespace

class TestXWindowFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void sentencesInsideAtEveryBoardSize();
    void ownRowsInsideAtEveryBoardSize();
    void ownRowsFollowTheWindowsWidth();
    void menuBarKeepsItsEntries_data();
    void menuBarKeepsItsEntries();

private:
    TForm1& StartWithEverything();
    // Where each box of the rows that wrap lies on the screen, against the window's inside.
    [[nodiscard]] RowPlaces CheckWrappingRows();
    [[nodiscard]] QList<QRect> LetterRowPlaces();

    OpenboxProcess m_windowManager;
    std::unique_ptr<UiFixture> m_ui;
    // Whether the boxes must also lie between the window's top and bottom: with the most boxes
    // of every kind at the largest sizes the board is taller than the designed window, as a
    // board of many rows is, and only the width is the program's to keep.
    bool m_upright = false;
};

void TestXWindowFit::initTestCase() {
    QVERIFY2(QGuiApplication::platformName() == QStringLiteral("xcb"),
             "this test needs a real X server (run it under xvfb-run with QT_QPA_PLATFORM=xcb)");
    m_windowManager.Start();
}

void TestXWindowFit::cleanup() {
    m_ui.reset();
    m_upright = false;
}

// Every feature with a row or an item on, with as many boxes as the settings allow.
TForm1& TestXWindowFit::StartWithEverything() {
    m_ui = std::make_unique<UiFixture>();
    m_ui->WriteIni(BoardIni);
    {
        IniFile ini(m_ui->IniPath());
        SentenceSettings sentences;
        sentences.Enabled = true;
        sentences.Count = SentenceSettings::MostBoxes;
        sentences.Row = 1;
        sentences.RememberItem = sentences.AgainItem = sentences.CopyItem = true;
        sentences.Write(ini);
        PredictionSettings prediction;
        prediction.Enabled = true;
        prediction.Count = PredictionSettings::MostWords;
        prediction.Row = 2;
        prediction.Write(ini);
        SpeechSettings speech;
        speech.ControlItem = true;
        speech.Write(ini);
        ScanSettings scan;
        scan.TempoControls = true;
        scan.Write(ini);
        ini.Close();
    }
    auto write = [this](const QString& name, const QByteArray& bytes) {
        QFile file(m_ui->dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write(QStringLiteral("Zeigwort-Saetze.txt"),
          (LongSentences().join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    write(QStringLiteral("Zeigwort-Woerter.txt"), LearnedWords());
    TForm1& form = m_ui->Create();
    m_ui->Show();
    [&] { QVERIFY(QTest::qWaitForWindowActive(&form)); }();
    return form;
}

RowPlaces TestXWindowFit::CheckWrappingRows() {
    RowPlaces places;
    TForm1& form = m_ui->Form1();
    // The window's inside on the screen, under its frame and menu bar.
    const QRect inside(form.mapToGlobal(QPoint(0, 0)), form.size());
    for (const auto& row : m_ui->Board().Rows) {
        if (!row->Wraps)
            continue;
        QRect previous;
        // The control row's first three items stay where they always were.
        for (qint32 index = qMax(0, row->SecondLineFrom); index < row->Count; ++index) {
            const ItemBox* item = row->Items[index];
            ++places.boxes;
            const QRect onScreen(item->mapToGlobal(QPoint(0, 0)), item->size());
            const bool across =
                onScreen.left() >= inside.left() && onScreen.right() <= inside.right();
            if (!across || (m_upright && !inside.contains(onScreen)))
                places.problems << QStringLiteral("outside ") + Describe(*item, onScreen);
            // Boxes on one line follow each other without overlapping.
            if (previous.isValid() && onScreen.top() == previous.top() &&
                onScreen.left() <= previous.right())
                places.problems << QStringLiteral("overlapping ") + Describe(*item, onScreen);
            previous = onScreen;
        }
    }
    return places;
}

QList<QRect> TestXWindowFit::LetterRowPlaces() {
    QList<QRect> places;
    TCharArray& board = m_ui->Board();
    // The control row and the sentence row stand above the letters.
    const TCharZeile& letters = *board.Rows.at(2);
    for (const ItemBox* item : letters.Items)
        places << item->geometry();
    return places;
}

// Six everyday sentences on a board of two rows, in the window as it first opens: at every
// board size each sentence's box lies wholly inside the window, and the rows of the board keep
// their places.
void TestXWindowFit::sentencesInsideAtEveryBoardSize() {
    m_upright = true;
    m_ui = std::make_unique<UiFixture>();
    m_ui->WriteIni(BoardIni + "[S\xe4tze]\r\nEin=1\r\n");
    {
        QFile file(m_ui->dir.filePath(QStringLiteral("Zeigwort-Saetze.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("Ich habe Durst.\nBitte mach das Fenster auf.\nMir ist kalt.\n"
                                  "Ich möchte ins Bett.\nWie geht es dir heute?\n"
                                  "Ruf bitte meine Schwester an.\n")
                       .toUtf8());
    }
    TForm1& form = m_ui->Create();
    m_ui->Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.frameGeometry().width(), 409);
    QCOMPARE(form.BoardSize, 80);
    const TCharZeile& sentences =
        *m_ui->Board().Rows.at(FeatureOf<SentenceFeature>(form).BoardRow());
    QCOMPARE(sentences.Count, 6);
    QVERIFY(sentences.Text(5).startsWith(QStringLiteral("Ruf bitte meine Schwest")));
    while (form.BoardSize > WindowSettings::SmallestBoardSize)
        form.Kleiner->trigger();
    for (;;) {
        const RowPlaces places = CheckWrappingRows();
        QVERIFY2(places.problems.isEmpty(), qPrintable(QStringLiteral("board size %1: %2")
                                                           .arg(form.BoardSize)
                                                           .arg(places.problems.join(u"; "))));
        QCOMPARE(places.boxes, 6);
        // The output text keeps room below the board.
        QVERIFY(form.Memo1->height() > 0);
        if (form.BoardSize >= WindowSettings::LargestBoardSize)
            break;
        form.Groesser->trigger();
    }
    // Selected, a box writes its whole sentence, however short it shows.
    m_ui->Highlight(FeatureOf<SentenceFeature>(form).BoardRow(), 5);
    form.SelectCurrent();
    QCOMPARE(m_ui->Output(), QStringLiteral("Ruf bitte meine Schwester an._"));
}

void TestXWindowFit::ownRowsInsideAtEveryBoardSize() {
    TForm1& form = StartWithEverything();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(FeatureOf<SentenceFeature>(form).BoardRow(), 1);
    QCOMPARE(FeatureOf<PredictionFeature>(form).BoardRow(), 3);
    // "Zwoggel": the prediction row shows the eight long learned words.
    m_ui->Highlight(2, 0);
    form.SelectCurrent();
    QCOMPARE(m_ui->Output(), QStringLiteral("Zwoggel"));
    const TCharZeile& suggestions =
        *m_ui->Board().Rows.at(FeatureOf<PredictionFeature>(form).BoardRow());
    QCOMPARE(suggestions.Count, PredictionSettings::MostWords);
    for (int item = 0; item < suggestions.Count; ++item)
        QVERIFY2(suggestions.Text(item).startsWith(QStringLiteral("Zwoggel")),
                 qPrintable(suggestions.Text(item)));

    while (form.BoardSize > WindowSettings::SmallestBoardSize)
        form.Kleiner->trigger();
    for (;;) {
        QTRY_VERIFY(QTest::qWaitForWindowExposed(&form));
        const RowPlaces places = CheckWrappingRows();
        QVERIFY2(places.problems.isEmpty(), qPrintable(QStringLiteral("board size %1: %2")
                                                           .arg(form.BoardSize)
                                                           .arg(places.problems.join(u"; "))));
        // The extra items of the control row, sentences and suggestions.
        QCOMPARE(places.boxes, 6 + SentenceSettings::MostBoxes + PredictionSettings::MostWords);
        // The board's own letters keep their places: side by side on one line.
        const QList<QRect> letters = LetterRowPlaces();
        for (qsizetype item = 1; item < letters.size(); ++item) {
            QCOMPARE(letters[item].top(), letters[0].top());
            QCOMPARE(letters[item].left(), letters[item - 1].right() + 1 + 10);
        }
        if (form.BoardSize >= WindowSettings::LargestBoardSize)
            break;
        form.Groesser->trigger();
    }
    // The whole sentence and the whole word are what a selection writes.
    m_ui->Highlight(FeatureOf<PredictionFeature>(form).BoardRow(), 0);
    form.SelectCurrent();
    QVERIFY2(m_ui->Output().startsWith(suggestions.Text(0)), qPrintable(m_ui->Output()));
    QVERIFY(suggestions.Text(0).size() > suggestions.Items[0]->text().size() ||
            suggestions.Items[0]->text() == suggestions.Text(0));
}

// Narrowed and widened by the user, the window keeps every box inside; wide enough, a
// sentence's box shows as much as it shows at any width.
void TestXWindowFit::ownRowsFollowTheWindowsWidth() {
    TForm1& form = StartWithEverything();
    if (QTest::currentTestFailed())
        return;
    const QRect screen = form.screen()->availableGeometry();
    const int designedWidth = form.frameGeometry().width();
    for (const int width : {screen.width(), designedWidth, 250, designedWidth}) {
        form.resize(width - (form.frameGeometry().width() - form.width()), form.height());
        QTRY_COMPARE(form.frameGeometry().width(), width);
        QTRY_VERIFY2(CheckWrappingRows().problems.isEmpty(),
                     qPrintable(QStringLiteral("window %1 px: %2")
                                    .arg(width)
                                    .arg(CheckWrappingRows().problems.join(u"; "))));
        // The board's box is as high as the rows need, so the output text starts below them.
        QVERIFY(form.GBChar->height() >= m_ui->Board().TotalHeight);
    }
    form.resize(screen.width() - (form.frameGeometry().width() - form.width()), form.height());
    QTRY_COMPARE(form.frameGeometry().width(), screen.width());
    const TCharZeile& sentences =
        *m_ui->Board().Rows.at(FeatureOf<SentenceFeature>(form).BoardRow());
    QTRY_COMPARE(sentences.Items[0]->text(), sentences.Text(0));
    QCOMPARE(sentences.Text(0).size(), Sentences::BoxCharacters);
}

void TestXWindowFit::menuBarKeepsItsEntries_data() {
    QTest::addColumn<bool>("menuCommands");
    QTest::newRow("without the text's commands") << false;
    QTest::newRow("with them") << true;
}

// At the designed width the entries that were there are all visible, none behind the overflow
// button; the commands for the text are reachable from the bar.
void TestXWindowFit::menuBarKeepsItsEntries() {
    QFETCH(bool, menuCommands);
    m_ui = std::make_unique<UiFixture>();
    m_ui->WriteIni(BoardIni);
    {
        IniFile ini(m_ui->IniPath());
        SentenceSettings sentences;
        sentences.MenuCommands = menuCommands;
        sentences.Write(ini);
        ini.Close();
    }
    TForm1& form = m_ui->Create();
    m_ui->Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QMenuBar* bar = form.MainMenu1;
    const auto shown = [&bar](QAction* action) { return ShownOnBar(*bar, action); };
    // Where the entries stand in the designed window without the commands for the text.
    static QList<int> designedPlaces;
    const QList<QAction*> entries = {form.Setup1->menuAction(),
                                     form.Steuerung1->menuAction(),
                                     form.DeleteText,
                                     FeatureOf<SpeechFeature>(form).Vorlesen,
                                     form.Groesser,
                                     form.Kleiner,
                                     form.Info1};
    QTRY_VERIFY(shown(form.Info1));
    QList<int> places;
    for (QAction* entry : entries) {
        QVERIFY2(shown(entry), qPrintable(entry->text()));
        places << bar->actionGeometry(entry).left();
    }
    QVERIFY(std::is_sorted(places.begin(), places.end()));
    if (!menuCommands) {
        QCOMPARE(form.frameGeometry().width(), 409);
        designedPlaces = places;
        for (QAction* command :
             {FeatureOf<SentenceFeature>(form).Kopieren1, FeatureOf<SentenceFeature>(form).Senden1,
              FeatureOf<SentenceFeature>(form).Verlauf1->menuAction()})
            QVERIFY(!command->isVisible());
        return;
    }
    // The same places, and the window as wide as the bar needs, once the window manager framed
    // it.
    QCOMPARE(places, designedPlaces);
    QTRY_VERIFY(shown(FeatureOf<SentenceFeature>(form).Verlauf1->menuAction()));
    QVERIFY(form.frameGeometry().width() > 409);
    for (QAction* command :
         {FeatureOf<SentenceFeature>(form).Kopieren1, FeatureOf<SentenceFeature>(form).Senden1,
          FeatureOf<SentenceFeature>(form).Verlauf1->menuAction()})
        QVERIFY2(shown(command), qPrintable(command->text()));
    QVERIFY(!OverflowShown(*bar));

    // Saved and started again, the window keeps its width: nothing grows further.
    const int widened = form.frameGeometry().width();
    form.Speichern->trigger();
    m_ui->windows.reset();
    TForm1& again = m_ui->Create();
    m_ui->Show();
    QVERIFY(QTest::qWaitForWindowActive(&again));
    QTRY_COMPARE(again.frameGeometry().width(), widened);
    bar = again.MainMenu1;
    for (QAction* entry : {again.Info1, FeatureOf<SentenceFeature>(again).Kopieren1,
                           FeatureOf<SentenceFeature>(again).Senden1,
                           FeatureOf<SentenceFeature>(again).Verlauf1->menuAction()})
        QVERIFY2(shown(entry), qPrintable(entry->text()));
}

QTEST_MAIN(TestXWindowFit)
#include "test_xwindowfit.moc"
