/*
 * Moves the scanning highlight by repainting boxes and setting the board's current row and item in
 * the same call. Each highlight first takes back the one before it, and m_paintedRow remembers
 * between calls which row that was. A missing board or a place outside it is ignored. After a
 * rebuild Forget must run before the next highlight, otherwise the old row number would be applied
 * to the new boxes.
 */
#include "board/boardscantarget.h"

#include "board/tchararray.h"

BoardScanTarget::BoardScanTarget(BoardSource board, std::function<WinColor()> activeColor,
                                 std::function<void()> select)
    : m_board(std::move(board))
    , m_activeColor(std::move(activeColor))
    , m_select(std::move(select)) {}

int BoardScanTarget::RowCount() const {
    const TCharArray* board = m_board();
    return board ? board->Count : 0;
}

int BoardScanTarget::ItemCount(int row) const {
    const TCharArray* board = m_board();
    return board && Valid(*board, row) ? board->Rows[row]->Count : 0;
}

bool BoardScanTarget::Valid(const TCharArray& board, int row) const {
    return row >= 0 && row < board.Count && row < int(board.Rows.size());
}

void BoardScanTarget::HighlightRow(int row) {
    TCharArray* board = m_board();
    if (!board || !Valid(*board, row))
        return;
    Unpaint(*board);
    board->CurrentRow = row;
    TCharZeile& zeile = *board->Rows[row];
    // The whole row is lit, but the current item is its first, so an input mode that takes over
    // starts from there.
    zeile.Current = 0;
    zeile.Marked = 0;
    const WinColor active = m_activeColor();
    QStringList texts;
    for (ItemBox* item : zeile.Items) {
        item->SetColor(active);
        texts << item->text();
    }
    // Set after Unpaint, which resets it to -1.
    m_paintedRow = row;
    if (m_highlighted)
        m_highlighted(texts);
}

void BoardScanTarget::HighlightItem(int row, int item) {
    TCharArray* board = m_board();
    if (!board || !Valid(*board, row) || item < 0 || item >= board->Rows[row]->Count)
        return;
    Unpaint(*board);
    board->CurrentRow = row;
    TCharZeile& zeile = *board->Rows[row];
    zeile.Current = item;
    zeile.Mark(item, m_activeColor());
    m_paintedRow = row;
    if (m_highlighted)
        m_highlighted({zeile.Text(item)});
}

void BoardScanTarget::Select(int row, int item) {
    TCharArray* board = m_board();
    if (!board || !Valid(*board, row) || item < 0 || item >= board->Rows[row]->Count)
        return;
    // m_select takes no arguments: the place reaches it only through the board's current row and
    // item, so both are set first.
    board->CurrentRow = row;
    board->Rows[row]->Current = item;
    m_select();
}

// Touches no box; the next Unpaint then clears the ordinary highlight, as before the first scan
// step.
void BoardScanTarget::Forget() {
    m_paintedRow = -1;
}

void BoardScanTarget::Finish() {
    TCharArray* board = m_board();
    if (!board || board->Count == 0) {
        m_paintedRow = -1;
        return;
    }
    Unpaint(*board);
    TCharZeile& zeile = board->CurrentZeile();
    zeile.Mark(zeile.Current, m_activeColor());
}

// Gives the painted boxes their own colours back. Before scanning has painted anything, the
// ordinary highlight of the other input modes is what must go.
void BoardScanTarget::Unpaint(TCharArray& board) {
    if (m_paintedRow < 0) {
        if (board.Count > 0)
            board.CurrentZeile().Unmark();
        return;
    }
    if (Valid(board, m_paintedRow)) {
        // Whether the row or a single item was painted is not recorded, so every box of the row
        // gets its Tag colour back.
        for (ItemBox* item : board.Rows[m_paintedRow]->Items)
            item->SetColor(item->Tag);
    }
    m_paintedRow = -1;
}
