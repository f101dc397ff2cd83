/*
 * Simulates a speech engine without sound. Say stores the request in Spoken and makes it pending;
 * ReportStarted moves it to Speaking, and ReportEnded or ReportDropped clears it, each emitting
 * the matching signals. Signals go out synchronously, inside the call that causes them.
 */
#include "platform/speech/speechengine_fake.h"

FakeSpeechEngine::FakeSpeechEngine(QObject* parent)
    : SpeechEngine(parent) {
    VoiceList = {{QStringLiteral("German"), QStringLiteral("de-DE")},
                 {QStringLiteral("German+f2"), QStringLiteral("de-DE")}};
}

QString FakeSpeechEngine::MissingText() const {
    return m_status == Status::Unavailable ? QStringLiteral("Keine Sprachausgabe (Test).")
                                           : QString();
}

void FakeSpeechEngine::Start() {
    // Counts repeated calls too, and the one Say makes.
    ++StartCalls;
    if (m_status != Status::NotStarted)
        return;
    m_status = StatusAfterStart;
    emit StatusChanged(m_status);
}

quint64 FakeSpeechEngine::Say(const QString& text, const SpeechParams& params) {
    if (m_status == Status::NotStarted)
        Start();
    // Starting passes this check, so text is recorded before the engine is ready.
    if (m_status == Status::Unavailable || text.trimmed().isEmpty())
        return 0;
    EndCurrent();
    m_pending = ++m_next;
    Spoken.append({m_pending, text, params});
    return m_pending;
}

void FakeSpeechEngine::Stop() {
    ++StopCalls;
    EndCurrent();
}

void FakeSpeechEngine::EndCurrent() {
    // A pending utterance vanishes without an end signal; only a started one reports its end. If 1
    // is speaking, Say ends 1 and makes 2 pending.
    m_pending = 0;
    if (Speaking != 0)
        ReportEnded();
}

QStringList FakeSpeechEngine::SpokenTexts() const {
    QStringList texts;
    for (const Said& said : Spoken)
        texts << said.Text;
    return texts;
}

void FakeSpeechEngine::ReportStarted() {
    if (m_pending == 0)
        return;
    Speaking = m_pending;
    m_pending = 0;
    emit UtteranceStarted(Speaking);
}

void FakeSpeechEngine::ReportEnded() {
    const quint64 ended = Speaking;
    // Cleared before the signal, so a slot already sees the engine silent.
    Speaking = 0;
    if (ended != 0)
        emit UtteranceEnded(ended);
}

void FakeSpeechEngine::ReportDropped() {
    const quint64 dropped = Speaking != 0 ? Speaking : m_pending;
    if (dropped == 0)
        return;
    Speaking = 0;
    m_pending = 0;
    emit UtteranceDropped(dropped);
    emit UtteranceEnded(dropped);
}

void FakeSpeechEngine::ReportStatus(Status status) {
    m_status = status;
    emit StatusChanged(m_status);
}
