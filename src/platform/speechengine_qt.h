#pragma once

#include "platform/speechengine.h"

class QThread;
class SpeechWorker;

// The desktop's engine behind Qt's text-to-speech. The engine object lives on a thread of its
// own: creating it waits on the speech service, which may take long or, with a service that
// accepts connections and never answers, forever. The user-interface thread only posts
// requests and receives reports.
class QtSpeechEngine : public SpeechEngine {
    Q_OBJECT
public:
    explicit QtSpeechEngine(QObject* parent = nullptr);
    ~QtSpeechEngine() override;

    [[nodiscard]] Status CurrentStatus() const override { return m_status; }
    [[nodiscard]] QString MissingText() const override { return m_missing; }
    [[nodiscard]] QList<SpeechVoice> Voices() const override { return m_voices; }
    void Start() override;
    quint64 Say(const QString& text, const SpeechParams& params) override;
    void Stop() override;

private:
    void Ready(const QList<SpeechVoice>& voices);
    void Missing(const QString& text);

    Status m_status = Status::NotStarted;
    QString m_missing;
    QList<SpeechVoice> m_voices;
    QThread* m_thread = nullptr;
    SpeechWorker* m_worker = nullptr;
    quint64 m_next = 0;
};
