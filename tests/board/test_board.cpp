// The board: item boxes, layout arithmetic, highlight movement and handler slots.
#include "board/tchararray.h"
#include "testsupport/mouseevents.h"

#include <QContextMenuEvent>
#include <QGroupBox>
#include <QtTest>

namespace {
// The low byte of a WinColor is red and the third byte is blue: RowColor shows up as QColor(255,
// 0, 0), and 0x00FFFF00 as QColor(0, 255, 255). Active and RowColor must stay different, since a
// highlighted box is recognised by its colour differing from its row's.
constexpr WinColor Active = 0x0000FF00;
constexpr WinColor RowColor = 0x000000FF;

// Gives i0, i1 and so on. The first ten texts have two characters and later ones three, which
// matters where box widths are worked out: at size 80, "i9" makes a box of 36 pixels and "i10" one
// of 48.
QStringList Items(int count) {
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QStringLiteral("i%1").arg(i);
    return items;
}
} // namespace

// Checks the board through real widgets. Qt Test calls init and cleanup around each test function
// and each data row, so a test starts with an empty board inside a fresh group box. The board's
// hooks write into the fixture's fields, and the tests compare these records with the rows' own
// state. Expected positions are pixel numbers worked out from the origin 20, 20 and the board size
// given to AddRow.
class TestBoard : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newRowAndBoardAreEmpty();
    void addItemsMakesOutputsAndBoxes();
    void layoutFollowsBoardSize_data();
    void layoutFollowsBoardSize();
    void rowTopsForSize55();
    void layoutIgnoresWindowWidth();
    void wrappingRowKeepsWithinWidth_data();
    void wrappingRowKeepsWithinWidth();
    void wrapWidthLeavesOtherRowsAlone();
    void boxWidthCountsItemTextOnly();
    void hugeAndNegativeSizesDoNotBreakLayout_data();
    void hugeAndNegativeSizesDoNotBreakLayout();
    void resetHighlightsFirstControlItem();
    void nextAndPrevItemWrap();
    void singleItemRowKeepsHighlight();
    void rowsWrapBothWays();
    void columnCarriedAndCapped();
    void controlRowAloneKeepsHighlight();
    void activeColourReadAtEachMove();
    void highlightMovesAreReported_data();
    void highlightMovesAreReported();
    void exactlyOneBoxHighlighted();
    void itemBoxesCarryHandlersFromCreation();
    void setMouseHandlersFillsAndEmpties();
    void contextMenuIsTakenByHandler();
    void releasingBoardRemovesBoxes();
    void replacedTextsKeepBoxesAndHighlight();
    void boxAtPoint_data();
    void boxAtPoint();
    void moveToTakesTheHighlightStraightThere();
    void progressShowsOnOneBoxAtATime();
    void progressFillsFromTheLeft_data();
    void progressFillsFromTheLeft();

private:
    // Parent widget of the item boxes and source of their font family. It is a plain pointer that
    // the fixture owns from init to cleanup.
    QGroupBox* box = nullptr;
    // Read by the ActiveColor hook at the time of the call, so a test can change it while a board
    // is in use.
    WinColor activeColor = Active;
    // Presses and releases in the order they reached the hooks, from whichever box they came.
    QList<QPair<QString, Qt::MouseButton>> clicks;
    int contextPopups = 0;
    // One entry for each HighlightMoved call, holding the list of texts that call passed.
    QList<QStringList> moves;
    // Must be released before box: the item boxes are children of box, and deleting the parent
    // first would destroy them under the board.
    std::unique_ptr<TCharArray> board;

    std::unique_ptr<TCharArray> MakeBoard();
    [[nodiscard]] int HighlightedCount() const;
};

// The hooks capture this fixture, so the board must not outlive it. The origin 20, 20 is where the
// first box of the first row goes, and the literal 20s in the layout tests depend on it.
std::unique_ptr<TCharArray> TestBoard::MakeBoard() {
    BoardHooks hooks;
    hooks.ActiveColor = [this] { return activeColor; };
    hooks.MouseDown = [this](Qt::MouseButton b) { clicks.append({QStringLiteral("down"), b}); };
    hooks.MouseUp = [this](Qt::MouseButton b) { clicks.append({QStringLiteral("up"), b}); };
    hooks.ContextPopup = [this] { ++contextPopups; };
    hooks.HighlightMoved = [this](const QStringList& texts) { moves.append(texts); };
    return std::make_unique<TCharArray>(box, 20, 20, std::move(hooks));
}

// Counts the boxes whose colour differs from Tag, the plain colour of their row. It looks at every
// row, so a highlight left behind in a row that was moved out of is counted too. A row whose own
// colour equals the active one would count as not highlighted.
int TestBoard::HighlightedCount() const {
    int count = 0;
    for (const auto& row : board->Rows)
        for (ItemBox* item : row->Items)
            count += item->Color() != item->Tag ? 1 : 0;
    return count;
}

// One fixture object serves all the tests, so the recorded clicks, popups, moves and the active
// colour have to be set back here; otherwise a test would see what an earlier one left. The
// records are cleared before the board is made.
void TestBoard::init() {
    box = new QGroupBox;
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    box->setFont(font);
    box->resize(400, 300);
    box->show();
    activeColor = Active;
    clicks.clear();
    contextPopups = 0;
    moves.clear();
    board = MakeBoard();
}

