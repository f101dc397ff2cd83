#pragma once

#include "board/boardhooks.h"
#include "platform/desktop/wincolors.h"
#include "scan/scanboard.h"

#include <QStringList>
#include <functional>

class TCharArray;

// The board as one-switch scanning sees it: a whole row or one item in the active colour, the
// board's current row and item kept in step, so that the select action and every other input
// mode find the highlight where scanning left it. The board itself is fetched anew at every
// call, since a rebuild replaces it.
class BoardScanTarget : public ScanBoard {
public:
    using BoardSource = std::function<TCharArray*()>;

    BoardScanTarget(BoardSource board, std::function<WinColor()> activeColor,
                    std::function<void()> select);

    [[nodiscard]] int RowCount() const override;
    [[nodiscard]] int ItemCount(int row) const override;
    void HighlightRow(int row) override;
    void HighlightItem(int row, int item) override;
    void Select(int row, int item) override;

    // The board was built anew: the boxes painted before are gone.
    void Forget();
    // Scanning ends: back to the ordinary highlight of one item, on the current row and item.
    void Finish();
    void SetHighlightHook(HighlightHook hook) { m_highlighted = std::move(hook); }

private:
    void Unpaint(TCharArray& board);
    [[nodiscard]] bool Valid(const TCharArray& board, int row) const;

    BoardSource m_board;
    std::function<WinColor()> m_activeColor;
    std::function<void()> m_select;
    HighlightHook m_highlighted;
    int m_paintedRow = -1; // the row with boxes painted by scanning, -1 for none
};
