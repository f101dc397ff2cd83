#pragma once

#include <QString>
#include <QStringList>

// What selecting an item does to the output text, the one rule behind every input mode.
//
// The output text holds no line breaks; every piece of it is an item's output or the pending
// blank mark. After a select it holds that mark at most as its last character, where it shows
// that a blank is due; every other mark has become a blank.

// The mark of a pending blank: the text of the control row's first item, and what an item of a
// row with the space flag appends to its text.
inline constexpr QChar PendingBlank = QChar(u'_');

// What the selected item does to the text: append its output, or what the control row's items
// do (Nothing for those that leave the text as it was), or put a suggested word in place of the
// word begun, or append a saved sentence as words of its own.
enum class SelectedKind { Output, Space, DeleteLetter, DeleteWord, Nothing, Word, Sentence };

// The text an item appends when selected: its text, followed by the mark when its row has the
// space flag.
[[nodiscard]] QString ItemOutput(const QString& text, bool spaceFlag);

// The output text after a select: `before` changed by the selected item (`output` counts for
// SelectedKind::Output, SelectedKind::Word and
// SelectedKind::Sentence only), then normalised. A word replaces what is
// written of the last word (the characters after the last blank; none right after a blank) and
// is followed by the pending blank, so that "Lösche Wort" takes it away whole; an empty word
// changes nothing. A sentence starts a new word: a blank comes first unless the text is empty or
// ends with a blank or the mark, and the pending blank follows it; an empty sentence changes
// nothing.
[[nodiscard]] QString TextAfterSelect(const QString& before, SelectedKind kind,
                                      const QString& output);

// Every mark but a final one shown as a blank.
[[nodiscard]] QString NormalizedOutput(const QString& text);
