#pragma once

#include "board/boardhooks.h"
#include "board/tcharzeile.h"

#include <memory>
#include <vector>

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

    std::shared_ptr<const BoardHooks> m_hooks;
};
