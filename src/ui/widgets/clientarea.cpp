/*
 * Places up to three widgets by hand: a strip at the top, a strip at the bottom and a fill between
 * them. The setters and a resize all end in Arrange, which works out the whole geometry anew.
 */
#include "ui/widgets/clientarea.h"

ClientArea::ClientArea(QWidget* parent)
    : QWidget(parent) {}

void ClientArea::SetTop(QWidget* top) {
    m_top = top;
    Arrange();
}

void ClientArea::SetFill(QWidget* fill) {
    m_fill = fill;
    Arrange();
}

void ClientArea::SetBottom(QWidget* bottom) {
    m_bottom = bottom;
    Arrange();
}

void ClientArea::SetTopHeight(int height) {
    m_topHeight = qMax(0, height);
    Arrange();
}

void ClientArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Arrange();
}

void ClientArea::Arrange() {
    if (m_top)
        m_top->setGeometry(0, 0, width(), m_topHeight);
    // The top widget keeps its full height and is cut off; only the offset for the others is
    // capped. With a height of 300 and a top height of 400, the offset is 300 and the fill gets 0.
    const int top = qMin(m_topHeight, height());
    int bottomHeight = 0;
    // isHidden is false for a part whose window is merely not shown yet, so it gets its space
    // early. Its visibility is not watched here: Arrange has to be called after hiding or showing
    // it.
    if (m_bottom && !m_bottom->isHidden()) {
        bottomHeight =
            qMin(height() - top, m_bottom->hasHeightForWidth() ? m_bottom->heightForWidth(width())
                                                               : m_bottom->sizeHint().height());
        m_bottom->setGeometry(0, height() - bottomHeight, width(), bottomHeight);
    }
    if (m_fill)
        m_fill->setGeometry(0, top, width(), height() - top - bottomHeight);
}
