#include "platform/keyboard/keyboardrepeat.h"

#include "platform/keyboard/fakekeyboardrepeat.h"

#ifdef Q_OS_WIN
#include "platform/keyboard/keyboardrepeat_win.h"
#else
#include "platform/keyboard/keyboardrepeat_x11.h"
#endif

std::unique_ptr<KeyboardRepeat> CreateKeyboardRepeat() {
#ifdef Q_OS_WIN
    return std::make_unique<WindowsKeyboardRepeat>();
#else
    if (auto x11 = CreateX11KeyboardRepeat())
        return x11;
    // Wayland compositors keep repeat rates in the user's stored settings, which are not ours
    // to write; offscreen there is no keyboard at all.
    return std::make_unique<FakeKeyboardRepeat>(0, 0, false);
#endif
}
