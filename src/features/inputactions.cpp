/*
 * Translates raw input events from keys, wheel, serial switches, mouse buttons and joystick
 * buttons into board actions. Nothing is stored here: the mouse chord and the joystick take their
 * current state as an argument and hand back the next one, which the caller must keep and pass in
 * again. An event without a meaning gives no action or an empty list.
 */
#include "features/inputactions.h"

#include "platform/keyboard/virtualkeys.h"

std::optional<BoardAction> KeyAction(int virtualKey) {
    switch (virtualKey) {
    case VkLeft:
        return BoardAction::PrevItem;
    case VkUp:
        return BoardAction::PrevRow;
    case VkRight:
        return BoardAction::NextItem;
    case VkDown:
        return BoardAction::NextRow;
    case VkInsert:
    case VkNumpad0:
        return BoardAction::Select;
    default:
        return std::nullopt;
    }
}

BoardAction WheelAction(bool awayFromUser) {
    return awayFromUser ? BoardAction::NextRow : BoardAction::NextItem;
}

// A number that matches none of the enumerators falls past the switch and gives no action.
std::optional<BoardAction> SwitchAction(qint32 kind) {
    switch (SwitchKind(kind)) {
    case SwitchKind::Cts:
        return BoardAction::NextItem;
    case SwitchKind::Dcd:
    case SwitchKind::CtsAndDsr:
        return BoardAction::Select;
    case SwitchKind::Dsr:
        return BoardAction::NextRow;
    }
    return std::nullopt;
}

bool IsInputButton(Qt::MouseButton button) {
    return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

std::optional<BoardAction> WheelModeRelease(Qt::MouseButton button) {
    if (!IsInputButton(button))
        return std::nullopt;
    return BoardAction::Select;
}

// The right button is held back only at 4 and 5 (state div 2 is 2), so that a right press whose
// release went elsewhere followed by another right click still moves.
qint32 ChordPress(qint32 state, Qt::MouseButton button) {
    // Left weighs 1 and right 2, so pressing left and then right goes 0, 1, 3.
    if (button == Qt::LeftButton)
        return state != 1 ? state + 1 : state;
    if (button == Qt::RightButton)
        return state / 2 != 2 ? state + 2 : state;
    return state;
}

// The state is tested before the button, so at 3 whichever button is let go first selects and
// leaves -1. The next release only resets that to 0, which keeps one chord from also moving the
// board.
ChordStep ChordRelease(qint32 state, Qt::MouseButton button) {
    if (state == -1)
        return {0, std::nullopt};
    if (state == 3)
        return {-1, BoardAction::Select};
    if (button == Qt::LeftButton)
        return {0, BoardAction::NextRow};
    if (button == Qt::RightButton)
        return {0, BoardAction::NextItem};
    return {0, std::nullopt};
}

QList<ScanInput> SwitchScanInputs(qint32 kind) {
    switch (SwitchKind(kind)) {
    case SwitchKind::Cts:
        return {ScanInput::LineCts};
    case SwitchKind::Dcd:
        return {ScanInput::LineDcd};
    case SwitchKind::Dsr:
        return {ScanInput::LineDsr};
    case SwitchKind::CtsAndDsr:
        return {ScanInput::LineCts, ScanInput::LineDsr};
    }
    return {};
}

JoystickStep JoystickButtonStep(const JoystickSettings& assignment, JoystickHeld held, int button,
                                bool down) {
    // Pointing at the member lets one comparison and one update serve all three roles. The order
    // of the tests decides which role wins for a button assigned twice.
    bool JoystickHeld::*role = nullptr;
    if (button == assignment.Down)
        role = &JoystickHeld::Down;
    else if (button == assignment.Right)
        role = &JoystickHeld::Right;
    else if (button == assignment.Left)
        role = &JoystickHeld::Left;
    if (!role || held.*role == down)
        return {held, std::nullopt};
    // Updated before the action is chosen, so the second button of the pair already sees both
    // held. Right alone gives NextItem; Left pressed while Right is still down then gives Select
    // instead of NextRow.
    held.*role = down;
    if (!down)
        return {held, std::nullopt};
    if (role == &JoystickHeld::Down || (held.Right && held.Left))
        return {held, BoardAction::Select};
    return {held, role == &JoystickHeld::Right ? BoardAction::NextItem : BoardAction::NextRow};
}

bool JoystickSelectHeld(JoystickHeld held) {
    return held.Down || (held.Right && held.Left);
}
