/*
 * Keeps the single input mode in force and answers from fixed tables which handlers a mode command
 * fills and which caption it shows. The tables depend only on the mode passed in, not on the one
 * in force.
 */
#include "features/inputmodes.h"

bool InputModes::Toggles(InputMode mode) {
    return mode == InputMode::Keyboard || mode == InputMode::Serial;
}

// Keyboard chosen while Keyboard is in force ends as None, whereas Mouse chosen twice stays Mouse.
// The earlier mode is returned because it is overwritten here.
InputMode InputModes::Choose(InputMode mode) {
    const InputMode before = m_mode;
    m_mode = Toggles(mode) && before == mode ? InputMode::None : mode;
    return before;
}

InputHandlers InputModes::HandlersOf(InputMode command) {
    switch (command) {
    case InputMode::Mouse:
        return {.Keys = false, .Wheel = false, .Mouse = true};
    case InputMode::Keyboard:
        return {.Keys = true, .Wheel = false, .Mouse = false};
    case InputMode::Wheel:
        // Mouse is filled too, since in this mode the wheel only moves and releasing a button
        // selects.
        return {.Keys = false, .Wheel = true, .Mouse = true};
    case InputMode::Serial:
    case InputMode::Feature:
    case InputMode::None:
        return {};
    case InputMode::Scan:
        // The switch may be a mouse button; the scan takes the keys itself.
        return {.Keys = false, .Wheel = false, .Mouse = true};
    }
    return {};
}

QString InputModes::Caption(InputMode mode) {
    switch (mode) {
    case InputMode::Serial:
        return QStringLiteral("RS232-Tasten-Bedienung");
    case InputMode::Scan:
        return QStringLiteral("Automatik-Bedienung (eine Taste)");
    case InputMode::Wheel:
        return QStringLiteral("Mausrad-Bedienung (Scrollrad Auf/Ab, Enter: Maustaste)");
    case InputMode::Keyboard:
        return QStringLiteral("Tastatur-Bedienung (Pfeil Links/Rechts, Enter: Abwärts)");
    // Listed without a default, so that a compiler can warn when a new mode is not handled.
    case InputMode::Mouse:
    case InputMode::Feature:
    case InputMode::None:
        break;
    }
    return QStringLiteral("Maus-Bedienung (Links/Rechts, Enter: Beide Tasten)");
}
