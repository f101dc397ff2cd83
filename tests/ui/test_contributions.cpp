// The main window as the host of features: a feature made only for these tests brings items,
// a row and menu entries, and the window places them, sends each select to it and builds the
// board anew when what it brings changes, at most once per turn of the event loop.
#include "testsupport/featureaccess.h"
#include "testsupport/modalanswerer.h"
#include "text/controlrow.h"
#include "ui/mainwindow/contributions.h"
#include "ui/uifixture.h"
#include "ui/widgets/problemnotice.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {
// Puts a recording feature into a real main window and checks the traffic between them in both
// directions. A test fills the public fields of ProbeFeature, has the ini text written, the window
// created and the probe registered with Contributions, then acts through highlights, selects, menu
// actions and signals. The host calls the probe's overrides, which hand out those fields or append
// to the lists that the test compares. Fields changed after registration reach the board through
// Changed or RowTextsChanged; the build that Changed asks for comes later, so a test calls
// LetBoardFollow before it looks.
const QByteArray BoardIni = "[System]\r\nSchrift=80\r\n[Tafel]\r\nAnzahl=2\r\n"
                            "Zeile1_Text=a;b;c\r\nZeile1_Farbe=3\r\nZeile1_TB=0\r\n"
                            "Zeile2_Text=Ich;bin;du\r\nZeile2_Farbe=2\r\nZeile2_TB=1\r\n";

// A feature of the tests: what it brings is set by the test, and it records what it hears.
class ProbeFeature : public Feature {
    Q_OBJECT
public:
    explicit ProbeFeature(FeatureHost& host)
        : Feature(host) {
        // Parented to the feature, so the action is deleted together with it.
        entry = new QAction(QStringLiteral("Probe-Setup"), this);
        entry->setObjectName(QStringLiteral("ProbeSetup1"));
    }

    // Builds the list afresh from itemPlaces on each call, so places that a test alters later show
    // up when the host asks again.
    QList<ControlItem> ControlItems() override {
        QList<ControlItem> items;
        for (const auto& [text, place] : std::as_const(itemPlaces))
            items << ControlItem{text, place, speaksItself,
                                 [this, text] { selectedItems << text; }};
        return items;
    }
    FeatureRow Row() const override { return row; }
    // Counts each request, which lets changesBuildTheBoardOnceInATurn tell one build from two
    // without looking inside the window.
    QStringList RowTexts() override {
        ++rowTextsAsked;
        return texts;
    }
    // Records the index first, then writes the text through the host as a whole word. An index
    // past the end of texts gives an empty string from value() instead of an assertion.
    void SelectRowItem(int item) override {
        selectedBoxes << item;
        Host().Write(SelectedKind::Word, texts.value(item));
    }
    QList<MenuEntry> MenuEntries() override { return {{entry, MenuPlace::System}}; }
    void TextChanged(const QString& text) override { textsHeard << text; }
    void TextCleared(const QString& textBefore) override { cleared << textBefore; }
    void ItemSelected(const QString& text) override { said << text; }
    // An empty optional means that the probe brings no mode. Tests that want one set it before the
    // probe is added, through MakeWithMode.
    std::optional<ModeEntry> InputModeEntry() override { return mode; }
    void ModeChosen(bool inForce) override { modeChosen << inForce; }
    void SelectInputChanged(bool down) override { selectInput << down; }

    QList<std::pair<QString, int>> itemPlaces;
    // One flag for all the probe's items: ControlItems copies it into each of them.
    bool speaksItself = false;
    FeatureRow row;
    QStringList texts;
    QAction* entry;
    int rowTextsAsked = 0;
    QStringList selectedItems;
    QList<int> selectedBoxes;
    QStringList textsHeard;
    QStringList cleared;
    QStringList said;
    std::optional<ModeEntry> mode;
    QList<bool> modeChosen;
    QList<bool> selectInput;
};

// Reads the texts shown on a board row, box by box up to its Count, so that a test can compare the
// whole row with one list.
QStringList Texts(const TCharZeile& row) {
    QStringList texts;
    for (int item = 0; item < row.Count; ++item)
        texts << row.Text(item);
    return texts;
}
} // namespace

// Lets InputMode be the type of a test data column, as leavingTheModeIsHeard_data needs. The macro
// specialises a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(InputMode)

