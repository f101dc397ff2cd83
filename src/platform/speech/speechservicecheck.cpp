/*
 * Posts probe runs to a low-priority thread and turns their results into m_works. Start queues a
 * run, Probed receives the result back on this object's thread, and a failure arms m_retry, whose
 * timeout calls Start again. Changed is emitted only when m_works flips.
 */
#include "platform/speech/speechservicecheck.h"

#include "platform/speech/speechconnection.h"
#include "platform/speech/speechprobe.h"
#include "platform/speech/speechthreadend.h"
#include "platform/speech/speechworker.h"

SpeechServiceCheck::SpeechServiceCheck(QObject* parent)
    : QObject(parent)
    , m_thread(new QThread)
    , m_nextRetryMs(SpeechConnection::FirstRetryMs) {
    m_thread->setObjectName(QStringLiteral("speech check"));
    m_probe = new SpeechProbe;
    m_probe->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_probe, &QObject::deleteLater);
    connect(m_probe, &SpeechProbe::Finished, this, &SpeechServiceCheck::Probed);
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &SpeechServiceCheck::Start);
}

SpeechServiceCheck::~SpeechServiceCheck() {
    disconnect(m_probe, nullptr, this, nullptr);
    // A thread that was never started emits no finished signal, so the deleteLater tied to it
    // would never free the probe.
    if (!m_thread->isRunning() && !m_thread->isFinished()) {
        delete m_probe; // the thread never ran
        delete m_thread;
        return;
    }
    EndSpeechThread(m_thread, {});
}

QString SpeechServiceCheck::ProblemText() const {
    return m_works ? QString() : SpeechWorker::SilentServiceText();
}

void SpeechServiceCheck::Start() {
    if (!m_thread->isRunning())
        m_thread->start(QThread::LowPriority);
    QMetaObject::invokeMethod(
        m_probe, [probe = m_probe] { probe->Run(SpeechConnection::AnswerWaitMs); },
        Qt::QueuedConnection);
}

void SpeechServiceCheck::Probed(bool answered, bool absent) {
    const bool works = answered || (absent && SpeechProbe::SpawnsOnDemand());
    if (!works) {
        // The pause doubles after each failure, f, 2f, 4f and so on, until the limit caps it;
        // success leaves the timer unarmed.
        m_retry.start(m_nextRetryMs);
        m_nextRetryMs = qMin(2 * m_nextRetryMs, SpeechConnection::LongestRetryMs);
    }
    if (works == m_works)
        return;
    m_works = works;
    emit Changed();
}
