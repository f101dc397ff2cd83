#pragma once

#include <QList>
#include <QRect>

// Where the listener's window goes when it opens: where it was last, while that still lies on a
// screen; else filling a screen the main window is not on; else beside the main window, on the
// side with more room; else below or above it; else over the lower part of its screen.
struct PartnerPlace {
    // A window narrower than this beside the main window is too small to read across a table.
    static constexpr int NarrowestBeside = 320;
    static constexpr int LowestBelow = 160;
    // Of a saved place at least this much must lie on a screen, so that it can be grabbed.
    static constexpr int VisibleSide = 60;

    // The screens' available areas; the main window's screen; its outer bounds; the saved
    // place (invalid when there is none).
    QList<QRect> screens;
    int mainScreen = 0;
    QRect mainWindow;
    QRect saved;

    [[nodiscard]] QRect Place() const;
};
