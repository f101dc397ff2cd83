#include "platform/speech/speechworker_qt.h"

#include <QTextToSpeech>
#include <QVoice>

namespace {
bool IsGerman(const QLocale& locale) {
    return locale.language() == QLocale::German;
}
} // namespace

QtSpeechWorker::QtSpeechWorker(QStringList preferredEngines)
    : m_preferred(std::move(preferredEngines)) {}

QtSpeechWorker::~QtSpeechWorker() {
    delete m_tts;
}

SpeechWorker* CreateSpeechWorker() {
    return new QtSpeechWorker({QStringLiteral("sapi"), QStringLiteral("winrt")});
}

void QtSpeechWorker::Create() {
    if (m_tts)
        return;
    const QStringList engines = QTextToSpeech::availableEngines();
    QString engine;
    for (const QString& name : m_preferred) {
        if (engines.contains(name)) {
            engine = name;
            break;
        }
    }
    if (engine.isEmpty()) {
        emit Missing(QStringLiteral("Keine Sprachausgabe gefunden. ") + InstallHint(), false);
        return;
    }
    m_tts = new QTextToSpeech(engine, this);
    // An engine that found no voice for the desktop's own language reports an error too; only
    // one that could not reach its service, or heard nothing from it (a service that hung up),
    // is of no use. It stays so: the next try needs a new one.
    if (m_tts->state() == QTextToSpeech::Error &&
        (m_tts->errorReason() == QTextToSpeech::ErrorReason::Initialization ||
         m_tts->availableLocales().isEmpty())) {
        delete m_tts;
        m_tts = nullptr;
        emit Missing(SilentServiceText(), true);
        return;
    }
    QLocale german;
    bool found = false;
    for (const QLocale& locale : m_tts->availableLocales()) {
        if (IsGerman(locale) && (!found || locale.territory() == QLocale::Germany)) {
            german = locale;
            found = true;
        }
    }
    if (!found) {
        emit Missing(QStringLiteral("Keine deutsche Stimme gefunden. ") + InstallHint(), false);
        return;
    }
    m_tts->setLocale(german);
    QList<SpeechVoice> voices;
    for (const QVoice& voice : m_tts->availableVoices())
        voices.append({voice.name(), german.bcp47Name()});
    connect(m_tts, &QTextToSpeech::stateChanged, this,
            [this](QTextToSpeech::State state) { StateChanged(int(state)); });
    emit Ready(voices);
}

void QtSpeechWorker::Apply(const SpeechParams& params) {
    if (m_appliedOnce && params == m_applied)
        return;
    if (!params.Voice.isEmpty() && (!m_appliedOnce || params.Voice != m_applied.Voice)) {
        for (const QVoice& voice : m_tts->availableVoices()) {
            if (voice.name() == params.Voice) {
                m_tts->setVoice(voice);
                break;
            }
        }
    }
    m_tts->setRate(qBound(-10, params.Rate, 10) / 10.0);
    m_tts->setVolume(qBound(0, params.Volume, 100) / 100.0);
    m_applied = params;
    m_appliedOnce = true;
}

void QtSpeechWorker::Say(quint64 utterance, const QString& text, const SpeechParams& params) {
    if (!m_tts)
        return;
    if (m_current != 0) {
        m_tts->stop();
        EndCurrent();
    }
    Apply(params);
    m_current = utterance;
    m_started = false;
    m_tts->say(text);
}

void QtSpeechWorker::Stop(quint64 utterance) {
    if (!m_tts || m_current == 0 || m_current != utterance)
        return;
    m_tts->stop();
    EndCurrent();
}

void QtSpeechWorker::EndCurrent() {
    const quint64 ended = m_current;
    const bool started = m_started;
    m_current = 0;
    m_started = false;
    if (ended != 0 && started)
        emit Ended(ended);
}

// The engine knows no utterances, only whether it speaks. A cut-off utterance was ended here
// already, so a late "ready" from its cancellation must not end the next one before that one
// has even begun: only a "ready" after a "speaking" of the current utterance ends it.
void QtSpeechWorker::StateChanged(int state) {
    if (m_current == 0)
        return;
    if (state == QTextToSpeech::Speaking && !m_started) {
        m_started = true;
        emit Started(m_current);
    } else if ((state == QTextToSpeech::Ready || state == QTextToSpeech::Error) && m_started) {
        EndCurrent();
    }
}
