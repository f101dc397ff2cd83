#pragma once

#include "platform/speechengine.h"

#include <QObject>
#include <QStringList>

class QTextToSpeech;

// The half of the desktop engine that runs on the speech thread: it creates Qt's engine,
// finds the German voices, and turns the engine's state changes into the start and end of
// numbered utterances.
class SpeechWorker : public QObject {
    Q_OBJECT
public:
    explicit SpeechWorker(QStringList preferredEngines);
    ~SpeechWorker() override;

    void Create();
    void Say(quint64 utterance, const QString& text, const SpeechParams& params);
    void Stop();

signals:
    void Ready(const QList<SpeechVoice>& voices);
    void Missing(const QString& text);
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
