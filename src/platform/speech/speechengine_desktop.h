#pragma once

#include "platform/speech/speechengine.h"

#include <QSet>
#include <memory>

class SpeechConnection;

// The desktop's engine. Every instance speaks over a connection of its own (see
// SpeechConnection), which keeps the service and its thread; saying cuts off only what this
// instance was saying.
class DesktopSpeechEngine : public SpeechEngine {
    Q_OBJECT
public:
    explicit DesktopSpeechEngine(QObject* parent = nullptr);
    ~DesktopSpeechEngine() override;

    [[nodiscard]] Status CurrentStatus() const override;
    [[nodiscard]] QString MissingText() const override;
    [[nodiscard]] QList<SpeechVoice> Voices() const override;
    void Start() override;
    quint64 Say(const QString& text, const SpeechParams& params) override;
    void Stop() override;

private:
    void Started(quint64 utterance);
    void Ended(quint64 utterance);

    std::unique_ptr<SpeechConnection> m_connection;
    QSet<quint64> m_mine; // asked for and not yet ended
    quint64 m_last = 0;
};
