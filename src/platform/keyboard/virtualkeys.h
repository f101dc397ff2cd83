#pragma once

#include <Qt>

class QKeyEvent;

// Windows virtual-key codes (VK_*).
enum Vk : int {
    VkBack = 0x08,
    VkTab = 0x09,
    VkClear = 0x0C,
    VkReturn = 0x0D,
    VkShift = 0x10,
    VkControl = 0x11,
    VkMenu = 0x12,
    VkPause = 0x13,
    VkCapital = 0x14,
    VkEscape = 0x1B,
    VkSpace = 0x20,
    VkPrior = 0x21,
    VkNext = 0x22,
    VkEnd = 0x23,
    VkHome = 0x24,
    VkLeft = 0x25,
    VkUp = 0x26,
    VkRight = 0x27,
    VkDown = 0x28,
    VkSelect = 0x29,
    VkExecute = 0x2B,
    VkSnapshot = 0x2C,
    VkInsert = 0x2D,
    VkDelete = 0x2E,
    VkHelp = 0x2F,
    Vk0 = 0x30,
    VkA = 0x41,
    VkLWin = 0x5B,
    VkRWin = 0x5C,
    VkApps = 0x5D,
    VkSleep = 0x5F,
    VkNumpad0 = 0x60,
    VkMultiply = 0x6A,
    VkAdd = 0x6B,
    VkSubtract = 0x6D,
    VkDecimal = 0x6E,
    VkDivide = 0x6F,
    VkF1 = 0x70,
    VkNumLock = 0x90,
    VkScroll = 0x91,
    VkOemNecEqual = 0x92,
    VkBrowserBack = 0xA6,
    VkBrowserForward = 0xA7,
    VkBrowserRefresh = 0xA8,
    VkBrowserStop = 0xA9,
    VkBrowserSearch = 0xAA,
    VkBrowserFavorites = 0xAB,
    VkBrowserHome = 0xAC,
    VkVolumeMute = 0xAD,
    VkVolumeDown = 0xAE,
    VkVolumeUp = 0xAF,
    VkMediaNextTrack = 0xB0,
    VkMediaPrevTrack = 0xB1,
    VkMediaStop = 0xB2,
    VkMediaPlayPause = 0xB3,
    VkLaunchMail = 0xB4,
    VkLaunchMediaSelect = 0xB5,
    VkLaunchApp1 = 0xB6,
    VkLaunchApp2 = 0xB7,
    VkOem1 = 0xBA,      // Ü
    VkOemPlus = 0xBB,   // + * ~
    VkOemComma = 0xBC,  // , ;
    VkOemMinus = 0xBD,  // - _
    VkOemPeriod = 0xBE, // . :
    VkOem2 = 0xBF,      // # '
    VkOem3 = 0xC0,      // Ö
    VkOem4 = 0xDB,      // ß ? backslash
    VkOem5 = 0xDC,      // ^ °
    VkOem6 = 0xDD,      // ´ `
    VkOem7 = 0xDE,      // Ä
    VkOem102 = 0xE2,    // < > |
};

// The Windows virtual-key code (VK_*) that a user of the Windows program would see for a key,
// 0 for a key that has none. Keypad keys are told apart by Qt::KeypadModifier.
[[nodiscard]] int VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);
[[nodiscard]] int VirtualKeyCode(const QKeyEvent& event);