// The board goes first, while the parent of its item boxes still exists.
void TestBoard::cleanup() {
    board.reset();
    delete box;
}

void TestBoard::newRowAndBoardAreEmpty() {
    QCOMPARE(board->Count, 0);
    QCOMPARE(board->CurrentRow, 0);
    QCOMPARE(board->TotalHeight, 0);
    QCOMPARE(board->Layout(80), 0); // a board without rows is left unchanged
    TCharZeile row(box, std::make_shared<BoardHooks>());
    QCOMPARE(row.Count, 0);
    QCOMPARE(row.Marked, 0);
    QCOMPARE(row.Current, 0);
    QVERIFY(row.Outputs.isEmpty());
}

// The flag after the size decides whether "_" is appended to a row's outputs. It changes only what
// the item puts out: the box for "nein" still reads "nein" while its output is "nein_".
void TestBoard::addItemsMakesOutputsAndBoxes() {
    board->AddRow({QStringLiteral("ja"), QStringLiteral("nein")}, 80, true, RowColor);
    board->AddRow({QStringLiteral("a"), QStringLiteral("b")}, 80, false, 0x00FFFF00);
    const TCharZeile& spaced = *board->Rows[0];
    QCOMPARE(spaced.Count, 2);
    QCOMPARE(spaced.Outputs, QStringList({QStringLiteral("ja_"), QStringLiteral("nein_")}));
    QCOMPARE(spaced.Items[1]->text(), QStringLiteral("nein"));
    QVERIFY(spaced.Items[1]->isReadOnly());
    QCOMPARE(spaced.Items[1]->focusPolicy(), Qt::NoFocus);
    QCOMPARE(spaced.Items[1]->Tag, RowColor);
    QCOMPARE(spaced.Items[1]->palette().color(QPalette::Base), QColor(255, 0, 0));
    QCOMPARE(spaced.Items[1]->parentWidget(), box);
    QCOMPARE(board->Rows[1]->Outputs, QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(board->Rows[1]->Items[0]->palette().color(QPalette::Base), QColor(0, 255, 255));
}

// fontSize is in points, cell is the width in pixels allowed for one character, and rowStep is the
// distance from the first row's top to the second's. 55 is the odd case: half of it is 27.5, and
// the second row starts 27 pixels down.
void TestBoard::layoutFollowsBoardSize_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("rowStep");
    QTest::newRow("50") << 50 << 8 << 7 << 25;
    QTest::newRow("55") << 55 << 9 << 8 << 27;
    QTest::newRow("80") << 80 << 14 << 12 << 40;
    QTest::newRow("100") << 100 << 18 << 16 << 50;
}

void TestBoard::layoutFollowsBoardSize() {
    QFETCH(int, size);
    QFETCH(int, fontSize);
    QFETCH(int, cell);
    QFETCH(int, rowStep);
    board->AddRow({QStringLiteral("_"), QStringLiteral("Hallo"), QStringLiteral("x")}, size, false,
                  RowColor);
    // AddRow returns the height of the board with the new row included. Two rows of half the size
    // make the full size, also for 55, where adding up two truncated steps of 27 would give 54.
    const int total =
        board->AddRow({QStringLiteral("ab"), QStringLiteral("c")}, size, false, RowColor);
    QCOMPARE(total, size * 2 / 2);
    QCOMPARE(board->TotalHeight, size);

    const TCharZeile& row0 = *board->Rows[0];
    QCOMPARE(row0.Items[0]->font().pointSize(), fontSize);
    QCOMPARE(row0.Items[0]->font().family(), box->font().family());
    QCOMPARE(row0.Items[0]->width(), 2 * cell); // "_": one cell more than its text
    QCOMPARE(row0.Items[1]->width(), 6 * cell); // "Hallo"
    QCOMPARE(row0.Items[0]->x(), 20);
    // Boxes follow each other with 10 pixels between them. At size 80 the cell is 12, so the boxes
    // start at 20, at 20 + 24 + 10 = 54 and at 54 + 72 + 10 = 136.
    QCOMPARE(row0.Items[1]->x(), 20 + 2 * cell + 10);
    QCOMPARE(row0.Items[2]->x(), 20 + 2 * cell + 10 + 6 * cell + 10);
    QCOMPARE(row0.Items[0]->y(), 20);
    QCOMPARE(board->Rows[1]->Items[0]->y(), 20 + rowStep);
    QCOMPARE(row0.Items[0]->height(), row0.Items[0]->sizeHint().height());
}

// A row's top is worked out from its index, not by adding up rounded steps: 20 + i * 55 / 2 gives
// 20, 47, 75 and 102, where repeated steps of 27 would put the last row at 101. The total is 4 *
// 55 / 2 = 110.
void TestBoard::rowTopsForSize55() {
    for (int i = 0; i < 4; ++i)
        board->AddRow({QStringLiteral("a")}, 55, false, RowColor);
    QCOMPARE(board->TotalHeight, 110);
    const QList<int> tops = {20, 47, 75, 102};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(board->Rows[i]->Items[0]->y(), tops[i]);
    // Laying out again at another size moves everything; nothing accumulates.
    QCOMPARE(board->Layout(80), 160);
    // Three rows of 40 pixels lie above it: 20 + 3 * 80 / 2 = 140.
    QCOMPARE(board->Rows[3]->Items[0]->y(), 140);
    QCOMPARE(board->Layout(55), 110);
    QCOMPARE(board->Rows[3]->Items[0]->y(), 102);
}

