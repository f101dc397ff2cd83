#pragma once

#include <QColor>
#include <QPalette>

// Colours as the settings file and the board keep them: 0x00BBGGRR, red in the lowest byte;
// 0xFF0000nn names the desktop's system colour number nn.
using WinColor = quint32;

inline constexpr WinColor clSilver = 0x00C0C0C0;
inline constexpr WinColor clRed = 0x000000FF;
inline constexpr WinColor clLime = 0x0000FF00;
inline constexpr WinColor clGreen = 0x00008000;
inline constexpr WinColor clWindow = 0xFF000005;
inline constexpr WinColor clBtnFace = 0xFF00000F;

// The colour to paint; system colours come from the palette given.
[[nodiscard]] QColor ToQColor(WinColor color, const QPalette& palette);
// ToQColor with the application's palette.
[[nodiscard]] QColor ToQColor(WinColor color);
// A plain red-green-blue value; never a system colour.
[[nodiscard]] WinColor FromQColor(const QColor& color);
