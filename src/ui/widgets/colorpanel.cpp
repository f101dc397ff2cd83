/*
 * Shows a caption on a coloured, raised label and turns a left press and release on it into
 * clicked(). SetColor stores the colour, and Paint writes it into the widget's palette, from which
 * the background is filled.
 */
#include "ui/widgets/colorpanel.h"

#include <QEvent>
#include <QMouseEvent>

ColorPanel::ColorPanel(const QString& caption, int tag, QWidget* parent)
    : QLabel(caption, parent)
    , m_tag(tag) {
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    // Its own colour role: a child otherwise paints with the role its window uses.
    setBackgroundRole(QPalette::Window);
    Paint();
}

void ColorPanel::SetColor(WinColor color) {
    m_color = color;
    Paint();
}

void ColorPanel::Paint() {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(m_color));
    setPalette(pal);
}

// Paint sets the widget's own palette, which sends PaletteChange and not ApplicationPaletteChange,
// so the repaint does not lead back into this branch.
void ColorPanel::changeEvent(QEvent* event) {
    // A system colour follows the desktop's palette when that changes.
    if (event->type() == QEvent::ApplicationPaletteChange && (m_color & 0xFF000000u) != 0)
        Paint();
    QLabel::changeEvent(event);
}

void ColorPanel::mousePressEvent(QMouseEvent* event) {
    // Pressing another button while the left one is held clears the mark, and the left release
    // that follows is no click.
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ColorPanel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    // Reset before the signal goes out, so a handler of clicked() finds the press already
    // finished.
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}