void TestBoard::layoutIgnoresWindowWidth() {
    board->AddRow(Items(40), 80, false, RowColor);
    // Ten boxes of 36 pixels, 29 of 48 and 39 gaps of 10 lie before the last box, so it starts at
    // 20 + 360 + 1392 + 390 = 2162, far past the 400 pixels init gives the group box.
    const ItemBox* last = board->Rows[0]->Items.back();
    QVERIFY(last->x() > box->width());
    box->resize(200, 300);
    QCOMPARE(board->Rows[0]->Items.back()->x(), last->x());
}

// mostLines 0 sets no limit, as "one a line" shows by taking three. lines is the number of lines
// the row must end up with, and shown holds the box texts after any shortening, with the ellipsis
// counting as one character.
void TestBoard::wrappingRowKeepsWithinWidth_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("mostLines");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QStringList>("shown");
    // Size 80: boxes of (characters + 1) * 12 pixels, 10 apart.
    const QStringList three = {QStringLiteral("abcd"), QStringLiteral("efgh"),
                               QStringLiteral("ijkl")};
    QTest::newRow("fits on one line") << three << 200 << 0 << 1 << three;
    QTest::newRow("exactly fits") << three << 3 * 60 + 2 * 10 << 0 << 1 << three;
    QTest::newRow("one pixel short") << three << 3 * 60 + 2 * 10 - 1 << 0 << 2 << three;
    QTest::newRow("one a line") << three << 60 << 0 << 3 << three;
    // Uncut, the 16 characters would need 17 * 12 = 204 pixels. Six letters and the ellipsis take
    // 8 * 12 = 96 and fit in 100, while one more character would take 108. "ja" no longer fits
    // beside it and goes to the second line.
    QTest::newRow("a box wider than any line")
        << QStringList{QStringLiteral("Donaudampfschiff"), QStringLiteral("ja")} << 100 << 0 << 2
        << QStringList{QStringLiteral("Donaud\u2026"), QStringLiteral("ja")};
    // One length limit holds for the whole row. At 12 characters two boxes need 156 + 10 + 156 =
    // 322 pixels, which is too wide; at 11 they need 144 + 10 + 144 = 298, so two share the first
    // line. The third text is cut to 11 as well, although it has a line to itself.
    QTest::newRow("shortened to the lines allowed")
        << QStringList{QStringLiteral("Ich habe Durst heute"), QStringLiteral("Mir ist kalt"),
                       QStringLiteral("Bitte mach auf")}
        << 300 << 2 << 2
        << QStringList{QStringLiteral("Ich habe D\u2026"), QStringLiteral("Mir ist ka\u2026"),
                       QStringLiteral("Bitte mach\u2026")};
    // At eight characters a box is 108 pixels wide, and two do not fit side by side in 120. The
    // row therefore takes three lines although only one is allowed: the minimum length comes
    // before the line limit.
    QTest::newRow("never shorter than eight characters")
        << QStringList{QStringLiteral("Ich habe Durst"), QStringLiteral("Mir ist kalt"),
                       QStringLiteral("Bitte mach auf")}
        << 120 << 1 << 3
        << QStringList{QStringLiteral("Ich hab\u2026"), QStringLiteral("Mir ist\u2026"),
                       QStringLiteral("Bitte m\u2026")};
}

// A row that wraps puts each box inside the width, on further lines, shortening only what
// must be shortened; the whole texts stay what the row's items are.
void TestBoard::wrappingRowKeepsWithinWidth() {
    QFETCH(QStringList, texts);
    QFETCH(int, width);
    QFETCH(int, mostLines);
    QFETCH(int, lines);
    QFETCH(QStringList, shown);
    // The wrapping row stands between two one-line rows, so the test sees both that its lines
    // start below the row above and that the row after it moves down.
    board->AddRow({QStringLiteral("_")}, 80, false, RowColor);
    board->AddRow(texts, 80, false, RowColor);
    TCharZeile& row = *board->Rows[1];
    row.Wraps = true;
    row.MostLines = mostLines;
    board->AddRow({QStringLiteral("x")}, 80, false, RowColor);
    // A line takes half the board size whether it begins a row or continues one. The two single
    // rows and the wrapped lines add up: with three lines, 80 * 5 / 2 = 200.
    QCOMPARE(board->SetWrapWidth(width, 80), 80 * (2 + lines) / 2);
    QCOMPARE(row.LineCount(), lines);
    QStringList textsShown;
    for (const ItemBox* item : row.Items) {
        textsShown << item->text();
        QVERIFY(item->x() >= board->OriginLeft);
        // right() is the last pixel inside the box, so a box that exactly fills the width ends at
        // OriginLeft + width - 1. A text of at most one character may stick out, as nothing is
        // left to shorten.
        QVERIFY2(item->geometry().right() < board->OriginLeft + width || item->text().size() <= 1,
                 qPrintable(item->text()));
        // The width follows the text shown, not the whole text, so a shortened box really takes
        // less room.
        QCOMPARE(item->width(), int(item->text().size() + 1) * 12);
    }
    QCOMPARE(textsShown, shown);
    for (int item = 0; item < row.Count; ++item)
        QCOMPARE(row.Text(item), texts[item]);
    QCOMPARE(row.Outputs, texts);
    // The next row starts below the last line.
    QCOMPARE(board->Rows[2]->Items[0]->y(), board->OriginTop + 40 * (1 + lines));
    // Wide enough again, the whole texts show on one line.
    board->SetWrapWidth(10000, 80);
    QCOMPARE(row.LineCount(), 1);
    QCOMPARE(row.Items.back()->text(), texts.back());
}

