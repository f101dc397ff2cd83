#pragma once

#include "platform/keyboard/keyboardrepeat.h"

// Keyboard repeat through SystemParametersInfo, whose scales are the ones of KeyboardRepeat.
// Changes go neither into the user's profile nor out to other programs (update flags 0).
class WindowsKeyboardRepeat : public KeyboardRepeat {
public:
    [[nodiscard]] bool CanSetRates() const override { return true; }
    [[nodiscard]] qint32 Speed() override;
    [[nodiscard]] qint32 Delay() override;
    void SetSpeed(qint32 speed) override;
    void SetDelay(qint32 delay) override;
    void NoteRates() override;
    void RestoreNotedRates() override;

private:
    qint32 m_notedSpeed = 0;
    qint32 m_notedDelay = 0;
};
