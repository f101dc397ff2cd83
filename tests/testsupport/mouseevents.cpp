/*
 * Builds Qt mouse events and delivers them synchronously through QCoreApplication::sendEvent, so
 * the receiver has handled each one before the call returns.
 */
#include "testsupport/mouseevents.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

bool SendMouse(QWidget* target, QEvent::Type type, Qt::MouseButton button) {
    const QPointF at(2, 2);
    // The button being released no longer counts as held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    return QCoreApplication::sendEvent(target, &event);
}

bool SendDoubleClick(QWidget* target, Qt::MouseButton button) {
    // SendMouse stands before && so that a refused event does not stop the rest.
    bool taken = true;
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
        taken = SendMouse(target, type, button) && taken;
    return taken;
}