// Rows that do not wrap, the control row's first line among them, keep their places.
void TestBoard::wrapWidthLeavesOtherRowsAlone() {
    board->AddRow(Items(40), 80, false, RowColor);
    board->AddRow({QStringLiteral("_"), QStringLiteral("Lösche Buchstabe"),
                   QStringLiteral("Lösche Wort"), QStringLiteral("Sprechen"),
                   QStringLiteral("Schneller"), QStringLiteral("Langsamer")},
                  80, false, RowColor);
    TCharZeile& control = *board->Rows[1];
    control.Wraps = true;
    // Breaks the control row before item 3: the first three items keep the first line whatever the
    // wrap width is, and the items from there on wrap below it.
    board->BreakRow(1, 3, 80);
    const int lastX = board->Rows[0]->Items.back()->x();
    const int thirdX = control.Items[2]->x();
    board->SetWrapWidth(200, 80);
    QCOMPARE(board->Rows[0]->LineCount(), 1);
    QCOMPARE(board->Rows[0]->Items.back()->x(), lastX);
    QCOMPARE(control.Items[2]->x(), thirdX);
    // The third box starts at 20 + 24 + 10 + 204 + 10 = 268 and is 144 wide, so it ends at 411,
    // beyond the limit of 220. This shows that the wrap width was not applied to the first line.
    QVERIFY(control.Items[2]->geometry().right() >= board->OriginLeft + 200);
    // The extra items: "Sprechen" and "Schneller" side by side would reach past the width.
    QCOMPARE(control.LineCount(), 4);
    QCOMPARE(control.Items[3]->x(), board->OriginLeft);
    QCOMPARE(control.Items[4]->x(), board->OriginLeft);
    QCOMPARE(control.Items[4]->y(), control.Items[3]->y() + 40);
}

// The appended "_" is part of the output and must not widen the box: "du" takes (2 + 1) * 12 = 36
// pixels, not 48.
void TestBoard::boxWidthCountsItemTextOnly() {
    board->AddRow({QStringLiteral("du")}, 80, true, RowColor);
    QCOMPARE(board->Rows[0]->Items[0]->text(), QStringLiteral("du"));
    QCOMPARE(board->Rows[0]->CurrentOutput(), QStringLiteral("du_"));
    QCOMPARE(board->Rows[0]->Items[0]->width(), 3 * 12);
}

// The total is 3 * size / 2 held within the range of int: -40 gives -60, 2000000000 would give
// 3000000000 and stops at 2147483647, and the most negative size stops at the lower end. The
// product has to be formed in a wider type, as it overflows int.
void TestBoard::hugeAndNegativeSizesDoNotBreakLayout_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("expectedTotal");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("negative") << -40 << -60;
    QTest::newRow("very large") << 2000000000 << 2147483647;
    QTest::newRow("most negative") << int(0x80000000) << int(0x80000000);
}

void TestBoard::hugeAndNegativeSizesDoNotBreakLayout() {
    QFETCH(int, size);
    QFETCH(int, expectedTotal);
    for (int i = 0; i < 3; ++i)
        board->AddRow({QStringLiteral("Hallo"), QStringLiteral("x")}, size, false, RowColor);
    QCOMPARE(board->TotalHeight, expectedTotal);
    const ItemBox* item = board->Rows[2]->Items[1];
    // Whatever the board size, the point size stays between 1 and 400 and the width does not go
    // below zero. Qt does not accept a point size of zero or less.
    QVERIFY(item->font().pointSize() >= 1);
    QVERIFY(item->font().pointSize() <= 400);
    QVERIFY(item->width() >= 0);
}

void TestBoard::resetHighlightsFirstControlItem() {
    board->AddRow({QStringLiteral("_"), QStringLiteral("a")}, 80, false, 0x00C0C0C0);
    board->AddRow(Items(3), 80, false, RowColor);
    board->Reset();
    QCOMPARE(board->CurrentRow, 0);
    QCOMPARE(board->Rows[0]->Items[0]->Color(), Active);
    QCOMPARE(board->Rows[0]->Items[0]->palette().color(QPalette::Base), QColor(0, 255, 0));
    QCOMPARE(HighlightedCount(), 1);
}

