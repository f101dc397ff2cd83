#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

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
    // Gives the borrowed keycodes their empty mapping back, and Caps Lock its lock when a
    // typing is cut short.
    ~X11TextTyper() override;

    // Begins typing `text`; a line break is typed as Return, a tab as Tab, other control
    // characters are left out. Returns false and types nothing when a character can be typed
    // neither with the layout nor on a borrowed keycode (a keyboard without a single unused
    // keycode), or while a typing is under way. Caps Lock is released while typing and locked
    // again afterwards. More different characters the layout lacks than there are unused
    // keycodes go in chunks, with a pause between them in which the event loop runs. Typed
    // follows, always after this has returned.
    bool Type(const QString& text);
    // From Type until Typed has been emitted.
    [[nodiscard]] bool Typing() const { return m_typing; }

    // How long the borrowed keycodes keep their characters after typing: applications read
    // the new mapping only when they handle the notice of it, possibly after the typing is
    // done. The mapping goes back sooner at destruction.
    static constexpr int RestoreDelayMs = 2000;

signals:
    // Every key event of the text has reached the server, and so the focused window's queue.
    void Typed();

private:
    struct Run;

    void TypeChunks();
    void TypedLater();
    void RestoreBorrowedKeys();

    Display* m_display;
    // The characters (as keysyms) that borrowed keycodes type at the moment.
    QHash<unsigned long, unsigned char> m_borrowed;
    QTimer m_restoreTimer;
    // The typing under way, until its last key event is out.
    std::unique_ptr<Run> m_run;
    QTimer m_chunkPause;
    bool m_typing = false;
};