class TestContributions : public QObject {
    Q_OBJECT
private slots:
    void itemsTakeTheirPlacesAmongTheOthers();
    void selectGoesToTheItemsOwner_data();
    void selectGoesToTheItemsOwner();
    void rowStandsWhereItAsks_data();
    void rowStandsWhereItAsks();
    void boxOfTheRowGoesToItsFeature();
    void newTextsWaitWhileTheRowIsHighlighted();
    void changesBuildTheBoardOnceInATurn();
    void changeThatShowsNothingNewLeavesTheBoard();
    void menuEntryGoesIntoSystem();
    void problemIsToldAsEveryMessage();
    void clearedTextIsHeard();
    void textClearedByANewBoardIsHeard();
    void modeTakesItsPlaceAmongTheModes();
    void modeWorksTheBoardAlone();
    void leavingTheModeIsHeard_data();
    void leavingTheModeIsHeard();
    void selectInputIsHeardByEveryFeature();

private:
    // The example window with the probe feature added after the program's own.
    struct Rig {
        UiFixture ui;
        ProbeFeature* probe = nullptr;
        // A child of the form, found there by its type, so the pointer holds only as long as the
        // window in ui does.
        Contributions* host = nullptr;
        // Sets the mode in the set-up step, so it is already there when the host takes the probe
        // in. The first string is the object name by which ModeAction finds the action, the second
        // the menu text, the third the end of the caption.
        void MakeWithMode() {
            Make([](ProbeFeature& probe) {
                probe.mode = ModeEntry{QStringLiteral("Probe1"), QStringLiteral("Probe-Tasten"),
                                       QStringLiteral("Probe-Bedienung")};
            });
        }
        QAction* ModeAction() { return ui.Form1().findChild<QAction*>(QStringLiteral("Probe1")); }
        // The order matters: the ini text is written before the window is created from it, the
        // probe is filled by setUp before the host gets it, and the window is shown last, with the
        // probe's items already known.
        void Make(const std::function<void(ProbeFeature&)>& setUp = {}) {
            ui.WriteIni(BoardIni);
            ui.Create();
            host = ui.Form1().findChild<Contributions*>();
            QVERIFY(host);
            probe = new ProbeFeature(*host);
            // Calling an empty std::function throws, and the default argument is an empty one.
            if (setUp)
                setUp(*probe);
            host->Add(probe);
            ui.Show();
        }
    };
};

// Placed by their places: an item of the speech feature ("Sprechen", place of Speak) stays in
// front of a later place, the first three stay where they are.
void TestContributions::itemsTakeTheirPlacesAmongTheOthers() {
    Rig rig;
    // Done by hand instead of with Make, because this test needs the speech section in the ini
    // text before the window is created.
    rig.ui.WriteIni(BoardIni + "[Sprache]\r\nSprechen=1\r\n");
    rig.ui.Create();
    rig.host = rig.ui.Form1().findChild<Contributions*>();
    rig.probe = new ProbeFeature(*rig.host);
    // Listed in the wrong order on purpose: the one with place 1000 comes first, the one just
    // before Speak second. The expected row can come out only if the host goes by the places and
    // not by the order of the list.
    rig.probe->itemPlaces = {{QStringLiteral("Zuletzt"), 1000},
                             {QStringLiteral("Zuerst"), int(ControlRow::Kind::Speak) - 1}};
    rig.host->Add(rig.probe);
    rig.ui.Show();
    QCOMPARE(Texts(*rig.ui.Board().Rows[0]),
             ControlRow::BasicTexts() +
                 QStringList({QStringLiteral("Zuerst"), QStringLiteral("Sprechen"),
                              QStringLiteral("Zuletzt")}));
}

void TestContributions::selectGoesToTheItemsOwner_data() {
    QTest::addColumn<bool>("speaksItself");
    QTest::newRow("named when chosen") << false;
    QTest::newRow("speaks itself") << true;
}

// The item's own action runs, the text stays, and its name is said unless it speaks itself.
void TestContributions::selectGoesToTheItemsOwner() {
    QFETCH(bool, speaksItself);
    Rig rig;
    rig.Make([&](ProbeFeature& probe) {
        probe.itemPlaces = {{QStringLiteral("Eins"), 100}, {QStringLiteral("Zwei"), 101}};
        probe.speaksItself = speaksItself;
    });
    // Writes "a" first, so that there is a text which the control item could wrongly change.
    rig.ui.Highlight(1, 0);
    rig.ui.Form1().SelectCurrent();
    // FirstExtra is the index of the first item behind the basic ones. The probe's two items are
    // the only extras here, so one further is "Zwei".
    rig.ui.Highlight(0, ControlRow::FirstExtra + 1);
    rig.ui.Form1().SelectCurrent();
    QCOMPARE(rig.probe->selectedItems, QStringList({QStringLiteral("Zwei")}));
    QCOMPARE(rig.ui.Output(), QStringLiteral("a"));
    // One comparison serves both data rows: the last name said must be "Zwei" for the item that is
    // named when chosen, and must be something else for the item that speaks itself.
    QCOMPARE(rig.probe->said.last() == QStringLiteral("Zwei"), !speaksItself);
    QCOMPARE(rig.probe->textsHeard.last(), QStringLiteral("a"));
}

