#pragma once

// What scanning needs of the board it runs over. Rows and items are counted from 0; row 0 is
// the control row. Highlighting a row or an item takes the highlight off whatever had it.
class ScanBoard {
public:
    virtual ~ScanBoard() = default;

    [[nodiscard]] virtual int RowCount() const = 0;
    [[nodiscard]] virtual int ItemCount(int row) const = 0;
    virtual void HighlightRow(int row) = 0;
    virtual void HighlightItem(int row, int item) = 0;
    virtual void Select(int row, int item) = 0;
    // Scanning stopped by itself after its rounds without a press; the highlight stays.
    virtual void Paused() {}
};
