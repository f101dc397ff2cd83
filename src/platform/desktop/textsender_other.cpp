/*
 * Supplies a sender that types nothing and answers with one fixed German reason.
 */
#include "platform/desktop/textsender.h"
#include "platform/desktop/unavailabletextsender.h"

std::unique_ptr<TextSender> TextSender::Create(QObject* parent) {
    return std::make_unique<UnavailableTextSender>(
        QStringLiteral("Senden ist auf diesem System nicht möglich."), parent);
}
