/*
 * Passes paint and wheel events to optional handlers, each with a fallback when unset.
 */
#include "ui/widgets/paintbox.h"

#include <QPainter>
#include <QWheelEvent>

PaintBox::PaintBox(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Without a handler the box must still fill itself: Qt erases nothing beforehand.
    if (OnPaint)
        OnPaint(painter);
    else
        painter.fillRect(rect(), palette().window());
}

void PaintBox::wheelEvent(QWheelEvent* event) {
    if (OnMouseWheel)
        OnMouseWheel(event);
    else
        QWidget::wheelEvent(event);
}
