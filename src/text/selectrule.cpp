#include "text/selectrule.h"

#include "text/delimitedlist.h"

QString ItemOutput(const QString& text, bool spaceFlag) {
    return spaceFlag ? text + PendingBlank : text;
}

namespace {
// A letter outside the basic plane (from a UTF-8 settings file) is two code units.
void DeleteLetter(QString& text) {
    const qsizetype size = text.size();
    const bool pair =
        size >= 2 && text[size - 1].isLowSurrogate() && text[size - 2].isHighSurrogate();
    text.chop(pair ? 2 : 1);
}

// The last word goes; the rest is cut into words at blanks and joined again with the mark.
void DeleteWord(QString& text) {
    if (text.endsWith(PendingBlank))
        text.chop(1);
    QStringList words = SplitDelimited(text, PendingBlank);
    if (!words.isEmpty())
        words.removeLast();
    text = JoinDelimited(words, PendingBlank);
}

// The word begun is cut back to the blank before it, shown or still pending.
void ReplaceBegunWord(QString& text, const QString& word) {
    if (word.isEmpty())
        return;
    qsizetype start = text.size();
    while (start > 0 && text[start - 1] != QLatin1Char(' ') && text[start - 1] != PendingBlank)
        --start;
    text.truncate(start);
    text += word + PendingBlank;
}

// A sentence is words of its own, never the end of a word begun.
void AppendSentence(QString& text, const QString& sentence) {
    if (sentence.isEmpty())
        return;
    if (!text.isEmpty() && !text.endsWith(QLatin1Char(' ')) && !text.endsWith(PendingBlank))
        text += PendingBlank;
    text += sentence + PendingBlank;
}
} // namespace

QString TextAfterSelect(const QString& before, SelectedKind kind, const QString& output) {
    QString text = before;
    switch (kind) {
    case SelectedKind::Output:
        text += output;
        break;
    case SelectedKind::Space:
        text += PendingBlank;
        break;
    case SelectedKind::DeleteLetter:
        DeleteLetter(text);
        break;
    case SelectedKind::DeleteWord:
        DeleteWord(text);
        break;
    case SelectedKind::Nothing:
        break;
    case SelectedKind::Word:
        ReplaceBegunWord(text, output);
        break;
    case SelectedKind::Sentence:
        AppendSentence(text, output);
        break;
    }
    return NormalizedOutput(text);
}

QString NormalizedOutput(const QString& text) {
    if (text.isEmpty())
        return text;
    QString shown = text;
    const bool pending = shown.endsWith(PendingBlank);
    shown.replace(PendingBlank, QLatin1Char(' '));
    if (pending)
        shown[shown.size() - 1] = PendingBlank;
    return shown;
}
