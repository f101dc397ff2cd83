#include "features/scanspeech.h"

#include "features/scanmode.h"
#include "features/speechfeedback.h"

#include <utility>

ScanSpeech::ScanSpeech(ScanMode& scan, SpeechFeedback& speech, QObject* parent)
    : QObject(parent)
    , m_scan(scan)
    , m_speech(speech)
    , m_gap(scan.Clock().NewTimer())
    , m_cueCap(scan.Clock().NewTimer())
    , m_selectionCap(scan.Clock().NewTimer())
    , m_outputCap(scan.Clock().NewTimer()) {
    m_gap->SetHandler([this] { Release(); });
    m_cueCap->SetHandler([this] { Release(); });
    m_selectionCap->SetHandler([this] { SelectionEnded(); });
    m_outputCap->SetHandler([this] { OutputEnded(); });
    m_scan.SetHighlightHook([this](const QStringList& texts) { Highlighted(texts); });
    connect(&m_speech, &SpeechFeedback::CueEnded, this, &ScanSpeech::CueEnded);
    connect(&m_speech, &SpeechFeedback::SelectionStarted, this, &ScanSpeech::SelectionStarted);
    connect(&m_speech, &SpeechFeedback::SelectionEnded, this, &ScanSpeech::SelectionEnded);
    connect(&m_speech, &SpeechFeedback::OutputStarted, this, &ScanSpeech::OutputStarted);
    connect(&m_speech, &SpeechFeedback::OutputEnded, this, &ScanSpeech::OutputEnded);
    // An engine that turns out to be missing must not keep a step waiting for it.
    connect(&m_speech, &SpeechFeedback::StatusChanged, this, [this] {
        if (m_cueHold && !CueEngineReady())
            Release();
    });
}

ScanSpeech::~ScanSpeech() {
    m_scan.SetHighlightHook({});
    if (m_engineHeld)
        m_scan.Engine().HoldStep(false);
}

bool ScanSpeech::CueEngineReady() const {
    return m_speech.CueStatus() == SpeechEngine::Status::Ready;
}

// Each highlight cuts off the cue before it; the step waits only for a cue that an engine
// which is ready is actually saying. While a selection is said, no cue may talk over it: the
// highlight is said once the selection has been.
void ScanSpeech::Highlighted(const QStringList& itemTexts) {
    if (m_scan.Engine().IsSuspended())
        return;
    if (m_selectionHold) {
        m_deferred = true;
        return;
    }
    const quint64 cue = m_speech.HighlightReached(itemTexts);
    if (cue == 0 || !m_speech.Settings().WaitForCue || !CueEngineReady()) {
        Release();
        return;
    }
    m_cue = cue;
    m_gap->Stop();
    const ScanSettings& settings = m_scan.Settings();
    const qint64 step = m_scan.Engine().CurrentLevel() == ScanEngine::Level::Items
                            ? settings.ItemStepTimeMs
                            : settings.StepTimeMs;
    m_cueCap->Start(step + CueCapMs);
    m_cueHold = true;
    ApplyHold();
}

void ScanSpeech::CueEnded(quint64 utterance) {
    if (!m_cueHold || utterance == 0 || utterance != m_cue)
        return;
    m_cue = 0;
    const int gap = m_speech.Settings().CueGapMs;
    if (gap > 0)
        m_gap->Start(gap);
    else
        Release();
}

// The step that waited is taken at once; its highlight may start the next cue from in here.
void ScanSpeech::Release() {
    m_gap->Stop();
    m_cueCap->Stop();
    m_cue = 0;
    m_cueHold = false;
    ApplyHold();
}

// Told before the board's selection returns to the scan engine: the step after the selection
// (the delay, or the top row shown at once) waits. Only cues could talk over a selection, so
// without them scanning goes on as ever. The cue being said gives way.
void ScanSpeech::SelectionStarted(int characters) {
    if (!m_speech.Settings().SpeakHighlight || !m_scan.IsRunning() || m_scan.Engine().IsSuspended())
        return;
    m_gap->Stop();
    m_cueCap->Stop();
    m_cue = 0;
    m_cueHold = false;
    if (!m_selectionHold)
        m_deferred = false;
    m_selectionHold = true;
    m_selectionCap->Start(OutputCapMs + OutputCapPerCharacterMs * characters);
    ApplyHold();
}

// A highlight shown meanwhile is shown and said again with a full step; otherwise the step
// that waited (the end of the delay after the selection) is taken now.
void ScanSpeech::SelectionEnded() {
    m_selectionCap->Stop();
    if (!m_selectionHold)
        return;
    m_selectionHold = false;
    if (std::exchange(m_deferred, false))
        m_scan.Engine().RestartStep();
    ApplyHold();
}

// One hold on the scan engine for both reasons to wait. What is told is noted first: the step
// taken on letting go may hold again from in here.
void ScanSpeech::ApplyHold() {
    const bool hold = m_cueHold || m_selectionHold;
    if (hold == m_engineHeld)
        return;
    m_engineHeld = hold;
    m_scan.Engine().HoldStep(hold);
}

void ScanSpeech::OutputStarted(int characters) {
    if (!m_speech.Settings().PauseScanWhileSpeaking || !m_scan.IsRunning() || m_suspended)
        return;
    Release();
    m_suspended = true;
    m_scan.Engine().Suspend();
    m_outputCap->Start(OutputCapMs + OutputCapPerCharacterMs * characters);
}

void ScanSpeech::OutputEnded() {
    m_outputCap->Stop();
    if (!m_suspended)
        return;
    m_suspended = false;
    m_scan.Engine().Resume();
}
