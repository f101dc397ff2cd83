#include "ui/features/speech/speechfeature.h"

#include "features/scanmode.h"
#include "features/scanspeech.h"
#include "features/speechfeedback.h"
#include "settings/settingsstore.h"
#include "settings/speechsettings.h"
#include "text/controlrow.h"
#include "ui/setup/tspeechsetupform.h"

#include <QAction>
#include <QFileInfo>
#include <QTimer>

namespace {
// How long after the first picture the speech service is asked about when nothing spoken is
// chosen: start-up is over by then, and the answer comes within a few seconds of the start.
constexpr int CheckSpeechAfterMs = 1000;
} // namespace

SpeechFeature::SpeechFeature(FeatureHost& host, QObject* parent)
    : Feature(host, parent)
    , m_speech(new SpeechFeedback(this))
    , m_setupWindow([this] {
        auto window = std::make_unique<TSpeechSetupForm>(
            *m_speech, [this] { return m_speech->Settings(); },
            [this](const SpeechSettings& value) { Host().SettingsFile().Write(value); });
        connect(window.get(), &TSpeechSetupForm::SettingsConfirmed, this,
                &SpeechFeature::ApplySettings);
        return window;
    }) {
    connect(m_speech, &SpeechFeedback::StatusChanged, this, &SpeechFeature::UpdateCommands);
    connect(m_speech, &SpeechFeedback::Problem, this, &Feature::Problem);
    Vorlesen = NewFeatureCommand(this, host, QStringLiteral("Vorlesen"), QStringLiteral("Vorlesen"),
                                 [this] { VorlesenClick(); });
    SprachSetup1 =
        NewFeatureCommand(this, host, QStringLiteral("SprachSetup1"),
                          QStringLiteral("Sprach-Setup"), [this] { m_setupWindow.Show(); });
    ScanClockChanged();
}

SpeechFeature::~SpeechFeature() = default;

QList<ControlItem> SpeechFeature::ControlItems() {
    if (!m_speech->Settings().ControlItem)
        return {};
    return {{ControlRow::Text(ControlRow::Kind::Speak), int(ControlRow::Kind::Speak), true,
             [this] { VorlesenClick(); }}};
}

QList<MenuEntry> SpeechFeature::MenuEntries() {
    return {{Vorlesen, MenuPlace::BeforeSize}, {SprachSetup1, MenuPlace::System}};
}

// Never on the way to the first picture: the engine is asked for once the window is up, and
// only when something is to be spoken; otherwise the first command that speaks asks for it, and
// until then a check finds out whether it could work at all, a while after the first picture.
void SpeechFeature::WindowShown() {
    if (!m_speech->Settings().AnythingOn()) {
        QTimer::singleShot(CheckSpeechAfterMs, this, [this] {
            if (!m_speech->EngineCreated())
                m_speech->CheckService();
        });
        return;
    }
    QTimer::singleShot(0, this, [this] {
        if (!m_speech->EngineCreated())
            m_speech->Engine();
        if (m_speech->Settings().SpeakHighlight)
            m_speech->CueEngine();
    });
}

void SpeechFeature::UpdateCommands() {
    Vorlesen->setEnabled(m_speech->Usable());
    Vorlesen->setToolTip(m_speech->UnusableText());
}

void SpeechFeature::ItemSelected(const QString& text) {
    m_speech->ItemSelected(text);
}

void SpeechFeature::HighlightReached(const QStringList& texts) {
    m_speech->HighlightReached(texts);
}

// Without a working engine nothing is said: scanning must not pause for a text that nobody
// will hear.
bool SpeechFeature::SpeakAloud(const QString& text) {
    if (!m_speech->Usable())
        return false;
    m_speech->SpeakOutput(text);
    return true;
}

// Without a working engine "Vorlesen" is disabled, and the "Sprechen" item does nothing either.
// A text really said is told to the features that keep it (the history). A service found gone by
// this request is told once, as every problem.
void SpeechFeature::VorlesenClick() {
    if (!m_speech->Usable())
        return;
    const QString text = Host().Text();
    Host().Spoken(text);
    m_speech->SpeakOutput(text);
}

void SpeechFeature::ApplySettings(const SpeechSettings& settings) {
    m_speech->SetSettings(settings);
    emit Changed();
}

// Spoken scanning paces the scan with timers of the scan's clock.
void SpeechFeature::ScanClockChanging() {
    m_scanSpeech.reset();
}

void SpeechFeature::ScanClockChanged() {
    m_scanSpeech = std::make_unique<ScanSpeech>(Host().Scanning(), *m_speech);
}

TSpeechSetupForm& SpeechFeature::SetupWindow() {
    return m_setupWindow.Get();
}

void SpeechFeature::ReadSettings() {
    if (QFileInfo::exists(Host().SettingsFile().Path()))
        m_speech->SetSettings(Host().SettingsFile().Read<SpeechSettings>());
}
