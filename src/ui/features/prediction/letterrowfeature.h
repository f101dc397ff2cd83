#pragma once

#include "features/feature.h"

class WordPrediction;

// The letter row: the letters most likely to come next, given the word begun and the word
// before, in a row of their own right under the prediction row while prediction is on and
// "Buchstabenzeile" asks for letters. Its letters change only right after a change of the text;
// selecting one writes it as the board's letter does. The prediction and its settings are the
// prediction feature's.
class LetterRowFeature : public Feature {
    Q_OBJECT
public:
    // Pale mint: told apart from the prediction row above it and from the board's palette.
    static constexpr WinColor RowColor = 0x00E6F5E6;

    LetterRowFeature(FeatureHost& host, WordPrediction& prediction, QObject* parent);

    [[nodiscard]] FeatureRow Row() const override;
    [[nodiscard]] QStringList RowTexts() override;
    void SelectRowItem(int item) override;
    void TextChanged(const QString& text) override;

private:
    WordPrediction& m_prediction;
    // The letters as the row shows them.
    QStringList m_shown;
};
