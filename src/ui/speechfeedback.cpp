/*
 * Turns texts from the user interface into calls on one speech engine, which Engine() creates on
 * first need. Output and items pass through the spokentext.h helpers and take their voice from the
 * stored settings; SpeakWith uses neither.
 */
#include "ui/speechfeedback.h"

#include "text/spokentext.h"

SpeechFeedback::SpeechFeedback(QObject* parent)
    : QObject(parent)
    , m_factory(&CreateSpeechEngine) {}

SpeechFeedback::~SpeechFeedback() = default;

SpeechEngine& SpeechFeedback::Engine() {
    if (!m_engine) {
        m_engine = m_factory();
        // Connected before Start, so that a status change raised during the start is passed on
        // too.
        connect(m_engine.get(), &SpeechEngine::StatusChanged, this, &SpeechFeedback::StatusChanged);
        m_engine->Start();
    }
    return *m_engine;
}

bool SpeechFeedback::Usable() const {
    // True while there is no engine yet; asking does not create one.
    return !m_engine || m_engine->CurrentStatus() != SpeechEngine::Status::Unavailable;
}

SpeechParams SpeechFeedback::Params() const {
    return {m_settings.Voice, m_settings.Rate, m_settings.Volume};
}

void SpeechFeedback::SpeakOutput(const QString& output) {
    const QString spoken = SpokenOutput(output);
    if (spoken.isEmpty())
        Engine().Stop(); // nothing to say, but what was being said is no longer wanted
    else
        Engine().Say(spoken, Params());
}

void SpeechFeedback::SpeakWith(const QString& text, const SpeechParams& params) {
    Engine().Say(text, params);
}

void SpeechFeedback::ItemSelected(const QString& itemText) {
    if (m_settings.SpeakSelection)
        Engine().Say(SpokenItem(itemText), Params());
}

void SpeechFeedback::HighlightReached(const QString& itemText) {
    if (m_settings.SpeakHighlight)
        Engine().Say(SpokenItem(itemText), Params());
}
