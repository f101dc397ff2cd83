#pragma once

#include "board/mousehandlerslot.h"
#include "platform/desktop/wincolors.h"

#include <QLineEdit>

// One box of the board: a read-only single-line text box that shows an item's text in a
// colour. Tag keeps its base colour, the one it gets back when the highlight leaves it.
class ItemBox : public QLineEdit {
    Q_OBJECT
public:
    explicit ItemBox(QWidget* parent);

    void SetColor(WinColor color);
    [[nodiscard]] WinColor Color() const { return m_color; }

    WinColor Tag = 0;

    [[nodiscard]] MouseHandlerSlot& Handlers() { return *m_handlers; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void ApplyColor();

    WinColor m_color = 0;
    MouseHandlerSlot* m_handlers;
};
