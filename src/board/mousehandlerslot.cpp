/*
 * Filters a widget's events and passes presses, releases and context-menu requests to the handler
 * set at that moment. Returning true ends the event here, returning false lets it go on to the
 * widget. For a press or release with an empty slot, m_swallowMouse alone decides.
 */
#include "board/mousehandlerslot.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QWidget>

MouseHandlerSlot::MouseHandlerSlot(QWidget* control, QWidget* eventSource)
    : QObject(control) {
    (eventSource ? eventSource : control)->installEventFilter(this);
}

void MouseHandlerSlot::SetMouseHandlers(MouseHandler down, MouseHandler up) {
    m_down = std::move(down);
    m_up = std::move(up);
}

void MouseHandlerSlot::SetContextPopupHandler(ContextPopupHandler handler) {
    m_contextPopup = std::move(handler);
}

bool MouseHandlerSlot::eventFilter(QObject* /*watched*/, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt reports the second press of a double click as this type, so without it that press would
    // miss the handler.
    case QEvent::MouseButtonDblClick:
        if (m_down) {
            // Copy first: the handler may refill this very slot.
            auto handler = m_down;
            handler(static_cast<QMouseEvent*>(event)->button());
            return true;
        }
        return m_swallowMouse;
    case QEvent::MouseButtonRelease:
        if (m_up) {
            auto handler = m_up;
            handler(static_cast<QMouseEvent*>(event)->button());
            return true;
        }
        return m_swallowMouse;
    case QEvent::MouseMove:
        // Either handler is enough to take moves, so a control with only a down handler sees no
        // drag.
        return m_swallowMouse || m_down || m_up;
    case QEvent::ContextMenu:
        if (m_contextPopup) {
            m_contextPopup();
            event->accept();
            return true;
        }
        return false;
    default:
        return false;
    }
}
