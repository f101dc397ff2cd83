/*
 * Keeps the rates in plain fields and logs each call before acting on it, so a call that changes
 * nothing still shows in calls. Values are not clamped: where rates can be set, SetSpeed(40)
 * leaves speed at 40.
 */
#include "platform/keyboard/fakekeyboardrepeat.h"

FakeKeyboardRepeat::FakeKeyboardRepeat(qint32 speed, qint32 delay, bool canSetRates)
    : speed(speed)
    , delay(delay)
    , m_canSetRates(canSetRates) {}

qint32 FakeKeyboardRepeat::Speed() {
    calls << QStringLiteral("Speed");
    return m_canSetRates ? speed : 0;
}

qint32 FakeKeyboardRepeat::Delay() {
    calls << QStringLiteral("Delay");
    return m_canSetRates ? delay : 0;
}

void FakeKeyboardRepeat::SetSpeed(qint32 value) {
    calls << QStringLiteral("SetSpeed %1").arg(value);
    if (m_canSetRates)
        speed = value;
}

void FakeKeyboardRepeat::SetDelay(qint32 value) {
    calls << QStringLiteral("SetDelay %1").arg(value);
    if (m_canSetRates)
        delay = value;
}

void FakeKeyboardRepeat::NoteRates() {
    calls << QStringLiteral("NoteRates");
    m_notedSpeed = speed;
    m_notedDelay = delay;
}

void FakeKeyboardRepeat::RestoreNotedRates() {
    calls << QStringLiteral("RestoreNotedRates");
    if (!m_canSetRates)
        return;
    // With no NoteRates before it, this sets both rates to 0, the noted values' initial state.
    speed = m_notedSpeed;
    delay = m_notedDelay;
}
