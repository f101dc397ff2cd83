#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

typedef struct _XDisplay Display;

// Types a text into whatever window has the keyboard focus, through the XTEST extension, as
// key presses of the keyboard layout that is active: umlauts, ß, € and every other printable
// character included. A character the layout cannot type gets a keycode of its own for a
// while, one the keyboard does not use.
class X11TextTyper : public QObject {
    Q_OBJECT
public:
    // `display` must have XTEST and outlive this object; it is best a connection of the
    // caller's own, as the typing waits for the server (XSync).
    explicit X11TextTyper(Display* display, QObject* parent = nullptr);
    // Gives the borrowed keycodes their empty mapping back.
    ~X11TextTyper() override;

    // Types `text`; a line break is typed as Return, a tab as Tab, other control characters
    // are left out. Returns false and types nothing when a character can be typed neither with
    // the layout nor on a borrowed keycode (a keyboard without a single unused keycode).
    // Caps Lock is released while typing and locked again afterwards. When this returns, every
    // key event has reached the server.
    bool Type(const QString& text);

    // How long the borrowed keycodes keep their characters after typing: applications read
    // the new mapping only when they handle the notice of it, possibly after the typing is
    // done. The mapping goes back sooner at destruction.
    static constexpr int RestoreDelayMs = 2000;

private:
    void RestoreBorrowedKeys();

    Display* m_display;
    // The characters (as keysyms) that borrowed keycodes type at the moment.
    QHash<unsigned long, unsigned char> m_borrowed;
    QTimer m_restoreTimer;
};
