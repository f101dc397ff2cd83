#pragma once

typedef struct _XDisplay Display;

// The XTEST client library, opened when sending is first set up: a start pays nothing for it.
namespace XTestLibrary {
// The library's file, as the message about it missing names it.
inline constexpr char FileName[] = "libXtst.so.6";

using FakeKeyEventFunction = int (*)(Display*, unsigned int keycode, int isPress,
                                     unsigned long delay);
// XTestFakeKeyEvent; null when the library is missing. Opened at the first call, from any
// thread.
[[nodiscard]] FakeKeyEventFunction FakeKeyEvent();
} // namespace XTestLibrary