// Marked and Current have to move together, and the box that is left has to get its row colour
// back, including when the move goes over the end of the row.
void TestBoard::nextAndPrevItemWrap() {
    board->AddRow(Items(4), 80, false, RowColor);
    board->Reset();
    TCharZeile& row = *board->Rows[0];
    row.PrevItem();
    QCOMPARE(row.Current, 3);
    QCOMPARE(row.Marked, 3);
    QCOMPARE(row.Items[3]->Color(), Active);
    QCOMPARE(row.Items[0]->Color(), RowColor);
    row.NextItem();
    QCOMPARE(row.Current, 0);
    QCOMPARE(row.Items[0]->Color(), Active);
    QCOMPARE(row.Items[3]->Color(), RowColor);
    // Five steps from item 0 in a row of four pass the end once and stop at item 1.
    for (int i = 0; i < 5; ++i)
        row.NextItem();
    QCOMPARE(row.Current, 1);
    QCOMPARE(HighlightedCount(), 1);
}

// Here the box left and the box reached are the same. The old highlight has to be removed before
// the new one is set; the other way round the only box would end up plain.
void TestBoard::singleItemRowKeepsHighlight() {
    board->AddRow(Items(1), 80, false, RowColor);
    board->Reset();
    TCharZeile& row = *board->Rows[0];
    row.NextItem();
    QCOMPARE(row.Current, 0);
    QCOMPARE(row.Items[0]->Color(), Active);
    row.PrevItem();
    QCOMPARE(row.Current, 0);
    QCOMPARE(row.Items[0]->Color(), Active);
}

void TestBoard::rowsWrapBothWays() {
    for (int i = 0; i < 3; ++i)
        board->AddRow(Items(2), 80, false, RowColor);
    board->Reset();
    board->PrevRow();
    QCOMPARE(board->CurrentRow, 2);
    QCOMPARE(board->Rows[2]->Items[0]->Color(), Active);
    QCOMPARE(board->Rows[0]->Items[0]->Color(), RowColor);
    board->NextRow();
    QCOMPARE(board->CurrentRow, 0);
    QCOMPARE(HighlightedCount(), 1);
}

// A row change takes the column along, limited to the last item of the row reached. The limited
// column is what goes on, so 5 becomes 2 in the row of three and stays 2 in the next row of eight.
void TestBoard::columnCarriedAndCapped() {
    board->AddRow(Items(8), 80, false, RowColor);
    board->AddRow(Items(3), 80, false, RowColor);
    board->AddRow(Items(8), 80, false, RowColor);
    board->Reset();
    for (int i = 0; i < 5; ++i)
        board->Rows[0]->NextItem();
    board->NextRow();
    QCOMPARE(board->Rows[1]->Current, 2); // from item 5 into a row of three
    board->NextRow();
    QCOMPARE(board->Rows[2]->Current, 2); // after the short row the column stays 2
    board->NextRow();
    QCOMPARE(board->CurrentRow, 0);
    QCOMPARE(board->Rows[0]->Current, 2); // the carried column overwrites the row's own
    // Back from row 0 over the end to row 2 and then to row 1, with column 2 carried both times.
    board->PrevRow();
    board->PrevRow();
    QCOMPARE(board->CurrentRow, 1);
    QCOMPARE(board->Rows[1]->Current, 2);
    QCOMPARE(board->Rows[2]->Current, 2);
    QCOMPARE(board->Rows[1]->Items[2]->Color(), Active);
    QCOMPARE(HighlightedCount(), 1);

    // From item 5 into a row of eight the column is kept.
    board->NextRow();
    board->NextRow();
    // Row 0 was reached with column 2, so three steps lead to item 5.
    for (int i = 0; i < 3; ++i)
        board->Rows[0]->NextItem();
    QCOMPARE(board->Rows[0]->Current, 5);
    board->PrevRow();
    QCOMPARE(board->Rows[2]->Current, 5);
}

// With a single row, both row moves wrap round to that same row, and the column carried is its
// own, so item 1 stays current and highlighted.
void TestBoard::controlRowAloneKeepsHighlight() {
    board->AddRow(Items(3), 80, false, 0x00C0C0C0);
    board->Reset();
    board->Rows[0]->NextItem();
    board->NextRow();
    QCOMPARE(board->CurrentRow, 0);
    QCOMPARE(board->Rows[0]->Current, 1);
    board->PrevRow();
    QCOMPARE(board->CurrentRow, 0);
    QCOMPARE(board->Rows[0]->Items[1]->Color(), Active);
    QCOMPARE(HighlightedCount(), 1);
}

void TestBoard::activeColourReadAtEachMove() {
    board->AddRow(Items(3), 80, false, RowColor);
    board->Reset();
    activeColor = 0x00FF00FF;
    // The box highlighted now keeps the old colour until the highlight leaves it.
    QCOMPARE(board->Rows[0]->Items[0]->Color(), Active);
    board->Rows[0]->NextItem();
    QCOMPARE(board->Rows[0]->Items[1]->Color(), WinColor(0x00FF00FF));
    QCOMPARE(board->Rows[0]->Items[0]->Color(), RowColor);
}

