#pragma once

#include <QString>

struct _SDL_Joystick;

// A joystick made by SDL itself, as a test's device: the program sees it as it sees a box
// plugged in, and its buttons are pressed by the test. SDL's joystick subsystem must be running
// in the test (VirtualJoystick::Init) before one is made.
class VirtualJoystick {
public:
    // Starts SDL's joystick subsystem for the test, without its signal handlers.
    static void Init();

    VirtualJoystick(const QString& name, int buttons, quint16 product = 1);
    ~VirtualJoystick();
    VirtualJoystick(const VirtualJoystick&) = delete;
    VirtualJoystick& operator=(const VirtualJoystick&) = delete;

    [[nodiscard]] bool IsAttached() const { return m_joystick != nullptr; }
    [[nodiscard]] qint32 Id() const { return m_id; }
    [[nodiscard]] QString Guid() const { return m_guid; }
    // Buttons numbered from 1; the program sees the change at its next look.
    void Press(int button, bool down);
    // Pulls it out; it cannot come back (a new one with the same name and product can).
    void Unplug();

private:
    _SDL_Joystick* m_joystick = nullptr;
    qint32 m_id = -1;
    QString m_guid;
};
