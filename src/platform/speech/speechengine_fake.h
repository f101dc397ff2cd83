#pragma once

#include "platform/speech/speechengine.h"

#include <QStringList>

// An engine for tests: it records what it is asked to say and reports starts and ends only
// when the test tells it to, so that timing is in the test's hands.
class FakeSpeechEngine : public SpeechEngine {
    Q_OBJECT
public:
    struct Said {
        quint64 Utterance = 0;
        QString Text;
        SpeechParams Params;
    };

    explicit FakeSpeechEngine(QObject* parent = nullptr);

    [[nodiscard]] Status CurrentStatus() const override { return m_status; }
    [[nodiscard]] QString MissingText() const override;
    [[nodiscard]] QList<SpeechVoice> Voices() const override { return VoiceList; }
    void Start() override;
    quint64 Say(const QString& text, const SpeechParams& params) override;
    void Stop() override;

    // What Start() leads to; Ready unless a test chooses otherwise.
    Status StatusAfterStart = Status::Ready;
    QList<SpeechVoice> VoiceList;
    int StartCalls = 0;
    int StopCalls = 0;
    QList<Said> Spoken;
    // The utterance being spoken (started, not yet ended), 0 for none.
    quint64 Speaking = 0;

    [[nodiscard]] QStringList SpokenTexts() const;
    // The engine reports that the utterance now being said has begun, or has ended.
    void ReportStarted();
    void ReportEnded();
    // The engine finished starting (or failed to) after Start() left it Starting.
    void ReportStatus(Status status);
    // The utterance asked for last could not be said, the service being gone: it is dropped
    // and ends.
    void ReportDropped();

private:
    void EndCurrent();

    Status m_status = Status::NotStarted;
    quint64 m_next = 0;
    quint64 m_pending = 0; // asked for, not yet started
};
