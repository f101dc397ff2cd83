#include "features/speechfeedback.h"

#include "platform/speech/speechservicecheck.h"
#include "text/spokentext.h"

#include <utility>

namespace {
const QString CueSeparator = QStringLiteral(", ");
} // namespace

SpeechFeedback::SpeechFeedback(QObject* parent)
    : QObject(parent)
    , m_factory(&CreateSpeechEngine) {
    m_leadIn.setSingleShot(true);
    m_leadIn.setTimerType(Qt::PreciseTimer); // never shorter than asked for
    connect(&m_leadIn, &QTimer::timeout, this, [this] { SayNow(m_waiting); });
}

SpeechFeedback::~SpeechFeedback() = default;

void SpeechFeedback::SetSettings(const SpeechSettings& settings) {
    m_settings = settings;
    // A cue engine no longer wanted is let go; the public one takes over the highlight.
    if (!m_settings.OwnCueVoice)
        m_cueEngine.reset();
}

std::unique_ptr<SpeechEngine> SpeechFeedback::NewEngine() {
    std::unique_ptr<SpeechEngine> engine = m_factory();
    connect(engine.get(), &SpeechEngine::StatusChanged, this, &SpeechFeedback::StatusChanged);
    return engine;
}

SpeechEngine& SpeechFeedback::Engine() {
    if (!m_engine) {
        m_check.reset();
        m_engine = NewEngine();
        connect(m_engine.get(), &SpeechEngine::UtteranceEnded, this, &SpeechFeedback::PublicEnded);
        connect(m_engine.get(), &SpeechEngine::UtteranceDropped, this,
                &SpeechFeedback::PublicDropped);
        connect(m_engine.get(), &SpeechEngine::StatusChanged, this,
                &SpeechFeedback::PublicStatusChanged);
        m_engine->Start();
    }
    return *m_engine;
}

void SpeechFeedback::CheckService() {
    if (m_engine || m_check || !m_checkService)
        return;
    m_check = std::make_unique<SpeechServiceCheck>();
    connect(m_check.get(), &SpeechServiceCheck::Changed, this, &SpeechFeedback::StatusChanged);
    m_check->Start();
}

SpeechEngine& SpeechFeedback::CueEngine() {
    if (!m_settings.OwnCueVoice)
        return Engine();
    if (!m_cueEngine) {
        Engine(); // the public engine first: it lists the voices for both
        m_cueEngine = NewEngine();
        connect(m_cueEngine.get(), &SpeechEngine::UtteranceEnded, this, &SpeechFeedback::CueEnded);
        StartCueEngineInTurn();
    }
    return *m_cueEngine;
}

// The cue engine is started once the public one is done starting: the service is asked, and
// started where nothing listens yet, by one engine at a time.
void SpeechFeedback::StartCueEngineInTurn() {
    if (!m_cueEngine || m_cueEngine->CurrentStatus() != SpeechEngine::Status::NotStarted)
        return;
    if (Engine().CurrentStatus() == SpeechEngine::Status::Starting) {
        connect(
            m_engine.get(), &SpeechEngine::StatusChanged, m_cueEngine.get(),
            [this] { StartCueEngineInTurn(); }, Qt::SingleShotConnection);
        return;
    }
    m_cueEngine->Start();
}

SpeechEngine::Status SpeechFeedback::CueStatus() const {
    const SpeechEngine* engine = m_settings.OwnCueVoice ? m_cueEngine.get() : m_engine.get();
    return engine ? engine->CurrentStatus() : SpeechEngine::Status::NotStarted;
}

bool SpeechFeedback::Usable() const {
    if (!m_engine)
        return !m_check || m_check->Works();
    return m_engine->CurrentStatus() != SpeechEngine::Status::Unavailable;
}

QString SpeechFeedback::UnusableText() const {
    if (!m_engine)
        return m_check ? m_check->ProblemText() : QString();
    return m_engine->MissingText();
}

SpeechParams SpeechFeedback::Params() const {
    return {m_settings.Voice, m_settings.Rate, m_settings.Volume};
}

SpeechParams SpeechFeedback::CueParams() const {
    if (!m_settings.OwnCueVoice)
        return Params();
    return {m_settings.CueVoice, m_settings.CueRate, m_settings.CueVolume};
}

void SpeechFeedback::SpeakOutput(const QString& output) {
    const QString spoken = SpokenOutput(output);
    if (spoken.isEmpty()) {
        // Nothing to say, but what was being said, or waited to be said, is no longer wanted.
        m_leadIn.stop();
        m_outputUtterance = 0;
        m_selectionUtterance = 0;
        Engine().Stop();
        UpdateSpeaking();
        return;
    }
    Ask({spoken, Params(), Kind::Output}, m_settings.LeadInMs);
}

