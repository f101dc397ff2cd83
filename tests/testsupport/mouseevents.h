#pragma once

#include <QEvent>
#include <Qt>

class QWidget;

// Mouse events sent straight to a widget, near its top-left corner, as the window system
// delivers them. Each returns whether the receiver took the event (all of them, for a sequence).
bool SendMouse(QWidget* target, QEvent::Type type, Qt::MouseButton button);
// A double click as it arrives: press, release, double click, release.
bool SendDoubleClick(QWidget* target, Qt::MouseButton button);