void TestContributions::rowStandsWhereItAsks_data() {
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("boardRow");
    QTest::newRow("under the control row") << 1 << 1;
    QTest::newRow("under the first row") << 2 << 2;
    QTest::newRow("under the last row") << 3 << 3;
    // The board has rows 0 to 3: the control row, two from the ini text and the probe's. A request
    // for 9 therefore ends at 3, the last place there is.
    QTest::newRow("past the last row") << 9 << 3;
}

void TestContributions::rowStandsWhereItAsks() {
    QFETCH(int, asked);
    QFETCH(int, boardRow);
    Rig rig;
    rig.Make([&](ProbeFeature& probe) {
        // The second field is the place asked for, the fourth matches the number of texts, and the
        // last is the colour that the check on Tag below expects after WinColor.
        probe.row = {true, asked, 5, 2, 0x00123456};
        probe.texts = {QStringLiteral("x"), QStringLiteral("y")};
    });
    QCOMPARE(rig.probe->BoardRow(), boardRow);
    QCOMPARE(rig.ui.Board().Count, 4);
    QCOMPARE(Texts(*rig.ui.Board().Rows[boardRow]), rig.probe->texts);
    QCOMPARE(rig.ui.Board().Rows[boardRow]->Items[0]->Tag, WinColor(0x00123456));
}

void TestContributions::boxOfTheRowGoesToItsFeature() {
    Rig rig;
    rig.Make([](ProbeFeature& probe) {
        probe.row = {true, 1, 0, 2, 0x00123456};
        probe.texts = {QStringLiteral("Haus"), QStringLiteral("Hund")};
    });
    // Asks the probe where its row ended up instead of assuming the place it requested.
    rig.ui.Highlight(rig.probe->BoardRow(), 1);
    rig.ui.Form1().SelectCurrent();
    QCOMPARE(rig.probe->selectedBoxes, QList<int>({1}));
    // The underscore comes from writing as a Word: the probe passes "Hund" alone.
    QCOMPARE(rig.ui.Output(), QStringLiteral("Hund_"));
    QCOMPARE(rig.probe->textsHeard.last(), QStringLiteral("Hund_"));
}

// The user never scans a row that changes: new texts wait for the next select.
void TestContributions::newTextsWaitWhileTheRowIsHighlighted() {
    Rig rig;
    rig.Make([](ProbeFeature& probe) {
        probe.row = {true, 1, 0, 2, 0x00123456};
        probe.texts = {QStringLiteral("alt"), QStringLiteral("alt")};
    });
    const int row = rig.probe->BoardRow();
    rig.ui.Highlight(row, 0);
    rig.probe->texts = {QStringLiteral("neu"), QStringLiteral("neu")};
    // The highlight stands on this very row, so the signal must leave the old texts in place.
    emit rig.probe->RowTextsChanged();
    QCOMPARE(Texts(*rig.ui.Board().Rows[row]),
             QStringList({QStringLiteral("alt"), QStringLiteral("alt")}));
    // Moves the highlight to the row below and selects there; after that select the waiting texts
    // must be in.
    rig.ui.Highlight(row + 1, 0);
    rig.ui.Form1().SelectCurrent();
    QCOMPARE(Texts(*rig.ui.Board().Rows[row]),
             QStringList({QStringLiteral("neu"), QStringLiteral("neu")}));
    // Elsewhere, they show at once.
    rig.probe->texts = {QStringLiteral("jetzt"), QStringLiteral("jetzt")};
    emit rig.probe->RowTextsChanged();
    QCOMPARE(Texts(*rig.ui.Board().Rows[row]),
             QStringList({QStringLiteral("jetzt"), QStringLiteral("jetzt")}));
}

