#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

// One voice an engine offers, named as the engine names it.
struct SpeechVoice {
    QString Name;
    QString Language; // a BCP 47 name such as "de-DE"
};

// How an utterance is spoken: the voice (empty for the engine's German default), the rate
// from -10 (slowest) to 10 (fastest) with 0 the engine's normal rate, the volume 0 to 100.
struct SpeechParams {
    QString Voice;
    int Rate = 0;
    int Volume = 100;
    friend bool operator==(const SpeechParams&, const SpeechParams&) = default;
};

// A text-to-speech engine as the program uses it: started on request and away from the
// user-interface thread, it says one utterance at a time, each new one cutting off the one
// before, and reports when each utterance starts and ends. A program may hold more than one
// (a quiet cue voice beside the public one): each instance reports its own utterances only and
// cuts off only its own. The service says one message at a time, so what one instance says
// may wait until another's is said. Nothing here ever blocks its caller, whatever state the
// service behind it is in.
class SpeechEngine : public QObject {
    Q_OBJECT
public:
    enum class Status {
        NotStarted, // Start() was not called yet
        Starting,   // the engine is being created; Say() is kept until it is ready
        Ready,
        Unavailable, // no engine, no service or no German voice: MissingText() says why
    };

    using QObject::QObject;
    ~SpeechEngine() override = default;

    [[nodiscard]] virtual Status CurrentStatus() const = 0;
    // In German, for the user: what is missing and what to install. Empty unless Unavailable.
    [[nodiscard]] virtual QString MissingText() const = 0;
    // The German voices, known once Ready.
    [[nodiscard]] virtual QList<SpeechVoice> Voices() const = 0;

    // Creates the engine unless that was done; the outcome arrives through StatusChanged.
    virtual void Start() = 0;
    // Speaks the text, cutting off whatever this engine is saying; starts the engine when it
    // was not started. Returns the utterance's number for UtteranceStarted and UtteranceEnded;
    // 0 when nothing will be spoken (the engine is unavailable or the text is blank).
    virtual quint64 Say(const QString& text, const SpeechParams& params) = 0;
    // Cuts off whatever is being said.
    virtual void Stop() = 0;

signals:
    void StatusChanged(SpeechEngine::Status status);
    void UtteranceStarted(quint64 utterance);
    // Also when it was cut off: every started utterance ends exactly once (one cut off before
    // it started may end without having started).
    void UtteranceEnded(quint64 utterance);
    // Just before it ends: the utterance could not be said because the service turned out to
    // be gone.
    void UtteranceDropped(quint64 utterance);
};

// The desktop's engine: speech-dispatcher's own client library on Linux, Qt's text-to-speech
// elsewhere.
[[nodiscard]] std::unique_ptr<SpeechEngine> CreateSpeechEngine();
