// Translation of Qt key events into the Windows virtual-key codes the program shows and acts
// on. A virtual-key code names the physical key, while Qt names the character it produced, so
// every character a German (QWERTZ) keyboard gives on a key, with Shift or AltGr, leads back to
// that key's code.
#include "platform/keyboard/virtualkeys.h"

#include <QChar>
#include <QKeyEvent>
#include <algorithm>
#include <array>
#include <functional>

namespace {

constexpr int Letter(char upper) {
    return VkA + (upper - 'A');
}

constexpr int Digit(int digit) {
    return Vk0 + digit;
}

struct KeyCode {
    int key;
    int vk;
};

template <std::size_t N>
constexpr std::array<KeyCode, N> SortedByKey(std::array<KeyCode, N> table) {
    std::ranges::sort(table, {}, &KeyCode::key);
    return table;
}

template <std::size_t N> constexpr bool EachKeyOnce(const std::array<KeyCode, N>& table) {
    return std::ranges::adjacent_find(table, std::ranges::equal_to{}, &KeyCode::key) == table.end();
}

// Keys other than letters, digits and F1 to F24, by the Qt key they arrive as. Symbols are
// entered as Qt names them: upper case where a letter has one.
constexpr auto kKeys = SortedByKey(std::to_array<KeyCode>({
    // Editing, navigation and locks.
    {Qt::Key_Escape, VkEscape},
    {Qt::Key_Tab, VkTab},
    {Qt::Key_Backtab, VkTab},
    {Qt::Key_Backspace, VkBack},
    {Qt::Key_Return, VkReturn},
    {Qt::Key_Enter, VkReturn},
    {Qt::Key_Space, VkSpace},
    {Qt::Key_Insert, VkInsert},
    {Qt::Key_Delete, VkDelete},
    {Qt::Key_Pause, VkPause},
    {Qt::Key_Print, VkSnapshot},
    {Qt::Key_SysReq, VkSnapshot}, // Alt+Print: Windows still reports the Print key
    {Qt::Key_Clear, VkClear},
    {Qt::Key_Home, VkHome},
    {Qt::Key_End, VkEnd},
    {Qt::Key_Left, VkLeft},
    {Qt::Key_Up, VkUp},
    {Qt::Key_Right, VkRight},
    {Qt::Key_Down, VkDown},
    {Qt::Key_PageUp, VkPrior},
    {Qt::Key_PageDown, VkNext},
    {Qt::Key_CapsLock, VkCapital},
    {Qt::Key_NumLock, VkNumLock},
    {Qt::Key_ScrollLock, VkScroll},
    {Qt::Key_Help, VkHelp},
    {Qt::Key_Select, VkSelect},
    {Qt::Key_Execute, VkExecute},

    // Modifier keys, reported on their own press.
    {Qt::Key_Shift, VkShift},
    {Qt::Key_Control, VkControl},
    {Qt::Key_Alt, VkMenu},
    {Qt::Key_AltGr, VkMenu},
    {Qt::Key_Meta, VkLWin},
    {Qt::Key_Super_L, VkLWin},
    {Qt::Key_Super_R, VkRWin},
    {Qt::Key_Menu, VkApps},

    // Digit row with Shift and with AltGr.
    {Qt::Key_Exclam, Digit(1)},
    {Qt::Key_QuoteDbl, Digit(2)},
    {Qt::Key_section, Digit(3)},
    {Qt::Key_Dollar, Digit(4)},
    {Qt::Key_Percent, Digit(5)},
    {Qt::Key_Ampersand, Digit(6)},
    {Qt::Key_Slash, Digit(7)},
    {Qt::Key_ParenLeft, Digit(8)},
    {Qt::Key_ParenRight, Digit(9)},
    {Qt::Key_Equal, Digit(0)},
    {Qt::Key_twosuperior, Digit(2)},
    {Qt::Key_threesuperior, Digit(3)},
    {Qt::Key_BraceLeft, Digit(7)},
    {Qt::Key_BracketLeft, Digit(8)},
    {Qt::Key_BracketRight, Digit(9)},
    {Qt::Key_BraceRight, Digit(0)},

    // The punctuation keys of the German layout.
    {Qt::Key_ssharp, VkOem4},
    {Qt::Key_Question, VkOem4},
    {Qt::Key_Backslash, VkOem4},
    {Qt::Key_acute, VkOem6},
    {Qt::Key_QuoteLeft, VkOem6},
    {Qt::Key_Dead_Acute, VkOem6},
    {Qt::Key_Dead_Grave, VkOem6},
    {Qt::Key_Udiaeresis, VkOem1},
    {Qt::Key_Odiaeresis, VkOem3},
    {Qt::Key_Adiaeresis, VkOem7},
    {Qt::Key_Plus, VkOemPlus},
    {Qt::Key_Asterisk, VkOemPlus},
    {Qt::Key_AsciiTilde, VkOemPlus},
    {Qt::Key_Dead_Tilde, VkOemPlus},
    {Qt::Key_NumberSign, VkOem2},
    {Qt::Key_Apostrophe, VkOem2},
    {Qt::Key_Minus, VkOemMinus},
    {Qt::Key_Underscore, VkOemMinus},
    {Qt::Key_Comma, VkOemComma},
    {Qt::Key_Semicolon, VkOemComma},
    {Qt::Key_Period, VkOemPeriod},
    {Qt::Key_Colon, VkOemPeriod},
    {Qt::Key_Less, VkOem102},
    {Qt::Key_Greater, VkOem102},
    {Qt::Key_Bar, VkOem102},
    {Qt::Key_AsciiCircum, VkOem5},
    {Qt::Key_degree, VkOem5},
    {Qt::Key_Dead_Circumflex, VkOem5},

    // Letters with AltGr under Windows.
    {Qt::Key_At, Letter('Q')},
    {0x20AC, Letter('E')}, // €
    {Qt::Key_mu, Letter('M')},

    // AltGr characters that only the X11 German layouts give; each leads to its key, as the
    // same key would under Windows. Where a character sits on two keys, the unshifted one wins.
    {0x2032, VkOem5},                 // ′
    {Qt::Key_onesuperior, Digit(1)},  // ¹
    {Qt::Key_onequarter, Digit(4)},   // ¼
    {Qt::Key_onehalf, Digit(5)},      // ½
    {Qt::Key_notsign, Digit(6)},      // ¬
    {Qt::Key_Dead_Cedilla, VkOem6},   // AltGr+´
    {Qt::Key_cedilla, VkOem6},        // the same without dead keys
    {Qt::Key_paragraph, Letter('R')}, // ¶
    {0x0166, Letter('T')},            // Ŧ
    {0x2190, Letter('Z')},            // ←
    {0x2193, Letter('U')},            // ↓
    {0x2192, Letter('I')},            // →
    {Qt::Key_Ooblique, Letter('O')},  // Ø
    {Qt::Key_THORN, Letter('P')},     // Þ
    {Qt::Key_Dead_Diaeresis, VkOem1}, // AltGr+Ü
    {Qt::Key_diaeresis, VkOem1},      // the same without dead keys
    {Qt::Key_AE, Letter('A')},        // Æ
    {Qt::Key_ETH, Letter('D')},       // Ð
    {0x0110, Letter('F')},            // Đ
    {0x014A, Letter('G')},            // Ŋ
    {0x0126, Letter('H')},            // Ħ
    {Qt::Key_Dead_Belowdot, Letter('J')},
    {0x0138, Letter('K')},              // ĸ
    {0x0141, Letter('L')},              // Ł
    {Qt::Key_Dead_Doubleacute, VkOem3}, // AltGr+Ö
    {0x02DD, VkOem3},                   // the same without dead keys
    {0x2019, VkOem2},                   // ’
    {Qt::Key_guillemotright, Letter('Y')},
    {Qt::Key_guillemotleft, Letter('X')},
    {Qt::Key_cent, Letter('C')},
    {0x201E, Letter('V')}, // „
    {0x201C, Letter('B')}, // “
    {0x201D, Letter('N')}, // ”
    {Qt::Key_periodcentered, VkOemComma},
    {0x2026, VkOemPeriod}, // …
    {0x2013, VkOemMinus},  // –

    // Browser, media and launch keys of multimedia keyboards.
    {Qt::Key_Back, VkBrowserBack},
    {Qt::Key_Forward, VkBrowserForward},
    {Qt::Key_Refresh, VkBrowserRefresh},
    {Qt::Key_Stop, VkBrowserStop},
    {Qt::Key_Search, VkBrowserSearch},
    {Qt::Key_Favorites, VkBrowserFavorites},
    {Qt::Key_HomePage, VkBrowserHome},
    {Qt::Key_VolumeMute, VkVolumeMute},
    {Qt::Key_VolumeDown, VkVolumeDown},
    {Qt::Key_VolumeUp, VkVolumeUp},
    {Qt::Key_MediaNext, VkMediaNextTrack},
    {Qt::Key_MediaPrevious, VkMediaPrevTrack},
    {Qt::Key_MediaStop, VkMediaStop},
    {Qt::Key_MediaPlay, VkMediaPlayPause},
    {Qt::Key_MediaPause, VkMediaPlayPause},
    {Qt::Key_MediaTogglePlayPause, VkMediaPlayPause},
    {Qt::Key_LaunchMail, VkLaunchMail},
    {Qt::Key_LaunchMedia, VkLaunchMediaSelect},
    {Qt::Key_Launch0, VkLaunchApp1},
    {Qt::Key_Launch1, VkLaunchApp2},
    {Qt::Key_Calculator, VkLaunchApp2},
    {Qt::Key_Sleep, VkSleep},
}));
static_assert(EachKeyOnce(kKeys));

// Keys of the numeric keypad that have codes of their own. The others (Num Lock off:
// Insert, Delete, the arrows and so on) have the codes of the keys they stand for.
constexpr auto kKeypadKeys = SortedByKey(std::to_array<KeyCode>({
    {Qt::Key_Asterisk, VkMultiply},
    {Qt::Key_Plus, VkAdd},
    {Qt::Key_Minus, VkSubtract},
    {Qt::Key_Comma, VkDecimal},
    {Qt::Key_Period, VkDecimal},
    {Qt::Key_Slash, VkDivide},
    {Qt::Key_Equal, VkOemNecEqual},
    {Qt::Key_Enter, VkReturn},
    {Qt::Key_Return, VkReturn},
    {Qt::Key_Clear, VkClear},
}));
static_assert(EachKeyOnce(kKeypadKeys));

template <std::size_t N> [[nodiscard]] int Find(const std::array<KeyCode, N>& table, int key) {
    const auto it = std::ranges::lower_bound(table, key, {}, &KeyCode::key);
    return it != table.end() && it->key == key ? it->vk : 0;
}

[[nodiscard]] int Lookup(int key, bool keypad) {
    if (keypad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) {
            return VkNumpad0 + (key - Qt::Key_0);
        }
        if (const int vk = Find(kKeypadKeys, key)) {
            return vk;
        }
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return VkA + (key - Qt::Key_A);
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return Vk0 + (key - Qt::Key_0);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return VkF1 + (key - Qt::Key_F1);
    }
    return Find(kKeys, key);
}

} // namespace

int VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (const int vk = Lookup(qtKey, keypad)) {
        return vk;
    }
    // Qt names a character key by its upper case, but a key built elsewhere (a test, an input
    // method) may carry the lower case.
    if (qtKey > 0 && qtKey <= int(QChar::LastValidCodePoint)) {
        const char32_t upper = QChar::toUpper(char32_t(qtKey));
        if (upper != char32_t(qtKey)) {
            return Lookup(int(upper), keypad);
        }
    }
    return 0;
}

int VirtualKeyCode(const QKeyEvent& event) {
    return VirtualKeyCode(event.key(), event.modifiers());
}
