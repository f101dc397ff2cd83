#pragma once

// A keyboard on the X server, typed on through the XTEST extension: the key events reach the
// focused window exactly as those of a real keyboard. The pointer moves the same way, as a head
// mouse moves it. Kept apart because the X headers define
// names (KeyPress, KeyRelease, None, ...) that clash with Qt's.
class XTestKeyboard {
public:
    XTestKeyboard(); // connects to $DISPLAY
    ~XTestKeyboard();
    XTestKeyboard(const XTestKeyboard&) = delete;
    XTestKeyboard& operator=(const XTestKeyboard&) = delete;

    [[nodiscard]] bool IsOpen() const;

    enum class Key { Right, Down, Insert };
    // Sends the event and flushes it to the server.
    void Send(Key key, bool pressed);
    // Puts the pointer on a point of the screen and flushes the move to the server.
    void MovePointer(int x, int y);

private:
    struct Connection;
    Connection* m_connection;
};
