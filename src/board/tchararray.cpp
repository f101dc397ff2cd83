/*
 * Keeps the board's rows stacked and moves the highlight among them. A change to the rows, their
 * texts, a break or the wrap width leads to Layout, which places the rows from top to bottom and
 * returns the height they take, so the caller gets the new height from the same call. Moving the
 * highlight unmarks the old row's box before CurrentRow changes, since CurrentZeile follows that
 * index, then marks the new box and tells the HighlightMoved hook if one is set. The row moves
 * need at least one row.
 */
#include "board/tchararray.h"

#include "board/boardlayout.h"

#include <QPoint>
#include <limits>

TCharArray::TCharArray(QWidget* box, qint32 left, qint32 top, BoardHooks hooks)
    : Box(box)
    , OriginLeft(left)
    , OriginTop(top)
    , m_hooks(std::make_shared<const BoardHooks>(std::move(hooks))) {}

TCharArray::~TCharArray() {
    Rows.clear();
    Count = 0;
}

qint32 TCharArray::AddRow(const QStringList& texts, qint32 size, bool spaceFlag, WinColor color) {
    ++Count;
    Rows.push_back(std::make_unique<TCharZeile>(Box, m_hooks));
    Rows.back()->AddItems(texts, spaceFlag, color);
    return Layout(size);
}

qint32 TCharArray::Layout(qint32 size) {
    if (Count == 0)
        return TotalHeight;
    qint32 line = 0; // rows on several lines push the rows below them down
    for (qint32 i = 0; i < Count; ++i) {
        Rows[i]->Layout(OriginLeft, size, WrapWidth, [&](qint32 rowLine) {
            return ClampPixels(RowTop(size, line + rowLine, OriginTop));
        });
        line += Rows[i]->LineCount();
    }
    // Half the size per line, multiplied in 64 bits so that a large size cannot overflow before
    // the clamp: size 40 with 5 lines gives 100.
    const qint64 total = qint64(size) * line / 2;
    TotalHeight = qint32(qBound(qint64(std::numeric_limits<qint32>::min()), total,
                                qint64(std::numeric_limits<qint32>::max())));
    return TotalHeight;
}

qint32 TCharArray::BreakRow(qint32 row, qint32 from, qint32 size) {
    Rows.at(row)->SecondLineFrom = from;
    return Layout(size);
}

qint32 TCharArray::ReplaceTexts(qint32 row, const QStringList& texts, qint32 size) {
    Rows.at(row)->ReplaceTexts(texts);
    return Layout(size);
}

qint32 TCharArray::SetWrapWidth(qint32 width, qint32 size) {
    // An unchanged width returns the last height and ignores size, so a new size alone has to go
    // through Layout.
    if (width == WrapWidth)
        return TotalHeight;
    WrapWidth = width;
    return Layout(size);
}

void TCharArray::Reset() {
    CurrentRow = 0;
    Rows.at(0)->Mark(0, m_hooks->ActiveColor());
}

void TCharArray::NextRow() {
    MoveToRow((CurrentRow + 1) % Count);
}

void TCharArray::PrevRow() {
    MoveToRow(CurrentRow == 0 ? Count - 1 : CurrentRow - 1);
}

// The column is carried into the new row, but never past its last item.
void TCharArray::MoveToRow(qint32 row) {
    const qint32 column = CurrentZeile().Current;
    CurrentZeile().Unmark();
    CurrentRow = row;
    TCharZeile& target = CurrentZeile();
    target.Current = qMin(column, target.Count - 1);
    target.Mark(target.Current, m_hooks->ActiveColor());
    if (m_hooks->HighlightMoved)
        m_hooks->HighlightMoved({target.Text(target.Current)});
}

void TCharArray::SetMouseHandlers(const MouseHandler& down, const MouseHandler& up) {
    for (auto& row : Rows)
        row->SetMouseHandlers(down, up);
}

bool TCharArray::Holds(const BoardBox& box) const {
    // The row is checked first, since the item check indexes Rows with it.
    return box.row >= 0 && box.row < Count && box.item >= 0 &&
           box.item < qint32(Rows[box.row]->Items.size());
}

ItemBox* TCharArray::BoxOf(const std::optional<BoardBox>& box) const {
    return box && Holds(*box) ? Rows[box->row]->Items[box->item] : nullptr;
}

std::optional<BoardBox> TCharArray::BoxAt(const QPoint& point, const std::optional<BoardBox>& kept,
                                          qint32 margin) const {
    // The kept box is asked before the others, so it wins where its margin overlaps a neighbour.
    // With margin 5, a box covering x 10 to 109 still holds 5 to 114.
    if (const ItemBox* item = BoxOf(kept)) {
        if (item->isVisible() &&
            item->geometry().adjusted(-margin, -margin, margin, margin).contains(point))
            return kept;
    }
    for (qint32 row = 0; row < Count; ++row) {
        const std::vector<ItemBox*>& items = Rows[row]->Items;
        for (qint32 i = 0; i < qint32(items.size()); ++i) {
            if (items[i]->isVisible() && items[i]->geometry().contains(point))
                return BoardBox{row, i};
        }
    }
    return std::nullopt;
}

void TCharArray::MoveTo(const BoardBox& box) {
    if (!Holds(box))
        return;
    TCharZeile& from = CurrentZeile();
    if (box.row == CurrentRow && from.Current == box.item && from.Marked == box.item)
        return;
    from.Unmark();
    CurrentRow = box.row;
    TCharZeile& target = CurrentZeile();
    target.Current = box.item;
    target.Mark(box.item, m_hooks->ActiveColor());
    if (m_hooks->HighlightMoved)
        m_hooks->HighlightMoved({target.Text(box.item)});
}

void TCharArray::ShowProgress(const std::optional<BoardBox>& box, double fraction) {
    if (m_progressBox != box) {
        if (ItemBox* before = BoxOf(m_progressBox))
            before->ShowProgress(std::nullopt);
    }
    ItemBox* item = BoxOf(box);
    // A box the board lacks is stored as none, so the next call has nothing to clear.
    m_progressBox = item ? box : std::nullopt;
    if (item)
        item->ShowProgress(fraction);
}