// Two changes in one turn, and one while a select is being handled: one new board, after the
// turn, with the text kept.
void TestContributions::changesBuildTheBoardOnceInATurn() {
    Rig rig;
    rig.Make();
    rig.ui.Highlight(1, 1);
    rig.ui.Form1().SelectCurrent();
    // Kept for comparing addresses only: once the board has been built anew, this pointer must not
    // be followed.
    const TCharArray* before = rig.ui.Form1().Board.get();
    rig.probe->itemPlaces = {{QStringLiteral("Neu"), 100}};
    emit rig.probe->Changed();
    rig.probe->row = {true, 1, 0, 1, 0x00123456};
    rig.probe->texts = {QStringLiteral("Zeile")};
    emit rig.probe->Changed();
    // Both signals have been sent and the old board still stands, which shows that the build waits
    // for the event loop.
    QCOMPARE(rig.ui.Form1().Board.get(), before);
    // Taken after both signals, so that requests made up to here do not count towards the build
    // that follows.
    const int asked = rig.probe->rowTextsAsked;
    LetBoardFollow();
    QVERIFY(rig.ui.Form1().Board.get() != before);
    // Built once: the row's texts were asked for the one build and for the text put back.
    QCOMPARE(rig.probe->rowTextsAsked, asked + 2);
    QCOMPARE(rig.probe->BoardRow(), 1);
    QVERIFY(Texts(*rig.ui.Board().Rows[0]).contains(QStringLiteral("Neu")));
    // The "b" selected before the changes has survived the new board.
    QCOMPARE(rig.ui.Output(), QStringLiteral("b"));
}

void TestContributions::changeThatShowsNothingNewLeavesTheBoard() {
    Rig rig;
    rig.Make([](ProbeFeature& probe) { probe.itemPlaces = {{QStringLiteral("Eins"), 100}}; });
    const TCharArray* before = rig.ui.Form1().Board.get();
    emit rig.probe->Changed();
    // Gives a postponed build the chance to happen. Without this turn of the event loop the
    // comparison below would pass even if a new board were on its way.
    LetBoardFollow();
    QCOMPARE(rig.ui.Form1().Board.get(), before);
}

void TestContributions::menuEntryGoesIntoSystem() {
    Rig rig;
    rig.Make();
    const QList<QAction*> system = rig.ui.Form1().Setup1->actions();
    // Directly in front of the save entry, not just somewhere before it.
    QCOMPARE(system.indexOf(rig.probe->entry), system.indexOf(rig.ui.Form1().Speichern) - 1);
}

// In one-switch scanning a problem stands in the window; in the other modes it is a box.
void TestContributions::problemIsToldAsEveryMessage() {
    Rig rig;
    rig.Make();
    rig.ui.Form1().Automatik1Click();
    emit rig.probe->Problem(QStringLiteral("Etwas ging schief."));
    auto* notice = rig.ui.Form1().findChild<ProblemNotice*>();
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    rig.ui.Form1().Maus1Click();
    // Must exist before the signal is sent, because a modal box holds up the emit until something
    // closes it.
    ModalAnswerer answerer;
    emit rig.probe->Problem(QStringLiteral("Noch etwas."));
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].text, QStringLiteral("Noch etwas."));
}

void TestContributions::clearedTextIsHeard() {
    Rig rig;
    rig.Make();
    rig.ui.Highlight(1, 2);
    rig.ui.Form1().SelectCurrent();
    rig.ui.Form1().DeleteTextClick();
    // Two hooks hear one deletion: TextCleared gets the text as it was, "c", and TextChanged gets
    // the empty text that is left.
    QCOMPARE(rig.probe->cleared, QStringList({QStringLiteral("c")}));
    QCOMPARE(rig.probe->textsHeard.last(), QString());
}

// A new board definition clears the text; a feature's new row keeps it, and nothing is heard.
void TestContributions::textClearedByANewBoardIsHeard() {
    Rig rig;
    rig.Make();
    rig.ui.Highlight(1, 2);
    rig.ui.Form1().SelectCurrent();
    rig.probe->row = {true, 1, 0, 1, 0x00123456};
    rig.probe->texts = {QStringLiteral("neu")};
    // First half: the build caused by the probe's row puts the "c" back, so TextCleared must stay
    // silent.
    emit rig.probe->Changed();
    LetBoardFollow();
    QCOMPARE(rig.ui.Form1().Memo1->Text(), QStringLiteral("c"));
    QVERIFY(rig.probe->cleared.isEmpty());
    // Second half: called directly, this build empties the text, and the probe is told what was
    // lost.
    rig.ui.Form1().RebuildBoard();
    QCOMPARE(rig.ui.Form1().Memo1->Text(), QString());
    QCOMPARE(rig.probe->cleared, QStringList({QStringLiteral("c")}));
    QCOMPARE(rig.probe->textsHeard.last(), QString());
}

