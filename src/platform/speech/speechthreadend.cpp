#include "platform/speech/speechthreadend.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QThread>
#include <utility>

namespace {
// Threads left behind and not yet finished; only the user-interface thread touches the list.
QList<QThread*>& LeftBehind() {
    static QList<QThread*> threads;
    return threads;
}

// Those a service still holds when the application ends stay in the list: ending the process
// ends them.
void JoinLeftBehind() {
    QList<QThread*> stillHeld;
    const QDeadlineTimer deadline(SpeechThreadEnd::ExitWait);
    for (QThread* thread : std::exchange(LeftBehind(), {})) {
        if (thread->wait(deadline))
            delete thread;
        else
            stillHeld << thread;
    }
    LeftBehind() = stillHeld;
}
} // namespace

void LeaveSpeechThreadBehind(QThread* thread) {
    static bool joinedAtExit = false;
    if (!std::exchange(joinedAtExit, true))
        qAddPostRoutine(JoinLeftBehind);
    thread->setParent(nullptr);
    LeftBehind() << thread;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    // Queued to the application's thread, where the list lives. Finished comes just before the
    // thread's last clean-up (its worker's deletion): one that takes long is left to the end.
    QObject::connect(thread, &QThread::finished, application, [thread] {
        if (LeftBehind().contains(thread) && thread->wait(SpeechThreadEnd::WokenEnd)) {
            LeftBehind().removeOne(thread);
            delete thread;
        }
    });
}

void EndSpeechThread(QThread* thread, const std::function<void()>& wake) {
    thread->quit();
    if (!thread->wait(SpeechThreadEnd::ShortestEnd)) {
        if (wake)
            wake();
        if (!thread->wait(SpeechThreadEnd::WokenEnd)) {
            LeaveSpeechThreadBehind(thread);
            return;
        }
    }
    delete thread;
}
