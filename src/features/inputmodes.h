#pragma once

#include <QString>

// The ways the board can be worked, as the menu "Steuerung" offers them; None while no item
// carries the check mark (a toggling mode was chosen again). Feature: a mode a feature brings,
// which works the board itself.
enum class InputMode { None, Mouse, Keyboard, Wheel, Serial, Scan, Feature };

// Which of the main window's handler slots a mode command fills; the others it empties.
struct InputHandlers {
    bool Keys = false;
    bool Wheel = false;
    bool Mouse = false;

    friend bool operator==(const InputHandlers&, const InputHandlers&) = default;
};

// The input mode in force: one value that the menu's check marks show and every input path
// asks. "Tastatur" and "Externe RS232-Taste" toggle: chosen while in force, they leave no mode
// chosen. The others are set, so choosing them again keeps them.
class InputModes {
public:
    [[nodiscard]] InputMode Current() const { return m_mode; }
    // A mode command chose this mode; returns the mode that was in force before.
    InputMode Choose(InputMode mode);

    // The handler slots that the command for a mode fills. A toggling mode chosen again still
    // fills what its command always fills.
    [[nodiscard]] static InputHandlers HandlersOf(InputMode command);
    // How the window's caption names a mode; with none chosen, the mouse mode's text. A feature's
    // mode names itself.
    [[nodiscard]] static QString Caption(InputMode mode);

private:
    [[nodiscard]] static bool Toggles(InputMode mode);

    InputMode m_mode = InputMode::None;
};
