#pragma once

#include "platform/keyboard/keyboardrepeat.h"

struct _XDisplay;

// Keyboard repeat through the X keyboard extension, on the display connection the
// application already has. X keeps the delay and the interval between repetitions in
// milliseconds; RepeatScale maps them to the scales.
class X11KeyboardRepeat : public KeyboardRepeat {
public:
    explicit X11KeyboardRepeat(_XDisplay* display);
    // Puts the noted rates back when that has not happened yet.
    ~X11KeyboardRepeat() override;

    [[nodiscard]] bool CanSetRates() const override { return true; }
    [[nodiscard]] qint32 Speed() override;
    [[nodiscard]] qint32 Delay() override;
    void SetSpeed(qint32 speed) override;
    void SetDelay(qint32 delay) override;
    void NoteRates() override;
    void RestoreNotedRates() override;

private:
    bool Read(unsigned& delayMs, unsigned& intervalMs) const;
    void Write(unsigned delayMs, unsigned intervalMs) const;

    _XDisplay* m_display;
    bool m_noted = false;
    bool m_restored = false;
    unsigned m_notedDelayMs = 0;
    unsigned m_notedIntervalMs = 0;
};

// The backend when the application runs on X (the xcb platform), otherwise nullptr.
[[nodiscard]] std::unique_ptr<KeyboardRepeat> CreateX11KeyboardRepeat();