// Every move reports the text of the item it reached, once; the first highlight is no move.
// Moves: n, p next/previous item, N, P next/previous row.
void TestBoard::highlightMovesAreReported_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("reported");
    QTest::newRow("none") << "" << QStringList{};
    QTest::newRow("next item") << "n" << QStringList{QStringLiteral("a1")};
    QTest::newRow("previous item wraps") << "p" << QStringList{QStringLiteral("a2")};
    QTest::newRow("next row") << "N" << QStringList{QStringLiteral("b0")};
    QTest::newRow("previous row wraps") << "P" << QStringList{QStringLiteral("c0")};
    // From a2 the next row has only b0 and b1, so column 2 is limited to 1; the row after has only
    // c0, so it becomes 0.
    QTest::newRow("column carried and capped")
        << "nnNN"
        << QStringList{QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("b1"),
                       QStringLiteral("c0")};
    // P wraps from the first row to c0, n goes round the single item back to c0, and P goes up to
    // b0. A step that ends where it began is reported like any other, hence c0 twice.
    QTest::newRow("single item row stays on its item")
        << "PnP" << QStringList{QStringLiteral("c0"), QStringLiteral("c0"), QStringLiteral("b0")};
}

void TestBoard::highlightMovesAreReported() {
    QFETCH(QString, steps);
    QFETCH(QStringList, reported);
    const auto items = [](const QString& prefix, int count) {
        QStringList texts;
        for (int i = 0; i < count; ++i)
            texts << prefix + QString::number(i);
        return texts;
    };
    board->AddRow(items(QStringLiteral("a"), 3), 80, false, RowColor);
    board->AddRow(items(QStringLiteral("b"), 2), 80, false, RowColor);
    board->AddRow(items(QStringLiteral("c"), 1), 80, false, RowColor);
    board->Reset();
    QVERIFY(moves.isEmpty());
    for (QChar move : steps) {
        if (move == QLatin1Char('n'))
            board->CurrentZeile().NextItem();
        else if (move == QLatin1Char('p'))
            board->CurrentZeile().PrevItem();
        else if (move == QLatin1Char('N'))
            board->NextRow();
        else
            board->PrevRow();
    }
    // HighlightMoved passes a list of texts, so each expected move is a list holding a single
    // text.
    QList<QStringList> expected;
    for (const QString& text : reported)
        expected << QStringList{text};
    QCOMPARE(moves, expected);
}

void TestBoard::exactlyOneBoxHighlighted() {
    board->AddRow(Items(3), 80, false, RowColor);
    board->AddRow(Items(5), 80, false, RowColor);
    board->AddRow(Items(1), 80, false, RowColor);
    board->Reset();
    // A fixed walk through every move; after each, one box shows the highlight, the one the
    // current row's Marked and Current name.
    const QString walk = QStringLiteral("nnpNNnnPpNnNpP");
    for (QChar step : walk) {
        switch (step.unicode()) {
        case 'n':
            board->CurrentZeile().NextItem();
            break;
        case 'p':
            board->CurrentZeile().PrevItem();
            break;
        case 'N':
            board->NextRow();
            break;
        case 'P':
            board->PrevRow();
            break;
        }
        QCOMPARE(HighlightedCount(), 1);
        const TCharZeile& row = board->CurrentZeile();
        QCOMPARE(row.Marked, row.Current);
        QCOMPARE(row.Items[row.Current]->Color(), Active);
    }
}

void TestBoard::itemBoxesCarryHandlersFromCreation() {
    board->AddRow(Items(2), 80, false, RowColor);
    ItemBox* item = board->Rows[0]->Items[1];
    QTest::mouseClick(item, Qt::RightButton);
    // A click is one press and one release, so the hooks are called twice.
    QCOMPARE(clicks.size(), 2);
    QCOMPARE(clicks[0].first, QStringLiteral("down"));
    QCOMPARE(clicks[0].second, Qt::RightButton);
    QCOMPARE(clicks[1].first, QStringLiteral("up"));
    // A double click arrives as press, release, double click, release: the double click is
    // a second press of its own.
    clicks.clear();
    QVERIFY(SendDoubleClick(item, Qt::LeftButton));
    QCOMPARE(clicks.size(), 4);
    QCOMPARE(clicks[2].first, QStringLiteral("down"));
    // A text box normally selects the word under a double click. Nothing may be selected here, as
    // the box's colours are what show the highlight.
    QCOMPARE(item->selectedText(), QString());
}

// SetMouseHandlers replaces the handlers on the boxes that exist already, in both rows. A null
// handler empties its slot, and the two slots are independent: the second call fills the press and
// leaves the release empty.
void TestBoard::setMouseHandlersFillsAndEmpties() {
    board->AddRow(Items(2), 80, false, RowColor);
    board->AddRow(Items(2), 80, false, RowColor);
    board->SetMouseHandlers(nullptr, nullptr);
    QTest::mouseClick(board->Rows[1]->Items[0], Qt::LeftButton);
    QVERIFY(clicks.isEmpty());
    QVERIFY(!board->Rows[1]->Items[0]->Handlers().HasMouseDown());

    int downs = 0;
    // The handler refers to a local variable, so it must not be called after this test returns.
    board->SetMouseHandlers([&](Qt::MouseButton) { ++downs; }, nullptr);
    QTest::mouseClick(board->Rows[0]->Items[1], Qt::LeftButton);
    QTest::mouseClick(board->Rows[1]->Items[0], Qt::LeftButton);
    QCOMPARE(downs, 2);
    QVERIFY(!board->Rows[1]->Items[0]->Handlers().HasMouseUp());
}

void TestBoard::contextMenuIsTakenByHandler() {
    board->AddRow(Items(1), 80, false, RowColor);
    board->SetMouseHandlers(nullptr, nullptr); // never touches the context-menu handler
    ItemBox* item = board->Rows[0]->Items[0];
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            item->mapToGlobal(QPoint(2, 2)));
    QVERIFY(QCoreApplication::sendEvent(item, &event));
    QCOMPARE(contextPopups, 1);
}

