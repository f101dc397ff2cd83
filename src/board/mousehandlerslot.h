#pragma once

#include <QObject>
#include <functional>

class QWidget;

using MouseHandler = std::function<void(Qt::MouseButton)>;
using ContextPopupHandler = std::function<void()>;

// The handler slots of one control: a mouse-down and a mouse-up handler that the input modes
// fill or empty, and a context-menu handler. A filled mouse slot receives the button of every
// press (a double click counts as a second press) and release on the control and takes the
// event; an empty slot lets it reach the control as usual. A filled context-menu slot takes
// every context-menu request, so no menu opens.
class MouseHandlerSlot : public QObject {
    Q_OBJECT
public:
    // eventSource is the widget that receives the events (the viewport of a scroll area);
    // it defaults to the control itself. The slot lives as long as the control.
    explicit MouseHandlerSlot(QWidget* control, QWidget* eventSource = nullptr);

    void SetMouseHandlers(MouseHandler down, MouseHandler up);
    void SetContextPopupHandler(ContextPopupHandler handler);
    // Mouse events are taken even while the slots are empty (item boxes: no text selection).
    void SetSwallowMouse(bool swallow) { m_swallowMouse = swallow; }

    [[nodiscard]] bool HasMouseDown() const { return bool(m_down); }
    [[nodiscard]] bool HasMouseUp() const { return bool(m_up); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MouseHandler m_down;
    MouseHandler m_up;
    ContextPopupHandler m_contextPopup;
    bool m_swallowMouse = false;
};
