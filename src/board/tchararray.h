#pragma once

#include "board/boardbox.h"
#include "board/boardhooks.h"
#include "board/tcharzeile.h"

#include <memory>
#include <optional>
#include <vector>

class QPoint;
class QWidget;

// The board: its rows in order (row 0 is the control row), their layout from the board size,
// and the highlight's movement from row to row.
class TCharArray {
public:
    TCharArray(QWidget* box, qint32 left, qint32 top, BoardHooks hooks);
    virtual ~TCharArray();
    TCharArray(const TCharArray&) = delete;
    TCharArray& operator=(const TCharArray&) = delete;

    qint32 AddRow(const QStringList& texts, qint32 size, bool spaceFlag, WinColor color);
    qint32 Layout(qint32 size);
    // Puts the items of a row from the given one on on a line of their own under the row;
    // the rows below move down by one row's spacing.
    qint32 BreakRow(qint32 row, qint32 from, qint32 size);
    // New texts for a row's boxes (see TCharZeile::ReplaceTexts), laid out again at once.
    qint32 ReplaceTexts(qint32 row, const QStringList& texts, qint32 size);
    // The width within which the rows that wrap keep their boxes (0: none wraps); laid out
    // again when it changes.
    qint32 SetWrapWidth(qint32 width, qint32 size);
    void Reset();
    void NextRow();
    void PrevRow();
    void SetMouseHandlers(const MouseHandler& down, const MouseHandler& up);

    // The box at a point of the board's group box, if any. The kept box also holds the points
    // up to margin pixels around it, so that a pointer that trembles at its edge stays on it.
    [[nodiscard]] std::optional<BoardBox> BoxAt(const QPoint& point,
                                                const std::optional<BoardBox>& kept = std::nullopt,
                                                qint32 margin = 0) const;
    [[nodiscard]] bool Holds(const BoardBox& box) const;
    // Moves the highlight straight to a box, and the hook hears of it as of every move; nothing
    // when it is there already or the board has no such box.
    void MoveTo(const BoardBox& box);
    // Shows on one box the part of a time run (0 to 1), and takes it from the box that showed
    // it before; without a box none shows.
    void ShowProgress(const std::optional<BoardBox>& box, double fraction);

    [[nodiscard]] TCharZeile& CurrentZeile() { return *Rows.at(CurrentRow); }

    QWidget* Box;
    qint32 Count = 0;
    qint32 OriginLeft;
    qint32 OriginTop;
    qint32 CurrentRow = 0;
    qint32 TotalHeight = 0;
    qint32 WrapWidth = 0;
    std::vector<std::unique_ptr<TCharZeile>> Rows;

private:
    void MoveToRow(qint32 row);
    [[nodiscard]] ItemBox* BoxOf(const std::optional<BoardBox>& box) const;

    std::shared_ptr<const BoardHooks> m_hooks;
    std::optional<BoardBox> m_progressBox;
};
