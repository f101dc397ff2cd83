/*
 * Forwards an engine's calls to a SpeechConnection created by the first Start, and passes back
 * signals only for utterances this instance asked for. Say records each number it gets in m_mine;
 * Started and Ended check against that set and shrink it.
 */
#include "platform/speech/speechengine_desktop.h"

#include "platform/speech/speechconnection.h"

DesktopSpeechEngine::DesktopSpeechEngine(QObject* parent)
    : SpeechEngine(parent) {}

DesktopSpeechEngine::~DesktopSpeechEngine() {
    // The connection is destroyed only after this body has run; cutting the signals first keeps it
    // from calling into a half-destroyed engine.
    if (m_connection)
        disconnect(m_connection.get(), nullptr, this, nullptr);
}

SpeechEngine::Status DesktopSpeechEngine::CurrentStatus() const {
    return m_connection ? m_connection->CurrentStatus() : Status::NotStarted;
}

QString DesktopSpeechEngine::MissingText() const {
    // Unavailable can only come from a connection, so the pointer is not null here.
    return CurrentStatus() == Status::Unavailable ? m_connection->MissingText() : QString();
}

QList<SpeechVoice> DesktopSpeechEngine::Voices() const {
    return m_connection ? m_connection->Voices() : QList<SpeechVoice>();
}

void DesktopSpeechEngine::Start() {
    if (m_connection)
        return;
    m_connection = std::make_unique<SpeechConnection>();
    connect(m_connection.get(), &SpeechConnection::StatusChanged, this,
            [this] { emit StatusChanged(CurrentStatus()); });
    connect(m_connection.get(), &SpeechConnection::UtteranceStarted, this,
            &DesktopSpeechEngine::Started);
    connect(m_connection.get(), &SpeechConnection::UtteranceEnded, this,
            &DesktopSpeechEngine::Ended);
    connect(m_connection.get(), &SpeechConnection::UtteranceDropped, this,
            [this](quint64 utterance) {
                // A drop is announced before the end, so the number stays in the set for Ended to
                // remove.
                if (m_mine.contains(utterance))
                    emit UtteranceDropped(utterance);
            });
    emit StatusChanged(CurrentStatus());
}

quint64 DesktopSpeechEngine::Say(const QString& text, const SpeechParams& params) {
    // Comes before the blank check, so even blank text starts the engine.
    Start();
    if (text.trimmed().isEmpty())
        return 0;
    const quint64 utterance = m_connection->Say(text, params);
    if (utterance != 0) {
        m_mine.insert(utterance);
        m_last = utterance;
    }
    return utterance;
}

void DesktopSpeechEngine::Stop() {
    // Does nothing once the last utterance has ended. The initial 0 never matches, as Say does not
    // insert 0.
    if (m_connection && m_mine.contains(m_last))
        m_connection->Stop(m_last);
}

// The connection says its utterances in the order they were asked for: once one starts, every
// earlier one has ended or was cut off before it began, and is no longer waited for.
void DesktopSpeechEngine::Started(quint64 utterance) {
    // With 3, 4 and 5 in the set, the start of 5 removes 3 and 4; a late end for 3 is then
    // ignored.
    m_mine.removeIf([utterance](quint64 mine) { return mine < utterance; });
    if (m_mine.contains(utterance))
        emit UtteranceStarted(utterance);
}

void DesktopSpeechEngine::Ended(quint64 utterance) {
    if (m_mine.remove(utterance))
        emit UtteranceEnded(utterance);
}

std::unique_ptr<SpeechEngine> CreateSpeechEngine() {
    return std::make_unique<DesktopSpeechEngine>();
}
