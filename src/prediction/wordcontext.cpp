#include "prediction/wordcontext.h"

#include "prediction/wordtext.h"

WordContext WordContext::Of(const QString& outputText) {
    const WordText::Tokens tokens = WordText::Split(outputText);
    WordContext context;
    qsizetype current = tokens.list.size(); // the index of the word being written
    if (!tokens.endsWithBlank) {
        current = tokens.list.size() - 1;
        // An opening quote or bracket belongs to the text, not to the word to complete.
        context.prefix = WordText::StripOpening(tokens.list[current].text).toString();
    }
    if (current == 0)
        return context;
    const WordText::Token& before = tokens.list[current - 1];
    context.sentenceStart = current < tokens.list.size() ? tokens.list[current].sentenceStart
                                                         : WordText::EndsSentence(outputText);
    if (!context.sentenceStart)
        context.previous = before.word.toString();
    return context;
}

QStringList ConfirmedWords(const QString& outputText) {
    const WordText::Tokens tokens = WordText::Split(outputText);
    QStringList words;
    // The last piece is the word being written or the one just finished: not yet confirmed.
    for (qsizetype i = 0; i + 1 < tokens.list.size(); ++i) {
        if (WordText::HasLetter(tokens.list[i].word))
            words.append(tokens.list[i].word.toString());
    }
    return words;
}