void SpeechFeedback::SpeakWith(const QString& text, const SpeechParams& params, int leadInMs) {
    Ask({text, params, Kind::Other}, leadInMs);
}

void SpeechFeedback::ItemSelected(const QString& itemText) {
    if (!m_settings.SpeakSelection)
        return;
    const QString spoken = SpokenItem(itemText);
    Ask({spoken, Params(), Kind::Selection}, m_settings.LeadInMs);
    if (m_selectionSpeaking)
        emit SelectionStarted(int(spoken.size()));
}

quint64 SpeechFeedback::HighlightReached(const QStringList& itemTexts) {
    if (!m_settings.SpeakHighlight)
        return 0;
    QStringList spoken;
    for (const QString& text : itemTexts) {
        const QString item = SpokenItem(text);
        if (!item.trimmed().isEmpty())
            spoken << item;
    }
    return SayCue(spoken.join(CueSeparator));
}

quint64 SpeechFeedback::SayCue(const QString& text) {
    SpeechEngine& engine = CueEngine();
    // Saying would start an engine that waits for its turn; a cue that early is let go.
    if (engine.CurrentStatus() == SpeechEngine::Status::NotStarted)
        return 0;
    const quint64 utterance = engine.Say(text, CueParams());
    if (&engine == m_engine.get() && utterance != 0) {
        // On the one engine the cue cuts off the composed text.
        m_outputUtterance = 0;
        m_selectionUtterance = 0;
        UpdateSpeaking();
    }
    return utterance;
}

// Without a pause the text is said at once. With one, the engine is started now, so that the
// pause is not spent on that, and a new request while it runs takes the place of the waiting one.
void SpeechFeedback::Ask(Request request, int leadInMs) {
    if (leadInMs <= 0) {
        m_leadIn.stop();
        SayNow(request);
        return;
    }
    Engine();
    m_waiting = std::move(request);
    if (m_waiting.What == Kind::Output)
        m_outputCharacters = int(m_waiting.Text.size());
    m_leadIn.start(leadInMs);
    UpdateSpeaking();
}

void SpeechFeedback::SayNow(const Request& request) {
    if (request.What == Kind::Output)
        m_outputCharacters = int(request.Text.size());
    const quint64 utterance = Engine().Say(request.Text, request.Params);
    // Whatever is said now cuts off what was said before.
    m_outputUtterance = request.What == Kind::Output ? utterance : 0;
    if (request.What == Kind::Output)
        m_lastOutputUtterance = utterance;
    m_selectionUtterance = request.What == Kind::Selection ? utterance : 0;
    m_waiting = {};
    UpdateSpeaking();
}

void SpeechFeedback::PublicEnded(quint64 utterance) {
    if (!m_settings.OwnCueVoice)
        emit CueEnded(utterance);
    if (utterance != 0 && utterance == m_selectionUtterance) {
        m_selectionUtterance = 0;
        UpdateSelection();
    }
    if (utterance != 0 && utterance == m_outputUtterance) {
        m_outputUtterance = 0;
        UpdateOutput();
    }
}

// The composed text could not be said: why is told once the engine knows, which may be before.
void SpeechFeedback::PublicDropped(quint64 utterance) {
    if (utterance == 0 || utterance != m_lastOutputUtterance)
        return;
    m_lastOutputUtterance = 0;
    if (m_engine->CurrentStatus() == SpeechEngine::Status::Unavailable)
        emit Problem(m_engine->MissingText());
    else
        m_outputDropped = true;
}

// An engine that turns out to be missing ends nothing: what it was to say is not waited for.
void SpeechFeedback::PublicStatusChanged() {
    if (m_engine->CurrentStatus() != SpeechEngine::Status::Unavailable)
        return;
    if (std::exchange(m_outputDropped, false))
        emit Problem(m_engine->MissingText());
    m_selectionUtterance = 0;
    m_outputUtterance = 0;
    UpdateSpeaking();
}

// Said, or waiting for its lead-in to be said.
bool SpeechFeedback::Saying(quint64 utterance, Kind kind) const {
    return utterance != 0 || (m_leadIn.isActive() && m_waiting.What == kind);
}

void SpeechFeedback::UpdateSpeaking() {
    UpdateSelection();
    UpdateOutput();
}

void SpeechFeedback::UpdateOutput() {
    const bool speaking = Saying(m_outputUtterance, Kind::Output);
    if (speaking == m_outputSpeaking)
        return;
    m_outputSpeaking = speaking;
    if (speaking)
        emit OutputStarted(m_outputCharacters);
    else
        emit OutputEnded();
}

void SpeechFeedback::UpdateSelection() {
    const bool speaking = Saying(m_selectionUtterance, Kind::Selection);
    if (speaking == m_selectionSpeaking)
        return;
    m_selectionSpeaking = speaking;
    if (!speaking)
        emit SelectionEnded();
}
