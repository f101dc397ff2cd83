/*
 * Watches one window's state changes and, when it is minimised, queues a call that clears the
 * minimised flag.
 */
#include "ui/widgets/minimizeguard.h"

#include <QEvent>
#include <QWidget>

MinimizeGuard::MinimizeGuard(QWidget* window)
    : QObject(window)
    , m_window(window) {
    window->installEventFilter(this);
}

bool MinimizeGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::WindowStateChange &&
        m_window->isMinimized()) {
        // Not from inside the state change itself: the platform finishes it first.
        QMetaObject::invokeMethod(
            m_window,
            [window = m_window] {
                // Checked again, as the window may be restored before the queued call runs; other
                // flags, such as maximised, are kept.
                if (window->isMinimized())
                    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            },
            Qt::QueuedConnection);
    }
    return false;
}
