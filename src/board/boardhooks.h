#pragma once

#include "board/mousehandlerslot.h"
#include "platform/desktop/wincolors.h"

#include <QStringList>
#include <functional>

// Told the texts of what was just highlighted: every item of a row, or the one item. The same
// for every way the highlight moves, so that what follows it (spoken cues) has one entry.
using HighlightHook = std::function<void(const QStringList& itemTexts)>;

// What the window that holds the board lends it: the active colour, read at every highlight
// move so that a newly chosen one applies from the next move on, and the handlers that every
// new item box carries from its creation, whatever input mode is chosen.
struct BoardHooks {
    std::function<WinColor()> ActiveColor;
    MouseHandler MouseDown;
    MouseHandler MouseUp;
    ContextPopupHandler ContextPopup;
    // Called after navigation moved the highlight to another item or row, with the text of the
    // item now highlighted; may be empty.
    HighlightHook HighlightMoved;
};
