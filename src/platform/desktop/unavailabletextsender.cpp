/*
 * Answers a Send with the stored reason through Finish, which reports it from the event loop and
 * ends the busy state.
 */
#include "platform/desktop/unavailabletextsender.h"

UnavailableTextSender::UnavailableTextSender(QString reason, QObject* parent)
    : TextSender(parent)
    , m_reason(std::move(reason)) {}

QString UnavailableTextSender::UnavailableReason() const {
    return m_reason;
}

void UnavailableTextSender::Watch() {}

void UnavailableTextSender::Begin(const QString& /*text*/, QWindow* /*returnTo*/) {
    Finish(m_reason);
}
