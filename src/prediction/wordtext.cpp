/*
 * Cuts the output text into words and answers what the prediction asks of them. Split() handles
 * whole texts, with StripPunctuation() and EndsSentence() applied to each piece. The other
 * functions work on single words: Fold() makes the key under which they compare, and IsWord()
 * decides what can be learned.
 */
#include "prediction/wordtext.h"

#include "text/selectrule.h"

#include <algorithm>

namespace WordText {

namespace {

// What may stand around a word without being part of it.
constexpr QStringView kPunctuation = u".,;:!?\"'()[]{}…„“”‚‘’«»‹›¡¿";
// What may follow the end of a sentence: closing quotes and brackets.
constexpr QStringView kClosing = u"\"')]}“”‘’«»‹›";

[[nodiscard]] bool IsPunctuation(QChar c) {
    return kPunctuation.contains(c);
}

[[nodiscard]] bool IsBlank(QChar c) {
    return c == u' ' || c == PendingBlank;
}

} // namespace

// Reads backwards to the first character that counts: in "(Ja.) " the blank and the bracket are
// skipped and the full stop decides.
bool EndsSentence(QStringView before) {
    for (qsizetype i = before.size() - 1; i >= 0; --i) {
        const QChar c = before[i];
        if (IsBlank(c) || kClosing.contains(c))
            continue;
        return c == u'.' || c == u'!' || c == u'?';
    }
    return true; // nothing before it
}

QString Fold(QStringView word) {
    // Composing first makes an "ä" written as a letter and a mark equal to the single character.
    return word.toString().normalized(QString::NormalizationForm_C).toCaseFolded();
}

bool IsWordPrefix(QStringView text) {
    for (const char32_t c : text.toUcs4()) {
        if (!QChar::isLetter(c) && !QChar::isMark(c) && c != U'-' && c != U'\'' && c != U'’')
            return false;
    }
    return true;
}

bool HasLetter(QStringView text) {
    for (const char32_t c : text.toUcs4()) {
        if (QChar::isLetter(c))
            return true;
    }
    return false;
}

// Control characters are refused because tabs and line breaks separate the fields and lines of the
// learned-words file. Digits and punctuation may stand beside a letter.
bool IsWord(QStringView text) {
    const bool fits = std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == u' ' || c == PendingBlank || c == QChar::ReplacementCharacter ||
               c.category() == QChar::Other_Control;
    });
    return fits && HasLetter(text);
}

// Marks inside stay: "(z.B.)" becomes "z.B". Punctuation alone gives an empty view.
QStringView StripPunctuation(QStringView token) {
    qsizetype begin = 0;
    qsizetype end = token.size();
    while (begin < end && IsPunctuation(token[begin]))
        ++begin;
    while (end > begin && IsPunctuation(token[end - 1]))
        --end;
    return token.sliced(begin, end - begin);
}

QStringView StripOpening(QStringView token) {
    constexpr QStringView opening = u"\"'([{„‚«»‹›“‘¡¿";
    qsizetype begin = 0;
    while (begin < token.size() && opening.contains(token[begin]))
        ++begin;
    return token.sliced(begin);
}

QString Capitalised(const QString& word) {
    if (word.isEmpty())
        return word;
    const bool pair = word.size() > 1 && word[0].isHighSurrogate() && word[1].isLowSurrogate();
    const qsizetype length = pair ? 2 : 1;
    const char32_t first = pair ? QChar::surrogateToUcs4(word[0], word[1]) : word[0].unicode();
    // The simple mapping: a word keeps its length ("ß" stays one letter).
    const char32_t upper = QChar::toUpper(first);
    if (upper == first)
        return word;
    return QString::fromUcs4(&upper, 1) + word.sliced(length);
}

Tokens Split(const QString& text) {
    Tokens result;
    // An empty text counts as ending with a blank, so whenever this is false the list has at least
    // one token; WordContext::Of() relies on that when it takes the last.
    result.endsWithBlank = text.isEmpty() || IsBlank(text.back());
    const QStringView all(text);
    qsizetype i = 0;
    while (i < all.size()) {
        if (IsBlank(all[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < all.size() && !IsBlank(all[end]))
            ++end;
        const QStringView piece = all.sliced(i, end - i);
        // The pieces are views into `text`, which must outlive the tokens.
        result.list.append({piece, StripPunctuation(piece), EndsSentence(all.first(i))});
        i = end;
    }
    return result;
}

} // namespace WordText
