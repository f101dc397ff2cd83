#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// How word prediction reads words out of the output text and compares them.
namespace WordText {

// The form words are matched and told apart by: composed, then case-folded, so that "STRAẞE",
// "Straße" and "straße" are one word (Qt folds "ẞ" to "ß" and leaves "ß" as it is).
[[nodiscard]] QString Fold(QStringView word);

// Letters (with their combining marks), "-" and apostrophes only: what a word to be completed
// may hold.
[[nodiscard]] bool IsWordPrefix(QStringView text);

[[nodiscard]] bool HasLetter(QStringView text);

// A word as the output text can hold it: one piece between blanks, with a letter in it.
[[nodiscard]] bool IsWord(QStringView text);

// The word without the punctuation around it (quotes, brackets, ".", ",", "!" and the like).
[[nodiscard]] QStringView StripPunctuation(QStringView token);

// Opening quotes and brackets in front of a word being written.
[[nodiscard]] QStringView StripOpening(QStringView token);

// Whether a word after this text begins a sentence: the text is empty or its last mark,
// blanks, closing quotes and brackets passed over, is ".", "!" or "?".
[[nodiscard]] bool EndsSentence(QStringView text);

// The word with its first letter in upper case, as at the start of a sentence.
[[nodiscard]] QString Capitalised(const QString& word);

// One piece of the output text between blanks.
struct Token {
    QStringView text;   // as written, punctuation included
    QStringView word;   // without the punctuation around it
    bool sentenceStart; // nothing before it, or what is before ends a sentence
};

struct Tokens {
    QList<Token> list;
    // The text ends in a blank or the pending-blank mark (or is empty): no word is begun.
    bool endsWithBlank = true;
};

// The pieces of the output text; the views point into `text`.
[[nodiscard]] Tokens Split(const QString& text);

} // namespace WordText
