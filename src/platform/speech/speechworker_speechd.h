#pragma once

#include "platform/speech/speechworker.h"

#include <QHash>
#include <libspeechd.h>
#include <memory>

class SpeechProbe;
struct SpeechdLibrary;

// The worker behind speech-dispatcher's own client library, opened when speech is first
// wanted: each worker has a connection of
// its own, so that it hears only of its own messages and cuts off only those, never another
// program's (a screen reader's). The library reports starts and ends on a thread of its own;
// they are queued into the worker's thread, where the worker's utterances are known.
//
// Before the library opens a connection, a probe asks whether the service answers at all: the
// library's opening call waits for ever on a service that never answers.
class SpeechdWorker : public SpeechWorker {
    Q_OBJECT
public:
    // How long the probe waits for an answer; less than the connection's own wait, so that a
    // silent service is reported by the worker, and only a stuck library call by the connection.
    static constexpr int ProbeWaitMs = 2000;

    SpeechdWorker();
    ~SpeechdWorker() override;

    void Create() override;
    void Say(quint64 utterance, const QString& text, const SpeechParams& params) override;
    void Stop(quint64 utterance) override;
    [[nodiscard]] std::function<void()> Waker() const override;

    // On the worker's thread: the library reported an event of a message of this connection.
    void Event(quint64 message, int event);

private:
    struct Request {
        quint64 Utterance = 0;
        QString Text;
        SpeechParams Params;
    };
    class Wake;

    void Probed(bool answered, bool absent);
    void Open(bool spawn);
    [[nodiscard]] bool FindVoices(QList<SpeechVoice>& voices);
    void Apply(const SpeechParams& params);
    void SayNow(const Request& request);
    void EndCurrent();
    void Close();
    // The connection broke: what was asked for is dropped, and opening is tried again later.
    void Lost();

    const SpeechdLibrary* m_library = nullptr;
    SpeechProbe* m_probe = nullptr;
    SPDConnection* m_connection = nullptr;
    std::shared_ptr<Wake> m_wake;
    size_t m_client = 0;
    QHash<QString, QString> m_modules; // the output module of each German voice
    QString m_defaultVoice;
    QString m_language;
    Request m_waiting; // asked for while the connection is being opened
    bool m_opening = false;
    quint64 m_current = 0;
    quint64 m_currentMessage = 0;
    bool m_started = false;
    SpeechParams m_applied;
    bool m_appliedOnce = false;
};
