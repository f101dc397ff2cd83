// Conversion between the colour values the settings file and the board keep (0x00BBGGRR, or a
// system colour number) and the QColor a widget paints with.
#include "platform/desktop/wincolors.h"

#include <QGuiApplication>
#include <array>

namespace {

struct PaletteSlot {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr PaletteSlot kNoColour{QPalette::NColorGroups, QPalette::NColorRoles};

// The desktop palette entry that plays the part of each Windows system colour (COLOR_*), by
// index. Qt has fewer roles than Windows has system colours, so some share one; the choice
// follows what each colour is used for. Index 25 has no system colour on Windows.
constexpr std::array<PaletteSlot, 31> kSystemColours{{
    {QPalette::Active, QPalette::Button},            // 0 SCROLLBAR: the track, button grey
    {QPalette::Active, QPalette::Dark},              // 1 BACKGROUND: the desktop
    {QPalette::Active, QPalette::Highlight},         // 2 ACTIVECAPTION
    {QPalette::Inactive, QPalette::Highlight},       // 3 INACTIVECAPTION
    {QPalette::Active, QPalette::Window},            // 4 MENU
    {QPalette::Active, QPalette::Base},              // 5 WINDOW: background of text boxes
    {QPalette::Active, QPalette::Shadow},            // 6 WINDOWFRAME
    {QPalette::Active, QPalette::WindowText},        // 7 MENUTEXT
    {QPalette::Active, QPalette::Text},              // 8 WINDOWTEXT
    {QPalette::Active, QPalette::HighlightedText},   // 9 CAPTIONTEXT
    {QPalette::Active, QPalette::Button},            // 10 ACTIVEBORDER
    {QPalette::Inactive, QPalette::Button},          // 11 INACTIVEBORDER
    {QPalette::Active, QPalette::Mid},               // 12 APPWORKSPACE
    {QPalette::Active, QPalette::Highlight},         // 13 HIGHLIGHT
    {QPalette::Active, QPalette::HighlightedText},   // 14 HIGHLIGHTTEXT
    {QPalette::Active, QPalette::Button},            // 15 BTNFACE
    {QPalette::Active, QPalette::Dark},              // 16 BTNSHADOW
    {QPalette::Disabled, QPalette::Text},            // 17 GRAYTEXT
    {QPalette::Active, QPalette::ButtonText},        // 18 BTNTEXT
    {QPalette::Inactive, QPalette::HighlightedText}, // 19 INACTIVECAPTIONTEXT
    {QPalette::Active, QPalette::Light},             // 20 BTNHIGHLIGHT
    {QPalette::Active, QPalette::Shadow},            // 21 3DDKSHADOW
    {QPalette::Active, QPalette::Midlight},          // 22 3DLIGHT
    {QPalette::Active, QPalette::ToolTipText},       // 23 INFOTEXT
    {QPalette::Active, QPalette::ToolTipBase},       // 24 INFOBK
    kNoColour,                                       // 25 unused
    {QPalette::Active, QPalette::Link},              // 26 HOTLIGHT: hot-tracked links
    {QPalette::Active, QPalette::Highlight},         // 27 GRADIENTACTIVECAPTION
    {QPalette::Inactive, QPalette::Highlight},       // 28 GRADIENTINACTIVECAPTION
    {QPalette::Active, QPalette::Highlight},         // 29 MENUHILIGHT
    {QPalette::Active, QPalette::Window},            // 30 MENUBAR
}};

} // namespace

QColor ToQColor(WinColor color, const QPalette& palette) {
    const quint32 highByte = color >> 24;
    if (highByte == 0xFF) {
        // Only the low byte names the system colour, as in the Windows toolkit's conversion. A
        // number that has no system colour gives black, the answer Windows gives for one.
        const quint32 index = color & 0xFF;
        if (index >= kSystemColours.size() || kSystemColours[index].role == kNoColour.role) {
            return QColor(Qt::black);
        }
        const PaletteSlot slot = kSystemColours[index];
        QColor result = palette.color(slot.group, slot.role);
        result.setAlpha(255);
        return result;
    }
    // Any other high byte (Windows' palette-relative and palette-index forms among them) is
    // painted as the red-green-blue value of the low three bytes, as a true-colour screen shows
    // a palette-relative colour; a board therefore never loses a colour to an odd file value.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

QColor ToQColor(WinColor color) {
    return ToQColor(color, QGuiApplication::palette());
}

WinColor FromQColor(const QColor& color) {
    // Alpha has no place in the stored value; an invalid colour becomes black.
    const QColor rgb = color.toRgb();
    return WinColor(rgb.red()) | (WinColor(rgb.green()) << 8) | (WinColor(rgb.blue()) << 16);
}
