#pragma once

#include "board/mousehandlerslot.h"
#include "platform/desktop/wincolors.h"

#include <functional>

// What the window that holds the board lends it: the active colour, read at every highlight
// move so that a newly chosen one applies from the next move on, and the handlers that every
// new item box carries from its creation, whatever input mode is chosen.
struct BoardHooks {
    std::function<WinColor()> ActiveColor;
    MouseHandler MouseDown;
    MouseHandler MouseUp;
    ContextPopupHandler ContextPopup;
    // Called after the highlight moved to another item or row by navigation; may be empty.
    std::function<void()> HighlightMoved;
};
