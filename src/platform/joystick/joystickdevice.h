#pragma once

#include <QString>

// A joystick or gamepad as the system names it. Its id is the system's for this connection: a
// device plugged in again gets a new one, its name and GUID stay.
struct JoystickDevice {
    qint32 id = -1;
    QString name;
    // 32 hexadecimal digits: the kind of device (bus, vendor, product, version), the same for
    // two boxes of one model.
    QString guid;
    // Buttons are numbered from 1, as the boxes print them.
    int buttons = 0;

    friend bool operator==(const JoystickDevice&, const JoystickDevice&) = default;
};
