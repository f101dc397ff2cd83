/*
 * Reads and sets the repeat rates directly through Windows, clamping what is set to the scales: a
 * speed of 40 is sent as 31, a delay of -1 as 0.
 */
#include "platform/keyboard/keyboardrepeat_win.h"

#include <algorithm>

#include <windows.h>

qint32 WindowsKeyboardRepeat::Speed() {
    // Stays 0 when the call fails, so a failed read looks like the slowest speed.
    DWORD speed = 0;
    SystemParametersInfoA(SPI_GETKEYBOARDSPEED, 0, &speed, 0);
    return qint32(speed);
}

qint32 WindowsKeyboardRepeat::Delay() {
    int delay = 0;
    SystemParametersInfoA(SPI_GETKEYBOARDDELAY, 0, &delay, 0);
    return delay;
}

void WindowsKeyboardRepeat::SetSpeed(qint32 speed) {
    SystemParametersInfoA(SPI_SETKEYBOARDSPEED, UINT(std::clamp(speed, 0, MaxSpeed)), nullptr, 0);
}

void WindowsKeyboardRepeat::SetDelay(qint32 delay) {
    SystemParametersInfoA(SPI_SETKEYBOARDDELAY, UINT(std::clamp(delay, 0, MaxDelay)), nullptr, 0);
}

void WindowsKeyboardRepeat::NoteRates() {
    m_notedSpeed = Speed();
    m_notedDelay = Delay();
}

void WindowsKeyboardRepeat::RestoreNotedRates() {
    SetSpeed(m_notedSpeed);
    SetDelay(m_notedDelay);
}
