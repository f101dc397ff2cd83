#pragma once

#include "platform/speech/speechengine.h"

#include <QObject>
#include <QStringList>

class QTextToSpeech;

// The half of the desktop engine that runs on the speech thread: it creates Qt's engine,
// finds the German voices, and turns the engine's state changes into the start and end of
// numbered utterances. Creating is tried again on request when the service could not be
// reached.
class SpeechWorker : public QObject {
    Q_OBJECT
public:
    explicit SpeechWorker(QStringList preferredEngines);
    ~SpeechWorker() override;

    // For the user: the service was not reached or does not answer, and speech comes back
    // once it does.
    [[nodiscard]] static QString SilentServiceText();

    void Create();
    void Say(quint64 utterance, const QString& text, const SpeechParams& params);
    // Cuts off the utterance if it is the one being said.
    void Stop(quint64 utterance);

signals:
    void Ready(const QList<SpeechVoice>& voices);
    // Retrying makes sense when the service was not reached; not when something is not installed.
    void Missing(const QString& text, bool retry);
    void Started(quint64 utterance);
    void Ended(quint64 utterance);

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