// After the program's own modes and those of the features registered before it (the joystick's
// "Joystick-Tasten"), one of their check marks.
void TestContributions::modeTakesItsPlaceAmongTheModes() {
    Rig rig;
    rig.MakeWithMode();
    QAction* mode = rig.ModeAction();
    QVERIFY(mode);
    const QList<QAction*> modes = rig.ui.Form1().Steuerung1->actions();
    auto* joystick = rig.ui.Form1().findChild<QAction*>(QStringLiteral("Joystick1"));
    QCOMPARE(modes.indexOf(joystick), modes.indexOf(rig.ui.Form1().Automatik1) + 1);
    QVERIFY(modes.indexOf(mode) > modes.indexOf(joystick));
    // The probe is added after the program's own features, so its mode closes the menu.
    QCOMPARE(modes.indexOf(mode), modes.size() - 1);
    QVERIFY(mode->isCheckable());
    QCOMPARE(mode->text(), QStringLiteral("Probe-Tasten"));
    // Sharing the action group is what makes the check marks exclude each other, and so what takes
    // the mark from the mouse once this mode is chosen.
    QCOMPARE(mode->actionGroup(), rig.ui.Form1().Maus1->actionGroup());
    QVERIFY(!mode->isChecked());
    // Bringing a mode is not choosing it: ModeChosen has not been called yet.
    QVERIFY(rig.probe->modeChosen.isEmpty());
}

// Chosen, it alone carries the check mark and names the caption; the mouse no longer acts, and
// what the feature performs moves the highlight.
void TestContributions::modeWorksTheBoardAlone() {
    Rig rig;
    rig.MakeWithMode();
    TForm1& form = rig.ui.Form1();
    rig.ModeAction()->trigger();
    QCOMPARE(form.Mode(), InputMode::Feature);
    QCOMPARE(rig.probe->modeChosen, QList<bool>{true});
    QVERIFY(rig.ModeAction()->isChecked());
    for (QAction* other : {form.Maus1, form.Tastatur1, form.Mausrad1, form.RS2321, form.Automatik1})
        QVERIFY2(!other->isChecked(), qPrintable(other->objectName()));
    QVERIFY(form.windowTitle().endsWith(QStringLiteral("Probe-Bedienung")));

    // The window's handlers for mouse, keys and wheel are empty in this mode, so input reaches the
    // board through Perform alone.
    QVERIFY(!form.GBCharHandlers->HasMouseDown());
    QVERIFY(!form.OnKeyDown);
    QVERIFY(!form.OnMouseWheelUp);
    const qint32 item = rig.ui.Board().CurrentZeile().Current;
    rig.host->Perform(BoardAction::NextItem);
    QCOMPARE(rig.ui.Board().CurrentZeile().Current, item + 1);

    // Choosing the mode that is already in force reports true a second time, with no false in
    // between, and the check mark stays.
    rig.ModeAction()->trigger();
    QCOMPARE(rig.probe->modeChosen, (QList<bool>{true, true}));
    QVERIFY(rig.ModeAction()->isChecked());
}

void TestContributions::leavingTheModeIsHeard_data() {
    QTest::addColumn<QString>("other");
    QTest::addColumn<InputMode>("mode");
    QTest::newRow("Maus") << QStringLiteral("Maus1") << InputMode::Mouse;
    QTest::newRow("Tastatur") << QStringLiteral("Tastatur1") << InputMode::Keyboard;
    QTest::newRow("Automatik") << QStringLiteral("Automatik1") << InputMode::Scan;
}

void TestContributions::leavingTheModeIsHeard() {
    QFETCH(QString, other);
    QFETCH(InputMode, mode);
    Rig rig;
    rig.MakeWithMode();
    rig.ModeAction()->trigger();
    rig.ui.Form1().findChild<QAction*>(other)->trigger();
    QCOMPARE(rig.ui.Form1().Mode(), mode);
    // Exactly one true and one false: the feature hears once that its mode has ended, whichever
    // mode follows.
    QCOMPARE(rig.probe->modeChosen, (QList<bool>{true, false}));
    QVERIFY(!rig.ModeAction()->isChecked());
    QVERIFY(!rig.ui.Form1().windowTitle().contains(QStringLiteral("Probe-Bedienung")));
}

void TestContributions::selectInputIsHeardByEveryFeature() {
    Rig rig;
    rig.Make();
    // Added when the window is already showing; the reports must reach it just as they reach the
    // first probe.
    auto* second = new ProbeFeature(*rig.host);
    rig.host->Add(second);
    rig.host->ReportSelectInput(true);
    rig.host->ReportSelectInput(false);
    QCOMPARE(rig.probe->selectInput, (QList<bool>{true, false}));
    QCOMPARE(second->selectInput, (QList<bool>{true, false}));
}

// The .moc file is included below because classes with Q_OBJECT are declared in this source file
// and not in a header.
QTEST_MAIN(TestContributions)
#include "test_contributions.moc"
