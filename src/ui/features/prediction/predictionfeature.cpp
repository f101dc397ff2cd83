#include "ui/features/prediction/predictionfeature.h"

#include "features/savedsentences.h"
#include "features/wordprediction.h"
#include "prediction/sentencecompletion.h"
#include "settings/predictionsettings.h"
#include "settings/settingsstore.h"
#include "text/shortenedtext.h"
#include "ui/features/prediction/letterrowfeature.h"
#include "ui/setup/tpredictionsetupform.h"

#include <QFileInfo>

namespace {
// The learned words lie beside the settings file.
const QString UserWordsFileName = QStringLiteral("Zeigwort-Woerter.txt");
constexpr std::chrono::milliseconds StartPredictionAfter{400};
} // namespace

PredictionFeature::PredictionFeature(FeatureHost& host, QObject* parent)
    : Feature(host, parent)
    , m_prediction(new WordPrediction(this))
    , m_letterRow(new LetterRowFeature(host, *m_prediction, parent))
    , m_setupWindow([this] {
        auto window = std::make_unique<TPredictionSetupForm>(
            *m_prediction, [this] { return m_prediction->Settings(); },
            [this](const PredictionSettings& value) { Host().SettingsFile().Write(value); });
        connect(window.get(), &TPredictionSetupForm::SettingsConfirmed, this,
                &PredictionFeature::ApplySettings);
        return window;
    }) {
    // Reading the base data takes a processor for a while: the first picture comes first.
    m_prediction->SetLoadDelay(StartPredictionAfter);
    // Better suggestions, but not under the user's eyes: the row being scanned waits for the
    // next change of the text.
    connect(m_prediction, &WordPrediction::BaseDataLoaded, this, &Feature::RowTextsChanged);
    connect(m_prediction, &WordPrediction::Problem, this, &Feature::Problem);
    VorhersageSetup1 =
        NewFeatureCommand(this, host, QStringLiteral("VorhersageSetup1"),
                          QStringLiteral("Vorhersage-Setup"), [this] { m_setupWindow.Show(); });
}

PredictionFeature::~PredictionFeature() = default;

FeatureRow PredictionFeature::Row() const {
    const PredictionSettings& settings = m_prediction->Settings();
    return {settings.Enabled, settings.Row, 0, settings.Count, RowColor};
}

// A kept sentence the text begins takes the first box, shown as the sentence row shows it; the
// words move one box on.
QStringList PredictionFeature::RowTexts() {
    const QString text = Host().Text();
    m_shown = m_prediction->Suggestions(text);
    m_sentenceRest.clear();
    if (!m_prediction->Settings().Enabled)
        return m_shown;
    if (const auto completion = SentenceCompletion::Find(text, Host().KeptSentences())) {
        m_sentenceRest = completion->rest;
        m_shown.removeLast();
        m_shown.prepend(ShortenedText(completion->sentence, SavedSentences::BoxCharacters));
    }
    return m_shown;
}

// A box without a word selects nothing: the text stays and nothing is said. A sentence's box
// writes and says the rest of it, from the word begun on.
void PredictionFeature::SelectRowItem(int item) {
    if (item == 0 && !m_sentenceRest.isEmpty()) {
        Host().Write(SelectedKind::Word, m_sentenceRest);
        Host().Say(m_sentenceRest);
        return;
    }
    const QString word = m_shown.value(item);
    if (word.isEmpty())
        return;
    Host().Write(SelectedKind::Word, word);
    Host().Say(word);
}

QList<MenuEntry> PredictionFeature::MenuEntries() {
    return {{VorhersageSetup1, MenuPlace::System}};
}

// The suggestions change here only, never while the highlight moves, so that the user scans a
// row that stays as it is.
void PredictionFeature::TextChanged(const QString& text) {
    if (!m_prediction->Settings().Enabled)
        return;
    m_prediction->TextChanged(text);
    emit RowTextsChanged();
}

void PredictionFeature::SaveNow() {
    m_prediction->SaveNow();
}

void PredictionFeature::ApplySettings(const PredictionSettings& settings) {
    m_prediction->SetSettings(settings);
    emit Changed();
    emit m_letterRow->Changed();
}

TPredictionSetupForm& PredictionFeature::SetupWindow() {
    return m_setupWindow.Get();
}

void PredictionFeature::ReadSettings() {
    // Read once, at start; a file without the section leaves prediction off, and then neither
    // the file of learned words nor the base data is touched.
    m_prediction->SetUserWordsPath(Host().IniDir() + UserWordsFileName);
    if (QFileInfo::exists(Host().SettingsFile().Path()))
        m_prediction->SetSettings(Host().SettingsFile().Read<PredictionSettings>());
}
