#pragma once

#include "features/feature.h"
#include "ui/features/featurecommand.h"

class LetterRowFeature;
class QAction;
struct PredictionSettings;
class TPredictionSetupForm;
class WordPrediction;

// Word prediction: a row of suggested words on the board when it is on, which change only right
// after a change of the text, never under the user's eyes; its first box offers the rest of a
// kept sentence (saved or from the history) that the text begins; what selecting one does;
// "System" › "Vorhersage-Setup" with its window; the learned words saved at the end. The row of
// likely letters under it is a feature of its own (LetterRowFeature), over the same prediction.
class PredictionFeature : public Feature {
    Q_OBJECT
public:
    // Pale lavender: light like the control row, yet told apart from it and from the palette.
    static constexpr WinColor RowColor = 0x00FAE6E6;

    PredictionFeature(FeatureHost& host, QObject* parent);
    ~PredictionFeature() override;

    [[nodiscard]] FeatureRow Row() const override;
    [[nodiscard]] QStringList RowTexts() override;
    void SelectRowItem(int item) override;
    [[nodiscard]] QList<MenuEntry> MenuEntries() override;
    void ReadSettings() override;
    void TextChanged(const QString& text) override;
    void SaveNow() override;

    [[nodiscard]] WordPrediction& Prediction() { return *m_prediction; }
    [[nodiscard]] LetterRowFeature& LetterRow() { return *m_letterRow; }
    // Puts prediction settings into force; the board follows, keeping the text.
    void ApplySettings(const PredictionSettings& settings);
    [[nodiscard]] TPredictionSetupForm& SetupWindow();

    QAction* VorhersageSetup1;

private:
    WordPrediction* m_prediction;
    LetterRowFeature* m_letterRow;
    // The words as the row shows them.
    QStringList m_shown;
    // What the first box writes when it shows a sentence's beginning; empty when it shows a
    // word.
    QString m_sentenceRest;
    SetupWindowHolder<TPredictionSetupForm> m_setupWindow;
};
