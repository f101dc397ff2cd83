#pragma once

#include <QtGlobal>

// The board's layout arithmetic: every size follows from the board size, in signed integer
// arithmetic with divisions that truncate toward zero. Products are taken in 64 bits so that
// a board size edited by hand into the settings file cannot overflow.
class ItemGeometry {
public:
    explicit ItemGeometry(qint32 boardSize)
        : m_fontSize(boardSize / 5 - 2) {}

    // The item font size in points, as the arithmetic uses it.
    [[nodiscard]] qint32 FontSize() const { return m_fontSize; }
    // The size the font is drawn at: a hand-edited board size must neither ask the font
    // engine for a size below one point nor for glyphs of thousands of pixels.
    [[nodiscard]] int RenderedFontSize() const { return qBound(1, m_fontSize, 400); }
    // Pixels per character cell.
    [[nodiscard]] qint64 CellWidth() const { return qint64(m_fontSize) * 10 / 11; }
    // One cell more than the text needs.
    [[nodiscard]] qint64 Width(qsizetype characters) const {
        return (qint64(characters) + 1) * CellWidth();
    }

private:
    qint32 m_fontSize;
};

// Top edge of row i.
[[nodiscard]] inline qint64 RowTop(qint32 boardSize, qint32 row, qint32 originTop) {
    return qint64(boardSize) * row / 2 + originTop;
}

// A pixel coordinate or extent that the window system can take.
[[nodiscard]] inline int ClampPixels(qint64 value) {
    constexpr qint64 limit = 16777215; // the largest widget size Qt accepts
    return int(qBound(-limit, value, limit));
}
