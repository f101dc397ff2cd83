#include "board/itembox.h"

#include <QEvent>
#include <QLinearGradient>

namespace {
// Half way between the two: the part of the box that the time has still to fill.
QColor Between(const QColor& a, const QColor& b) {
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// Filled up to `at` (0 to 1) of the width, the rest still to run; a gradient on the box's own
// bounds, so that it needs no renewal when the box is laid out again.
QBrush ProgressBrush(const QColor& filled, const QColor& rest, double at) {
    if (at <= 0)
        return rest;
    if (at >= 1)
        return filled;
    QLinearGradient gradient(0, 0, 1, 0);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, filled);
    gradient.setColorAt(at, filled);
    gradient.setColorAt(qMin(1.0, at + 1e-4), rest);
    gradient.setColorAt(1, rest);
    return gradient;
}
} // namespace

ItemBox::ItemBox(QWidget* parent)
    : QLineEdit(parent)
    , m_handlers(new MouseHandlerSlot(this)) {
    // Never a tab stop and never selected: the box is a picture of its item, the board's
    // input modes alone act on it.
    setFocusPolicy(Qt::NoFocus);
    setReadOnly(true);
    setAutoFillBackground(true);
    m_handlers->SetSwallowMouse(true);
}

void ItemBox::SetColor(WinColor color) {
    m_color = color;
    ApplyColor();
}

void ItemBox::ShowProgress(std::optional<double> fraction) {
    if (fraction)
        fraction = qBound(0.0, *fraction, 1.0);
    if (fraction == m_progress)
        return;
    m_progress = fraction;
    ApplyColor();
}

void ItemBox::ApplyColor() {
    QPalette pal = palette();
    const QPalette& colors = parentWidget() ? parentWidget()->palette() : pal;
    const QColor shown = ToQColor(m_color, colors);
    const QBrush brush =
        m_progress ? ProgressBrush(shown, Between(shown, ToQColor(Tag, colors)), *m_progress)
                   : QBrush(shown);
    pal.setBrush(QPalette::Base, brush);
    pal.setBrush(QPalette::Window, brush);
    setPalette(pal);
}

void ItemBox::changeEvent(QEvent* event) {
    // System colours follow the desktop when its palette changes.
    if (event->type() == QEvent::ApplicationPaletteChange && (m_color & 0xFF000000u) != 0)
        ApplyColor();
    QLineEdit::changeEvent(event);
}
