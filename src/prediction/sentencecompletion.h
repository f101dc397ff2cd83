#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A kept sentence (saved or from the history) that the output text begins: what the prediction
// row offers as a whole. The text begins a sentence when, its pending blank taken as a blank
// and runs of blanks as one, it is the sentence's beginning in any case, holds a letter and
// leaves something of the sentence to write.
struct SentenceCompletion {
    QString sentence; // as kept, its runs of blanks made one
    // What replaces the word begun (or follows the text, right after a blank) to finish it.
    QString rest;

    // The first of `sentences`, in their order, that the text begins.
    [[nodiscard]] static std::optional<SentenceCompletion> Find(const QString& outputText,
                                                                const QStringList& sentences);
};
