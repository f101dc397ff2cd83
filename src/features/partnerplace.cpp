/*
 * Works out where a second window opens by trying places in turn and returning the first that
 * fits. It reads only its own fields, so the caller fills them before calling Place.
 */
#include "features/partnerplace.h"

#include <algorithm>

QRect PartnerPlace::Place() const {
    if (screens.isEmpty())
        return saved.isValid() ? saved : QRect(0, 0, 800, 300);
    if (saved.isValid()) {
        // Both sides of the overlap must reach the minimum on one and the same screen.
        const bool reachable = std::any_of(screens.cbegin(), screens.cend(), [this](QRect s) {
            const QRect common = s.intersected(saved);
            return common.width() >= VisibleSide && common.height() >= VisibleSide;
        });
        if (reachable)
            return saved;
    }
    const int own = std::clamp(mainScreen, 0, int(screens.size()) - 1);
    for (int index = 0; index < screens.size(); ++index) {
        if (index != own)
            return screens[index];
    }
    const QRect screen = screens[own];
    // Within the screen, so that the room on each side is counted from what shows of it.
    const QRect main =
        mainWindow.intersected(screen).isValid() ? mainWindow.intersected(screen) : screen;
    // QRect's right() is the last column inside, so the difference is the number of free columns.
    // On a screen 1920 wide with main covering 0 to 1199, 1919 - 1199 leaves 720, starting at
    // column 1200.
    const int right = screen.right() - main.right();
    const int left = main.left() - screen.left();
    if (std::max(left, right) >= NarrowestBeside) {
        if (right >= left)
            return {main.right() + 1, main.top(), right, main.height()};
        return {screen.left(), main.top(), left, main.height()};
    }
    const int below = screen.bottom() - main.bottom();
    const int above = main.top() - screen.top();
    if (std::max(below, above) >= LowestBelow) {
        if (below >= above)
            return {screen.left(), main.bottom() + 1, screen.width(), below};
        return {screen.left(), screen.top(), screen.width(), above};
    }
    // On a screen from 0 to 1079 the height is 360 and the top 720.
    const int height = screen.height() / 3;
    return {screen.left(), screen.bottom() + 1 - height, screen.width(), height};
}
