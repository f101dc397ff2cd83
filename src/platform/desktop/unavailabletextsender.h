#pragma once

#include "platform/desktop/textsender.h"

// The sender where sending cannot work: it only says why.
class UnavailableTextSender : public TextSender {
    Q_OBJECT
public:
    UnavailableTextSender(QString reason, QObject* parent);

    [[nodiscard]] QString UnavailableReason() const override;
    void Watch() override;

protected:
    void Begin(const QString& text, QWindow* returnTo) override;

private:
    QString m_reason;
};
