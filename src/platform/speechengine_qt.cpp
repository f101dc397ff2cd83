#include "platform/speechengine_qt.h"

#include "platform/speechworker.h"

#include <QCoreApplication>
#include <QThread>
#include <csignal>
#include <utility>

namespace {
// How long closing an engine waits for a speech service to let go.
constexpr unsigned long ShutdownWaitMs = 500;
// How long the ending application waits once more for each thread left behind.
constexpr unsigned long ExitWaitMs = 1000;

// Speech threads that an engine could not join because a service held them. The engine object
// on such a thread is torn down when the service lets go; that must not happen while the
// process is already taking the speech plug-in apart, so the threads are joined once more, for
// a bounded time, before the application object goes.
QList<QThread*>& LeftBehind() {
    static QList<QThread*> threads;
    return threads;
}

void JoinLeftBehind() {
    QList<QThread*> stillHeld;
    for (QThread* thread : std::exchange(LeftBehind(), {})) {
        if (thread->wait(ExitWaitMs))
            delete thread;
        else
            stillHeld << thread; // a service that never answers: ending the process ends it
    }
    LeftBehind() = stillHeld;
}

void LeaveBehind(QThread* thread) {
    thread->setParent(nullptr);
    if (LeftBehind().isEmpty())
        qAddPostRoutine(JoinLeftBehind);
    LeftBehind() << thread;
}
} // namespace

QtSpeechEngine::QtSpeechEngine(QObject* parent)
    : SpeechEngine(parent) {
    qRegisterMetaType<SpeechParams>();
    qRegisterMetaType<QList<SpeechVoice>>();
}

QtSpeechEngine::~QtSpeechEngine() {
    if (!m_thread)
        return;
    QMetaObject::invokeMethod(m_worker, &QObject::deleteLater, Qt::QueuedConnection);
    m_thread->quit();
    if (!m_thread->wait(ShutdownWaitMs)) {
        // A service that does not answer holds the thread inside the engine: it is joined
        // later, or ended with the process.
        LeaveBehind(m_thread);
        m_thread = nullptr;
        m_worker = nullptr;
        return;
    }
    delete m_thread;
}

void QtSpeechEngine::Start() {
    if (m_status != Status::NotStarted)
        return;
#ifdef Q_OS_UNIX
    // A speech service that hangs up must not end the program by its broken pipe.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    m_status = Status::Starting;
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("speech"));
#ifdef Q_OS_WIN
    const QStringList preferred = {QStringLiteral("sapi"), QStringLiteral("winrt")};
#else
    const QStringList preferred = {QStringLiteral("speechd"), QStringLiteral("flite")};
#endif
    m_worker = new SpeechWorker(preferred);
    m_worker->moveToThread(m_thread);
    connect(m_worker, &SpeechWorker::Ready, this, &QtSpeechEngine::Ready);
    connect(m_worker, &SpeechWorker::Missing, this, &QtSpeechEngine::Missing);
    connect(m_worker, &SpeechWorker::Started, this, &SpeechEngine::UtteranceStarted);
    connect(m_worker, &SpeechWorker::Ended, this, &SpeechEngine::UtteranceEnded);
    m_thread->start();
    QMetaObject::invokeMethod(m_worker, &SpeechWorker::Create, Qt::QueuedConnection);
    emit StatusChanged(m_status);
}

quint64 QtSpeechEngine::Say(const QString& text, const SpeechParams& params) {
    Start();
    if (m_status == Status::Unavailable || text.trimmed().isEmpty())
        return 0;
    const quint64 utterance = ++m_next;
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker, utterance, text, params] { worker->Say(utterance, text, params); },
        Qt::QueuedConnection);
    return utterance;
}

void QtSpeechEngine::Stop() {
    if (m_worker)
        QMetaObject::invokeMethod(m_worker, &SpeechWorker::Stop, Qt::QueuedConnection);
}

void QtSpeechEngine::Ready(const QList<SpeechVoice>& voices) {
    m_voices = voices;
    m_status = Status::Ready;
    emit StatusChanged(m_status);
}

void QtSpeechEngine::Missing(const QString& text) {
    m_missing = text;
    m_status = Status::Unavailable;
    emit StatusChanged(m_status);
}

std::unique_ptr<SpeechEngine> CreateSpeechEngine() {
    return std::make_unique<QtSpeechEngine>();
}
