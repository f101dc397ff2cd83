#pragma once

#include <QString>
#include <QStringList>

// Where the writer stands in the output text, as word prediction needs it. The text is the
// output text as shown: blanks between words, at most a final "_" for a pending blank.
struct WordContext {
    // The word before the one being written, as written but without the punctuation around it;
    // empty at the start of a sentence or of the text.
    QString previous;
    // What is written of the current word so far, without the opening quotes or brackets in
    // front of it: what a completion replaces. Empty right after a blank.
    QString prefix;
    // The current word begins a sentence: nothing before it, or a ".", "!" or "?" ends what is.
    bool sentenceStart = true;

    [[nodiscard]] static WordContext Of(const QString& outputText);
};

// The words of the text that are finished and followed by a begun word: every word but the
// last one written. A word just finished with a blank is not among them until the next word
// is begun, so that a slip is corrected before it is learned.
[[nodiscard]] QStringList ConfirmedWords(const QString& outputText);
