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
    if (m_fill) {
        const int top = qMin(m_topHeight, height());
        m_fill->setGeometry(0, top, width(), height() - top);
    }
}
