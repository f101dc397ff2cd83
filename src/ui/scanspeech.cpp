#include "ui/scanspeech.h"

#include "ui/scanmode.h"
#include "ui/speechfeedback.h"

ScanSpeech::ScanSpeech(ScanMode& scan, SpeechFeedback& speech, QObject* parent)
    : QObject(parent)
    , m_scan(scan)
    , m_speech(speech)
    , m_gap(scan.Clock().NewTimer())
    , m_cueCap(scan.Clock().NewTimer())
    , m_outputCap(scan.Clock().NewTimer()) {
    m_gap->SetHandler([this] { Release(); });
    m_cueCap->SetHandler([this] { Release(); });
    m_outputCap->SetHandler([this] { OutputEnded(); });
    m_scan.SetHighlightHook([this](const QStringList& texts) { Highlighted(texts); });
    connect(&m_speech, &SpeechFeedback::CueEnded, this, &ScanSpeech::CueEnded);
    connect(&m_speech, &SpeechFeedback::OutputStarted, this, &ScanSpeech::OutputStarted);
    connect(&m_speech, &SpeechFeedback::OutputEnded, this, &ScanSpeech::OutputEnded);
    // An engine that turns out to be missing must not keep a step waiting for it.
    connect(&m_speech, &SpeechFeedback::StatusChanged, this, [this] {
        if (m_holding && !CueEngineReady())
            Release();
    });
}

ScanSpeech::~ScanSpeech() {
    m_scan.SetHighlightHook({});
    if (m_holding)
        m_scan.Engine().HoldStep(false);
}

bool ScanSpeech::CueEngineReady() const {
    return m_speech.CueStatus() == SpeechEngine::Status::Ready;
}

// Each highlight cuts off the cue before it; the step waits only for a cue that an engine
// which is ready is actually saying.
void ScanSpeech::Highlighted(const QStringList& itemTexts) {
    if (m_scan.Engine().IsSuspended())
        return;
    const quint64 cue = m_speech.ScanReached(itemTexts);
    if (cue == 0 || !m_speech.Settings().WaitForCue || !CueEngineReady()) {
        Release();
        return;
    }
    m_cue = cue;
    m_gap->Stop();
    const ScanTiming& timing = m_scan.Engine().Timing();
    const qint64 step = m_scan.Engine().CurrentLevel() == ScanEngine::Level::Items
                            ? timing.ItemStepMs
                            : timing.RowStepMs;
    m_cueCap->Start(step + CueCapMs);
    if (!m_holding) {
        m_holding = true;
        m_scan.Engine().HoldStep(true);
    }
}

void ScanSpeech::CueEnded(quint64 utterance) {
    if (!m_holding || utterance == 0 || utterance != m_cue)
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
    if (!m_holding)
        return;
    m_holding = false;
    m_scan.Engine().HoldStep(false);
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
