#pragma once

#include "platform/speech/speechengine.h"
#include "platform/speech/speechprobe.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class QThread;
class SpeechWorker;

// One desktop engine's connection to the speech service, of its own: the service tells each
// connection of its own messages only, and cancelling on one leaves every other message alone,
// other programs' as well as the program's other voice.
//
// The worker lives on a thread of its own: every call into the speech library waits on the
// service, which may take long or, with a service that stops answering, for ever. The connection
// counts as unavailable once the service has not answered for AnswerWaitMs. It is tried again
// after a growing pause, so that speech comes back when the service does: when an attempt
// hangs, first a probe asks whether the service answers now, and only then is the hanging
// attempt left behind for a new one. Between tries nothing runs but one timer.
class SpeechConnection : public QObject {
    Q_OBJECT
public:
    static constexpr int AnswerWaitMs = 3000;
    static constexpr int FirstRetryMs = 2000;
    static constexpr int LongestRetryMs = 60000;

    SpeechConnection();
    ~SpeechConnection() override;

    // Starting or Ready or Unavailable; never NotStarted.
    [[nodiscard]] SpeechEngine::Status CurrentStatus() const { return m_status; }
    [[nodiscard]] QString MissingText() const { return m_missing; }
    [[nodiscard]] QList<SpeechVoice> Voices() const { return m_voices; }

    // Returns the new utterance's number; 0 when the connection is unavailable.
    quint64 Say(const QString& text, const SpeechParams& params);
    // Cuts off the utterance if it is still being said.
    void Stop(quint64 utterance);

signals:
    void StatusChanged();
    void UtteranceStarted(quint64 utterance);
    void UtteranceEnded(quint64 utterance);
    void UtteranceDropped(quint64 utterance);

private:
    void NewWorker();
    void LeaveWorkerBehind();
    void Attempt();
    void ProbeFinished(bool answered);
    void ScheduleRetry();
    void Ready(const QList<SpeechVoice>& voices);
    void Missing(const QString& text, bool retry);
    void NoAnswer();
    void SetStatus(SpeechEngine::Status status, const QString& missing);

    SpeechEngine::Status m_status = SpeechEngine::Status::Starting;
    QString m_missing;
    QList<SpeechVoice> m_voices;
    QThread* m_thread = nullptr;
    SpeechWorker* m_worker = nullptr;
    std::function<void()> m_wakeWorker;
    QTimer m_answerWait;
    QTimer m_retry;
    SpeechProbe m_probe;
    bool m_hung = false; // the attempt under way did not answer in time
    int m_nextRetryMs = FirstRetryMs;
    quint64 m_next = 0;
};
