#pragma once

#include "board/mousehandlerslot.h"
#include "platform/desktop/wincolors.h"

#include <QLineEdit>

#include <optional>

// One box of the board: a read-only single-line text box that shows an item's text in a
// colour. Tag keeps its base colour, the one it gets back when the highlight leaves it.
//
// It can also show how much of a time has run: from the left, the part run fills in its
// colour (the highlight's, while it carries it), the rest is halfway between that and its base
// colour. Painted as the box's background, under the text, so a step costs one repaint of the
// box.
class ItemBox : public QLineEdit {
    Q_OBJECT
public:
    explicit ItemBox(QWidget* parent);

    void SetColor(WinColor color);
    [[nodiscard]] WinColor Color() const { return m_color; }
    // The part of a time run, 0 to 1; none shows the plain colour.
    void ShowProgress(std::optional<double> fraction);
    [[nodiscard]] std::optional<double> Progress() const { return m_progress; }

    WinColor Tag = 0;

    [[nodiscard]] MouseHandlerSlot& Handlers() { return *m_handlers; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void ApplyColor();

    WinColor m_color = 0;
    std::optional<double> m_progress;
    MouseHandlerSlot* m_handlers;
};
