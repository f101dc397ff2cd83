#pragma once

#include "platform/keyboard/keyboardrepeat.h"

#include <QStringList>

// Keyboard repeat rates held in memory, touching no desktop: the stand-in where no desktop's
// rates can be set, and the tests' window on what the program asked for. Every call is
// recorded in order ("Speed", "SetSpeed 8", "NoteRates", ...) with the value as passed.
class FakeKeyboardRepeat : public KeyboardRepeat {
public:
    explicit FakeKeyboardRepeat(qint32 speed = 0, qint32 delay = 0, bool canSetRates = true);

    [[nodiscard]] bool CanSetRates() const override { return m_canSetRates; }
    [[nodiscard]] qint32 Speed() override;
    [[nodiscard]] qint32 Delay() override;
    void SetSpeed(qint32 speed) override;
    void SetDelay(qint32 delay) override;
    void NoteRates() override;
    void RestoreNotedRates() override;

    // The rates in force, as the last calls left them.
    qint32 speed;
    qint32 delay;
    QStringList calls;

private:
    bool m_canSetRates;
    qint32 m_notedSpeed = 0;
    qint32 m_notedDelay = 0;
};
