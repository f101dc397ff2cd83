#pragma once

#include "board/boardaction.h"
#include "settings/joysticksettings.h"
#include "settings/scaninput.h"

#include <QList>
#include <Qt>
#include <optional>

// How each input path turns its events into the board's actions. Pure rules, so that every
// path can be checked without a window; the main window performs what they return.

// Keyboard mode: the arrow keys move, Insert and keypad 0 select; every other key does nothing.
[[nodiscard]] std::optional<BoardAction> KeyAction(int virtualKey);

// Wheel mode: one notch away from the user goes to the next row, toward the user to the next
// item.
[[nodiscard]] BoardAction WheelAction(bool awayFromUser);

// The serial switches: a press of one of the four kinds; any other kind does nothing.
[[nodiscard]] std::optional<BoardAction> SwitchAction(qint32 kind);

// The buttons that are input at all: left, right and middle. A mouse's side buttons (back,
// forward) and any further ones do nothing, in every mode.
[[nodiscard]] bool IsInputButton(Qt::MouseButton button);

// Wheel mode: releasing any input button selects.
[[nodiscard]] std::optional<BoardAction> WheelModeRelease(Qt::MouseButton button);

// Mouse mode's chord of the two main buttons. The state counts the buttons held: 0 none, 1 left,
// 2 right, 3 both, -1 after a chord selected while the other button's release is awaited.
// Releases that never arrive (a button let go outside the window) leave other values behind.
struct ChordStep {
    qint32 State = 0;
    std::optional<BoardAction> Action;
};

// The state after a press; the middle button leaves it as it is.
[[nodiscard]] qint32 ChordPress(qint32 state, Qt::MouseButton button);
// The state after a release, and what the release does: both buttons held select, the release
// after that is absorbed, and otherwise left goes to the next row and right to the next item.
[[nodiscard]] ChordStep ChordRelease(qint32 state, Qt::MouseButton button);

// One-switch scanning: the scan inputs a switch event of a kind stands for. The two lines closed
// together are both of them.
[[nodiscard]] QList<ScanInput> SwitchScanInputs(qint32 kind);

// "Joystick-Tasten": which of the three assigned buttons are held.
struct JoystickHeld {
    bool Right = false;
    bool Left = false;
    bool Down = false;

    friend bool operator==(const JoystickHeld&, const JoystickHeld&) = default;
};

struct JoystickStep {
    JoystickHeld Held;
    std::optional<BoardAction> Action;
};

// A button of the device in use went down or up. A press acts as the serial line it stands for
// does: "Rechts" to the next item, "Links" to the next row, "Unten" selects, and "Rechts" and
// "Links" held together select as CTS and DSR together do (the first of the two has moved
// already). A press of a button held already is that press going on; releases do nothing but
// let go. A button assigned twice acts as "Unten" before "Rechts" before "Links".
[[nodiscard]] JoystickStep JoystickButtonStep(const JoystickSettings& assignment, JoystickHeld held,
                                              int button, bool down);

// Whether the select input of "Joystick-Tasten" is held: "Unten", or "Rechts" with "Links".
[[nodiscard]] bool JoystickSelectHeld(JoystickHeld held);
