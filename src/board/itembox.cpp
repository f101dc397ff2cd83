#include "board/itembox.h"

#include <QEvent>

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

void ItemBox::ApplyColor() {
    QPalette pal = palette();
    const QColor shown = ToQColor(m_color, parentWidget() ? parentWidget()->palette() : pal);
    pal.setColor(QPalette::Base, shown);
    pal.setColor(QPalette::Window, shown);
    setPalette(pal);
}

void ItemBox::changeEvent(QEvent* event) {
    // System colours follow the desktop when its palette changes.
    if (event->type() == QEvent::ApplicationPaletteChange && (m_color & 0xFF000000u) != 0)
        ApplyColor();
    QLineEdit::changeEvent(event);
}
