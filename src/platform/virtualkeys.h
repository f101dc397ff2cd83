#pragma once

#include <Qt>

class QKeyEvent;

// The Windows virtual-key code (VK_*) that a user of the Windows program would see for a key,
// 0 for a key that has none. Keypad keys are told apart by Qt::KeypadModifier.
[[nodiscard]] int VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);
[[nodiscard]] int VirtualKeyCode(const QKeyEvent& event);
