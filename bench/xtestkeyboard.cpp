/*
 * Opens a connection of its own to the X server, looks up the key codes once in the constructor,
 * and sends each fake key or pointer event over it. If no display opens or XTEST is absent, the
 * stored display stays null and IsOpen returns false. Send and MovePointer use it unchecked, so
 * IsOpen must be asked first.
 */
#include "xtestkeyboard.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

struct XTestKeyboard::Connection {
    Display* display = nullptr;
    KeyCode right = 0;
    KeyCode down = 0;
    KeyCode insert = 0;
};

XTestKeyboard::XTestKeyboard()
    : m_connection(new Connection) {
    Display* display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    // Without the extension no event can be sent, so the display is closed and nulled, and the
    // destructor then skips it.
    if (display && !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        display = nullptr;
    }
    m_connection->display = display;
    if (display) {
        m_connection->right = XKeysymToKeycode(display, XK_Right);
        m_connection->down = XKeysymToKeycode(display, XK_Down);
        m_connection->insert = XKeysymToKeycode(display, XK_Insert);
    }
}

XTestKeyboard::~XTestKeyboard() {
    if (m_connection->display)
        XCloseDisplay(m_connection->display);
    delete m_connection;
}

bool XTestKeyboard::IsOpen() const {
    return m_connection->display != nullptr;
}

void XTestKeyboard::Send(Key key, bool pressed) {
    // Insert is the last branch, so a key added to the enum is sent as Insert until it is named
    // here.
    const KeyCode code = key == Key::Right  ? m_connection->right
                         : key == Key::Down ? m_connection->down
                                            : m_connection->insert;
    XTestFakeKeyEvent(m_connection->display, code, pressed ? True : False, CurrentTime);
    XFlush(m_connection->display);
}

void XTestKeyboard::MovePointer(int x, int y) {
    // Screen -1 stands for the screen the pointer is on now.
    XTestFakeMotionEvent(m_connection->display, -1, x, y, CurrentTime);
    XFlush(m_connection->display);
}
