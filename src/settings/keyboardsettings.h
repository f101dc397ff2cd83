#pragma once

#include <QtGlobal>

class IniFile;

// The keyboard repeat rates kept in the section "Keyboard" of the settings file, on the scales
// the keyboard setup window shows: speed 0 (slowest) to 31, delay 0 (shortest) to 3.
//
// A file edited by hand may hold any number: it is kept as read, so that the window and a
// later save see what the file says, and brought onto the scales only where it is put into
// force (Bounded()).
struct KeyboardSettings {
    static constexpr qint32 MinSpeed = 0;
    static constexpr qint32 MaxSpeed = 31;
    static constexpr qint32 MinDelay = 0;
    static constexpr qint32 MaxDelay = 3;
    // Without the key, or with no number there.
    static constexpr qint32 DefaultSpeed = 8;
    static constexpr qint32 DefaultDelay = 1;

    qint32 Speed = DefaultSpeed; // key "Speed"
    qint32 Delay = DefaultDelay; // key "Delay"

    // Reads both keys; reading writes nothing, not even a missing file.
    [[nodiscard]] static KeyboardSettings Read(const IniFile& file);
    // Writes both keys, "Speed" first; throws SettingsWriteError.
    void Write(IniFile& file) const;

    // Each rate brought onto its scale: the nearest rate the desktop can take.
    [[nodiscard]] KeyboardSettings Bounded() const;

    friend bool operator==(const KeyboardSettings&, const KeyboardSettings&) = default;
};
