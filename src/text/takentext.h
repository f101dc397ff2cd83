#pragma once

#include <QString>

// The output text as it leaves the program: copied to the clipboard, typed into another window,
// kept in the history or as a saved sentence.

// The text exactly as shown, every pending blank mark a blank; a no-break space stays one.
[[nodiscard]] QString TextToTake(const QString& output);

// A text as one line of ordinary characters, as a saved sentence is: every control character
// (a line break, a tab) a blank, and no ordinary blanks at its ends.
[[nodiscard]] QString OneLineText(const QString& text);

// The text to keep: as TextToTake, without the ordinary blanks at its ends (a no-break space is
// part of the text and stays); empty when nothing is left.
[[nodiscard]] QString TextToKeep(const QString& output);
