#pragma once

#include "platform/speech/speechworker.h"

#include <QStringList>

class QTextToSpeech;

// The worker behind Qt's text-to-speech, where the desktop has no speech-dispatcher (Windows):
// it creates Qt's engine and turns the engine's state changes into the start and end of
// numbered utterances.
class QtSpeechWorker : public SpeechWorker {
    Q_OBJECT
public:
    explicit QtSpeechWorker(QStringList preferredEngines);
    ~QtSpeechWorker() override;

    void Create() override;
    void Say(quint64 utterance, const QString& text, const SpeechParams& params) override;
    void Stop(quint64 utterance) override;

private:
    void StateChanged(int state);
    void Apply(const SpeechParams& params);
    void EndCurrent();

    QStringList m_preferred;
    QTextToSpeech* m_tts = nullptr;
    quint64 m_current = 0;
    bool m_started = false;
    SpeechParams m_applied;
    bool m_appliedOnce = false;
};
