#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

// Counts the key presses that reach a widget.
class KeySpy : public QObject {
public:
    explicit KeySpy(QWidget* target) { target->installEventFilter(this); }
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            ++presses;
        return false;
    }
};