// The boxes have to be gone as soon as the board is released. Deletion left to the event loop
// would not do, since none runs between the reset and the count.
void TestBoard::releasingBoardRemovesBoxes() {
    board->AddRow(Items(3), 80, false, RowColor);
    board->AddRow(Items(2), 80, false, RowColor);
    QCOMPARE(box->findChildren<ItemBox*>().size(), 5);
    board.reset();
    QCOMPARE(box->findChildren<ItemBox*>().size(), 0);
}

// A row whose texts change under the highlight (the suggested words): same boxes, same colours
// and highlight, new outputs, widths that follow the new texts, the rows after it unmoved.
void TestBoard::replacedTextsKeepBoxesAndHighlight() {
    board->AddRow({QStringLiteral("_")}, 80, false, RowColor);
    board->AddRow({QStringLiteral("ja"), QStringLiteral("nein"), QStringLiteral("x")}, 80, true,
                  RowColor);
    board->AddRow({QStringLiteral("a")}, 80, false, RowColor);
    board->Reset();
    board->NextRow();
    board->CurrentZeile().NextItem();
    const ItemBox* first = board->Rows[1]->Items[0];
    const int below = board->Rows[2]->Items[0]->y();

    // Two texts for three boxes: the third box is emptied but stays, with a width of (0 + 1) * 12
    // pixels and "_" as its output. The total remains 3 * 80 / 2 = 120, as the number of rows and
    // lines is unchanged.
    const qint32 total =
        board->ReplaceTexts(1, {QStringLiteral("Hallo"), QStringLiteral("du")}, 80);
    const TCharZeile& row = *board->Rows[1];
    QCOMPARE(total, 120);
    QCOMPARE(row.Count, 3);
    QCOMPARE(row.Items[0], first);
    QCOMPARE(row.Items[0]->text(), QStringLiteral("Hallo"));
    QCOMPARE(row.Items[2]->text(), QString());
    QCOMPARE(row.Outputs,
             QStringList({QStringLiteral("Hallo_"), QStringLiteral("du_"), QStringLiteral("_")}));
    QCOMPARE(row.Items[0]->width(), 6 * 12);
    QCOMPARE(row.Items[1]->x(), 20 + 6 * 12 + 10);
    QCOMPARE(row.Items[2]->width(), 12);
    QCOMPARE(row.Current, 1);
    QCOMPARE(row.Items[1]->Color(), Active);
    QCOMPARE(row.Items[0]->Color(), RowColor);
    QCOMPARE(HighlightedCount(), 1);
    QCOMPARE(board->Rows[2]->Items[0]->y(), below);

    // More texts than boxes: the row keeps its boxes.
    board->ReplaceTexts(1, Items(5), 80);
    QCOMPARE(row.Count, 3);
    QCOMPARE(row.Items[2]->text(), QStringLiteral("i2"));
}

// With boxes of 36 pixels the first covers x 20 to 55 and the second starts at 66. A point 3 past
// the edge lies at 58 in the gap, within a margin of 4, while 5 past is beyond it. A point 12 past
// lies at 67, inside the second box: a margin of 20 still gives it to the kept box, a margin of 8
// does not.
void TestBoard::boxAtPoint_data() {
    QTest::addColumn<QString>("where"); // centre, gap (after the right edge), outside
    QTest::addColumn<int>("past");      // pixels past the right edge of the row's first box
    QTest::addColumn<bool>("kept");     // the first box is the one kept
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("expected"); // item in row 1, -1 for none
    QTest::newRow("on a box") << "centre" << 0 << false << 0 << 1;
    QTest::newRow("between two boxes") << "gap" << 3 << false << 0 << -1;
    QTest::newRow("between, kept with a margin") << "gap" << 3 << true << 4 << 0;
    QTest::newRow("between, past the margin") << "gap" << 5 << true << 4 << -1;
    QTest::newRow("a margin without a kept box counts nothing") << "gap" << 3 << false << 4 << -1;
    QTest::newRow("the kept box wins where its margin reaches into the next")
        << "gap" << 12 << true << 20 << 0;
    QTest::newRow("the next box past the kept one's margin") << "gap" << 12 << true << 8 << 1;
    QTest::newRow("outside every row") << "outside" << 0 << true << 4 << -1;
}

void TestBoard::boxAtPoint() {
    QFETCH(QString, where);
    QFETCH(int, past);
    QFETCH(bool, kept);
    QFETCH(int, margin);
    QFETCH(int, expected);
    board->AddRow(Items(3), 80, false, RowColor);
    board->AddRow(Items(3), 80, false, RowColor);
    const QRect first = board->Rows[1]->Items[0]->geometry();
    const QRect second = board->Rows[1]->Items[1]->geometry();
    // right() names the last pixel inside the box, so a gap of 10 pixels shows as a difference of
    // 11.
    QVERIFY(second.left() - first.right() > 10); // the gap between boxes
    QPoint point;
    if (where == QStringLiteral("centre"))
        point = second.center();
    else if (where == QStringLiteral("gap"))
        point = QPoint(first.right() + past, first.center().y());
    else
        point = QPoint(first.left(), board->TotalHeight + 100);
    const std::optional<BoardBox> keptBox =
        kept ? std::optional<BoardBox>(BoardBox{1, 0}) : std::nullopt;
    const std::optional<BoardBox> found = board->BoxAt(point, keptBox, margin);
    if (expected < 0)
        QCOMPARE(found, std::nullopt);
    else
        QCOMPARE(found, std::optional<BoardBox>(BoardBox{1, expected}));
}

