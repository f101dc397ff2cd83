#pragma once

#include "platform/speech/speechengine.h"

#include <QObject>
#include <functional>

// The half of a desktop engine that runs on its speech thread: it opens the engine's own
// connection to the service, finds the German voices, and reports the start and end of numbered
// utterances. Opening is tried again on request when the service could not be reached. Every
// call may wait on the service; none is made on the user-interface thread.
class SpeechWorker : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // For the user: the service was not reached or does not answer, and speech comes back
    // once it does.
    [[nodiscard]] static QString SilentServiceText();
    [[nodiscard]] static QString InstallHint();

    virtual void Create() = 0;
    // Says the text, cutting off what this worker says; kept until Create() is done.
    virtual void Say(quint64 utterance, const QString& text, const SpeechParams& params) = 0;
    // Cuts off the utterance if it is the one being said or waiting to be said.
    virtual void Stop(quint64 utterance) = 0;
    // Callable from any thread, also after the worker is gone: makes a call that waits on the
    // service give up. Empty where nothing can.
    [[nodiscard]] virtual std::function<void()> Waker() const { return {}; }

signals:
    void Ready(const QList<SpeechVoice>& voices);
    // Retrying makes sense when the service was not reached; not when something is not installed.
    void Missing(const QString& text, bool retry);
    void Started(quint64 utterance);
    // Every utterance handed over ends exactly once: finished, cut off or dropped.
    void Ended(quint64 utterance);
    // Before it ends: the utterance could not be said, the service being gone.
    void Dropped(quint64 utterance);
};

// The desktop's worker, created on the calling thread and moved to its speech thread after.
[[nodiscard]] SpeechWorker* CreateSpeechWorker();
