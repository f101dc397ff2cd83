#include "ui/widgets/outerbounds.h"

#include "platform/desktop/windowframe.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

OuterBounds::OuterBounds(QWidget* window)
    : QObject(window)
    , m_window(window) {
    m_window->installEventFilter(this);
}

QRect OuterBounds::Get() const {
    if (!m_frame)
        return m_window->frameGeometry();
    return m_window->geometry().marginsAdded(Frame());
}

QMargins OuterBounds::Frame() const {
    return m_frame ? m_frame->Margins() : QMargins();
}

QRect OuterBounds::Target() const {
    return m_pending ? *m_pending : Get();
}

void OuterBounds::Set(const QRect& outer) {
    WatchFrame();
    m_pending = outer;
    Apply();
    Settle();
}

void OuterBounds::SetLeft(int left) {
    QRect target = Target();
    target.moveLeft(left);
    Set(target);
}

void OuterBounds::SetTop(int top) {
    QRect target = Target();
    target.moveTop(top);
    Set(target);
}

void OuterBounds::SetWidth(int width) {
    QRect target = Target();
    target.setWidth(width);
    Set(target);
}

void OuterBounds::SetHeight(int height) {
    QRect target = Target();
    target.setHeight(height);
    Set(target);
}

void OuterBounds::SetLeastInsideWidth(int width) {
    m_leastInsideWidth = width;
    if (m_pending || m_window->width() < width)
        Set(Target());
}

void OuterBounds::Apply() {
    const QMargins frame = Frame();
    m_appliedFrame = frame;
    // Widened where the inside would be narrower than it must be: the target says so too, so
    // that the window, once it has it, is settled.
    const int frameWidth = frame.left() + frame.right();
    if (m_pending->width() - frameWidth < m_leastInsideWidth)
        m_pending->setWidth(m_leastInsideWidth + frameWidth);
    const QRect target = *m_pending;
    const QSize inside(qMax(0, target.width() - frameWidth),
                       qMax(0, target.height() - frame.top() - frame.bottom()));
    if (!m_window->windowHandle()) {
        // Not yet on the screen: the position given is the frame's, wherever the window
        // manager will put it.
        m_window->resize(inside);
        m_window->move(target.topLeft());
    } else {
        // On the screen the inside is placed: the widget's own idea of its frame can lag
        // behind the window manager.
        m_window->setGeometry(QRect(target.topLeft() + QPoint(frame.left(), frame.top()), inside));
    }
}

// The bounds are applied again whenever the frame has changed since they were last applied,
// and are final once the window has them within a known frame. Without a window manager that
// is at once.
void OuterBounds::Settle() {
    if (!m_pending)
        return;
    if (Frame() != m_appliedFrame) {
        Apply();
        return;
    }
    if (m_frame && m_frame->Known() && Get() == *m_pending)
        m_pending.reset();
}

void OuterBounds::WatchFrame() {
    if (m_frame || !m_window->windowHandle())
        return;
    m_frame = new WindowFrame(m_window->windowHandle(), this);
    connect(m_frame, &WindowFrame::Announced, this, &OuterBounds::Settle);
}

bool OuterBounds::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::WinIdChange:
            WatchFrame();
            Settle();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            Settle();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
