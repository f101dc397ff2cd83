#pragma once

#include "platform/speech/speechengine.h"
#include "platform/speech/speechprobe.h"

#include <QObject>
#include <QTimer>
#include <memory>

class QThread;
class SpeechWorker;

// The program's one connection to the desktop's speech service, shared by every desktop engine
// (the public voice and the cue voice). Qt's speech-dispatcher plugin tells every engine of a
// process about every other engine's starts and ends, and its stop cancels the messages of all
// clients: two engines of their own would cut off and end each other at random. On one
// connection the requests reach the service in the order they were made, and every start and
// end belongs to the utterance that caused it.
//
// The engine lives on a thread of its own: creating it waits on the service, which may take
// long or, with a service that accepts connections and never answers or hangs up at once,
// forever. The connection counts as unavailable once the service has not answered for
// AnswerWaitMs. It is tried again after a growing pause, so that speech comes back when the
// service does: at once when it could not be reached; when an attempt hangs, first a probe
// asks whether the service answers now, and only then is the hanging attempt left behind for a
// new one. Between tries nothing runs but one timer.
class SpeechConnection : public QObject {
    Q_OBJECT
public:
    static constexpr int AnswerWaitMs = 3000;
    static constexpr int FirstRetryMs = 2000;
    static constexpr int LongestRetryMs = 60000;

    // The connection the desktop engines share, made on the first call while none exists.
    [[nodiscard]] static std::shared_ptr<SpeechConnection> Shared();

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
    QTimer m_answerWait;
    QTimer m_retry;
    SpeechProbe m_probe;
    bool m_hung = false; // the attempt under way did not answer in time
    int m_nextRetryMs = FirstRetryMs;
    quint64 m_next = 0;
};