void TestBoard::moveToTakesTheHighlightStraightThere() {
    board->AddRow(Items(3), 80, false, RowColor);
    board->AddRow(Items(4), 80, false, RowColor);
    board->Reset();
    // A BoardBox names the row first and then the item, both counted from 0.
    board->MoveTo({1, 3});
    QCOMPARE(board->CurrentRow, 1);
    QCOMPARE(board->CurrentZeile().Current, 3);
    QCOMPARE(board->Rows[1]->Items[3]->Color(), Active);
    QCOMPARE(HighlightedCount(), 1);
    QCOMPARE(moves, QList<QStringList>({{QStringLiteral("i3")}}));
    // Already there: nothing is heard again; no such box: nothing moves.
    board->MoveTo({1, 3});
    board->MoveTo({1, 4});
    board->MoveTo({2, 0});
    board->MoveTo({-1, 0});
    QCOMPARE(moves.size(), 1);
    QCOMPARE(board->CurrentRow, 1);
    board->MoveTo({0, 1});
    QCOMPARE(board->CurrentRow, 0);
    QCOMPARE(board->CurrentZeile().Current, 1);
    QCOMPARE(HighlightedCount(), 1);
    // The board's own moves go on from there.
    board->CurrentZeile().NextItem();
    QCOMPARE(board->CurrentZeile().Current, 2);
    QCOMPARE(HighlightedCount(), 1);
}

// Progress belongs to one box of the whole board: showing it on another box takes it off the one
// before, even when that lies in a different row.
void TestBoard::progressShowsOnOneBoxAtATime() {
    board->AddRow(Items(3), 80, false, RowColor);
    board->AddRow(Items(3), 80, false, RowColor);
    const auto progressOf = [this](int row, int item) {
        return board->Rows[row]->Items[item]->Progress();
    };
    board->ShowProgress(BoardBox{1, 0}, 0.5);
    QCOMPARE(progressOf(1, 0), std::optional<double>(0.5));
    board->ShowProgress(BoardBox{1, 0}, 0.75);
    QCOMPARE(progressOf(1, 0), std::optional<double>(0.75));
    board->ShowProgress(BoardBox{0, 2}, 0.25);
    QCOMPARE(progressOf(1, 0), std::nullopt);
    QCOMPARE(progressOf(0, 2), std::optional<double>(0.25));
    // There is no row 5. The call shows nothing, yet it still clears the box that had the
    // progress.
    board->ShowProgress(BoardBox{5, 0}, 0.5);
    QCOMPARE(progressOf(0, 2), std::nullopt);
    // A part above 1 is held at 1.
    board->ShowProgress(BoardBox{1, 1}, 2.0);
    QCOMPARE(progressOf(1, 1), std::optional<double>(1.0));
    board->ShowProgress(std::nullopt, 0);
    for (int row = 0; row < 2; ++row)
        for (int item = 0; item < 3; ++item)
            QCOMPARE(progressOf(row, item), std::nullopt);
}

void TestBoard::progressFillsFromTheLeft_data() {
    QTest::addColumn<double>("part");
    QTest::addColumn<QColor>("left");
    QTest::addColumn<QColor>("right");
    // The highlight is green on a red row: the part still to run is their mix.
    const QColor green(0, 255, 0);
    // The halfway mix of red and green: 255 / 2 truncated is 127 in both channels.
    const QColor between(127, 127, 0);
    QTest::newRow("nothing run yet: all between") << 0.0 << between << between;
    QTest::newRow("half") << 0.5 << green << between;
    QTest::newRow("all run") << 1.0 << green << green;
}

void TestBoard::progressFillsFromTheLeft() {
    QFETCH(double, part);
    QFETCH(QColor, left);
    QFETCH(QColor, right);
    board->AddRow(Items(3), 80, false, RowColor);
    // Puts the highlight on the first box; the colour that fills from the left is the highlight's.
    board->Reset();
    ItemBox* item = board->Rows[0]->Items[0];
    board->ShowProgress(BoardBox{0, 0}, part);
    // Sampled near the top, above the text, inside the frame.
    const QImage picture = item->grab().toImage();
    const int y = 3;
    // At one device pixel per pixel the picture is 36 wide, so columns 7 and 28 are sampled. They
    // lie on either side of the middle at 18, where the two colours meet in the half-run case.
    QCOMPARE(picture.pixelColor(picture.width() / 5, y), left);
    QCOMPARE(picture.pixelColor(picture.width() * 4 / 5, y), right);
    // Without a time shown the box carries the plain highlight again.
    board->ShowProgress(std::nullopt, 0);
    QCOMPARE(item->palette().color(QPalette::Base), QColor(0, 255, 0));
}

// The tests create and show widgets, which need the QApplication this macro sets up.
QTEST_MAIN(TestBoard)
#include "test_board.moc"
