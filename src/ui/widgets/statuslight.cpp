/*
 * Draws a stored on/off state as an ellipse, scheduling a repaint when it changes.
 */
#include "ui/widgets/statuslight.h"

#include "platform/desktop/wincolors.h"

#include <QPainter>

StatusLight::StatusLight(QWidget* parent)
    : QWidget(parent) {}

void StatusLight::SetLit(bool lit) {
    if (lit == m_lit)
        return;
    m_lit = lit;
    update();
}

void StatusLight::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(ToQColor(m_lit ? clRed : clLime));
    // Inset by half the pen's width so the outline isn't clipped: width 16 spans 0.5 to 15.5.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
