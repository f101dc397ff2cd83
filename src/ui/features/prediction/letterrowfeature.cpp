#include "ui/features/prediction/letterrowfeature.h"

#include "features/wordprediction.h"
#include "settings/predictionsettings.h"

LetterRowFeature::LetterRowFeature(FeatureHost& host, WordPrediction& prediction, QObject* parent)
    : Feature(host, parent)
    , m_prediction(prediction) {
    // Better letters once the base data is there, but not under the user's eyes.
    connect(&m_prediction, &WordPrediction::BaseDataLoaded, this, &Feature::RowTextsChanged);
}

// At the prediction row's place, after it: rows of one place keep the order of their features.
FeatureRow LetterRowFeature::Row() const {
    const PredictionSettings& settings = m_prediction.Settings();
    return {settings.Enabled && settings.Letters > 0, settings.Row, 0, settings.Letters, RowColor};
}

QStringList LetterRowFeature::RowTexts() {
    m_shown = m_prediction.Letters(Host().Text());
    return m_shown;
}

// A box without a letter selects nothing.
void LetterRowFeature::SelectRowItem(int item) {
    const QString letter = m_shown.value(item);
    if (letter.isEmpty())
        return;
    Host().Write(SelectedKind::Output, letter);
    Host().Say(letter);
}

// The prediction feature, made first, has learned from the text already.
void LetterRowFeature::TextChanged(const QString& /*text*/) {
    if (Row().enabled)
        emit RowTextsChanged();
}
