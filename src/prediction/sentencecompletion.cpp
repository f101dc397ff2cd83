/*
 * Matches the output text against kept sentences. Both go through the same blank handling first,
 * so that the comparison and the cut at the word begun count in the same characters.
 */
#include "prediction/sentencecompletion.h"

#include "text/selectrule.h"

#include <algorithm>

namespace {
// Blanks and the pending-blank mark as single blanks, none in front.
QString Normalized(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c.isSpace() || c == PendingBlank) {
            if (!result.isEmpty() && !result.endsWith(u' '))
                result += u' ';
        } else {
            result += c;
        }
    }
    return result;
}
} // namespace

std::optional<SentenceCompletion> SentenceCompletion::Find(const QString& outputText,
                                                           const QStringList& sentences) {
    const QString typed = Normalized(outputText);
    if (!std::any_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.isLetter(); }))
        return std::nullopt;
    // Where the word begun starts: a completion writes from there.
    const qsizetype wordStart = typed.lastIndexOf(u' ') + 1;
    for (const QString& kept : sentences) {
        QString sentence = Normalized(kept);
        while (sentence.endsWith(u' '))
            sentence.chop(1);
        if (sentence.size() <= typed.size() || !sentence.startsWith(typed, Qt::CaseInsensitive))
            continue;
        // With "guten t" typed and "Guten Tag." kept, the last blank is at 5, so the rest starts
        // at 6 and is "Tag."; without a blank lastIndexOf() gives -1 and the rest is the whole
        // sentence. It is cut before the sentence is moved away.
        QString rest = sentence.sliced(wordStart);
        return SentenceCompletion{std::move(sentence), std::move(rest)};
    }
    return std::nullopt;
}
