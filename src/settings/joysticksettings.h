#pragma once

#include <QString>

class IniFile;

// The section "Joystick": which device works "Joystick-Tasten" when several are connected, which
// of its buttons stand for the three serial lines, and the button that acts as the switch of
// "Automatik (1 Taste)", if any. Devices are remembered by name and GUID. Buttons are numbered
// from 1; a value edited by hand that is no button takes the default.
struct JoystickSettings {
    static const QString Section; // "Joystick"

    // The highest button number kept: more than any box has.
    static constexpr int HighestButton = 128;
    static constexpr int DefaultRight = 1;
    static constexpr int DefaultLeft = 2;
    static constexpr int DefaultDown = 3;

    // The device of "Joystick-Tasten"; empty: the first connected.
    QString DeviceName;
    QString DeviceGuid;
    int Right = DefaultRight; // "Rechts": next box, as CTS
    int Left = DefaultLeft;   // "Links": next row, as DSR
    int Down = DefaultDown;   // "Unten": select, as DCD

    // The switch of one-switch scanning on a joystick: 0 for none.
    int ScanButton = 0;
    QString ScanDeviceName;
    QString ScanDeviceGuid;

    // Whether the button number is one the settings keep.
    [[nodiscard]] static bool IsButton(qint64 number) {
        return number >= 1 && number <= HighestButton;
    }
    // A GUID as SDL writes it (32 hexadecimal digits, in lower case), or empty.
    [[nodiscard]] static QString CleanGuid(const QString& guid);

    [[nodiscard]] static JoystickSettings Read(const IniFile& file);
    void Write(IniFile& file) const;

    friend bool operator==(const JoystickSettings&, const JoystickSettings&) = default;
};
