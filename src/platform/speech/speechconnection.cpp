#include "platform/speech/speechconnection.h"

#include "platform/speech/speechthreadend.h"
#include "platform/speech/speechworker.h"

#include <QThread>

SpeechConnection::SpeechConnection() {
    qRegisterMetaType<SpeechParams>();
    qRegisterMetaType<QList<SpeechVoice>>();
    SpeechProbe::IgnoreBrokenPipes();
    m_answerWait.setSingleShot(true);
    connect(&m_answerWait, &QTimer::timeout, this, &SpeechConnection::NoAnswer);
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &SpeechConnection::Attempt);
    connect(&m_probe, &SpeechProbe::Finished, this, &SpeechConnection::ProbeFinished);
    NewWorker();
    Attempt();
}

// A call that waits on a service that does not answer is woken and gives up; one that cannot
// be woken is left behind.
SpeechConnection::~SpeechConnection() {
    EndSpeechThread(m_thread, m_wakeWorker);
}

void SpeechConnection::NewWorker() {
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("speech"));
    m_worker = CreateSpeechWorker();
    m_wakeWorker = m_worker->Waker();
    m_worker->moveToThread(m_thread);
    // Also when the thread quits before its event loop ran: the worker goes with it.
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &SpeechWorker::Ready, this, &SpeechConnection::Ready);
    connect(m_worker, &SpeechWorker::Missing, this, &SpeechConnection::Missing);
    connect(m_worker, &SpeechWorker::Started, this, &SpeechConnection::UtteranceStarted);
    connect(m_worker, &SpeechWorker::Ended, this, &SpeechConnection::UtteranceEnded);
    connect(m_worker, &SpeechWorker::Dropped, this, &SpeechConnection::UtteranceDropped);
    m_thread->start();
}

// The worker is stuck inside the engine: it goes, with its thread, once the engine lets go,
// and whatever it reports then is no longer heard.
void SpeechConnection::LeaveWorkerBehind() {
    disconnect(m_worker, nullptr, this, nullptr);
    if (m_wakeWorker)
        m_wakeWorker();
    m_thread->quit();
    LeaveSpeechThreadBehind(m_thread);
    m_thread = nullptr;
    m_worker = nullptr;
}

// One attempt at a time. An attempt that hangs is asked about by the probe: a new one would only
// hang beside it.
void SpeechConnection::Attempt() {
    if (m_hung) {
        m_probe.Run(AnswerWaitMs);
        return;
    }
    m_answerWait.start(AnswerWaitMs);
    QMetaObject::invokeMethod(m_worker, &SpeechWorker::Create, Qt::QueuedConnection);
}

void SpeechConnection::ProbeFinished(bool answered) {
    if (!m_hung)
        return; // the attempt came back by itself meanwhile
    if (!answered) {
        ScheduleRetry();
        return;
    }
    LeaveWorkerBehind();
    NewWorker();
    m_hung = false;
    Attempt();
}

void SpeechConnection::ScheduleRetry() {
    m_retry.start(m_nextRetryMs);
    m_nextRetryMs = qMin(2 * m_nextRetryMs, LongestRetryMs);
}

quint64 SpeechConnection::Say(const QString& text, const SpeechParams& params) {
    if (m_status == SpeechEngine::Status::Unavailable)
        return 0;
    const quint64 utterance = ++m_next;
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker, utterance, text, params] { worker->Say(utterance, text, params); },
        Qt::QueuedConnection);
    return utterance;
}

void SpeechConnection::Stop(quint64 utterance) {
    if (utterance != 0)
        QMetaObject::invokeMethod(
            m_worker, [worker = m_worker, utterance] { worker->Stop(utterance); },
            Qt::QueuedConnection);
}

void SpeechConnection::Ready(const QList<SpeechVoice>& voices) {
    m_answerWait.stop();
    m_retry.stop();
    m_hung = false;
    m_nextRetryMs = FirstRetryMs;
    m_voices = voices;
    SetStatus(SpeechEngine::Status::Ready, {});
}

void SpeechConnection::Missing(const QString& text, bool retry) {
    m_answerWait.stop();
    m_hung = false;
    if (retry)
        ScheduleRetry();
    SetStatus(SpeechEngine::Status::Unavailable, text);
}

void SpeechConnection::NoAnswer() {
    m_hung = true;
    ScheduleRetry();
    SetStatus(SpeechEngine::Status::Unavailable, SpeechWorker::SilentServiceText());
}

void SpeechConnection::SetStatus(SpeechEngine::Status status, const QString& missing) {
    if (status == m_status && missing == m_missing)
        return;
    m_status = status;
    m_missing = missing;
    emit StatusChanged();
}
