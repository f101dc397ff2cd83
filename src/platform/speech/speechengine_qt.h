#pragma once

#include "platform/speech/speechengine.h"

#include <QSet>
#include <memory>

class SpeechConnection;

// The desktop's engine behind Qt's text-to-speech. Every instance speaks over the program's one
// shared connection (see SpeechConnection), which keeps the service and its thread; an
// instance sees only the starts and ends of its own utterances. Saying cuts off whatever the
// connection is saying, as the service speaks one message at a time.
class QtSpeechEngine : public SpeechEngine {
    Q_OBJECT
public:
    explicit QtSpeechEngine(QObject* parent = nullptr);
    ~QtSpeechEngine() override;

    [[nodiscard]] Status CurrentStatus() const override;
    [[nodiscard]] QString MissingText() const override;
    [[nodiscard]] QList<SpeechVoice> Voices() const override;
    void Start() override;
    quint64 Say(const QString& text, const SpeechParams& params) override;
    void Stop() override;

private:
    void Started(quint64 utterance);
    void Ended(quint64 utterance);

    std::shared_ptr<SpeechConnection> m_connection;
    QSet<quint64> m_mine; // asked for and not yet ended
    quint64 m_last = 0;
};
