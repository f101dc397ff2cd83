/*
 * Drives the X server's auto-repeat through XKB, which holds the delay and the interval between
 * repetitions in milliseconds; RepeatScale converts them to and from the small scales. Noted rates
 * stay in milliseconds and are also handed to the guardian until they are restored. The display is
 * borrowed from Qt's application and must outlive this object, whose destructor may still write to
 * it.
 */
#include "platform/keyboard/keyboardrepeat_x11.h"

#include "platform/keyboard/repeatscale.h"
#include "platform/keyboard/x11repeatguardian.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

X11KeyboardRepeat::X11KeyboardRepeat(_XDisplay* display)
    : m_display(display) {}

X11KeyboardRepeat::~X11KeyboardRepeat() {
    // Covers an owner that noted rates but did not restore them; once restored, they are not
    // written a second time here.
    if (m_noted && !m_restored)
        RestoreNotedRates();
}

bool X11KeyboardRepeat::Read(unsigned& delayMs, unsigned& intervalMs) const {
    return XkbGetAutoRepeatRate(m_display, XkbUseCoreKbd, &delayMs, &intervalMs);
}

void X11KeyboardRepeat::Write(unsigned delayMs, unsigned intervalMs) const {
    XkbSetAutoRepeatRate(m_display, XkbUseCoreKbd, delayMs, intervalMs);
    // Requests wait in Xlib's buffer; the rates should be in force when this returns.
    XSync(m_display, False);
}

qint32 X11KeyboardRepeat::Speed() {
    unsigned delayMs = 0;
    unsigned intervalMs = 0;
    return Read(delayMs, intervalMs) ? RepeatScale::IntervalMillisecondsToSpeed(int(intervalMs))
                                     : 0;
}

qint32 X11KeyboardRepeat::Delay() {
    unsigned delayMs = 0;
    unsigned intervalMs = 0;
    return Read(delayMs, intervalMs) ? RepeatScale::MillisecondsToDelay(int(delayMs)) : 0;
}

void X11KeyboardRepeat::SetSpeed(qint32 speed) {
    unsigned delayMs = 0;
    unsigned intervalMs = 0;
    // XKB sets both values in one request, so the delay in force is read first and written back
    // unchanged; if that read fails, nothing is set.
    if (Read(delayMs, intervalMs))
        Write(delayMs, unsigned(RepeatScale::SpeedToIntervalMilliseconds(speed)));
}

void X11KeyboardRepeat::SetDelay(qint32 delay) {
    unsigned delayMs = 0;
    unsigned intervalMs = 0;
    if (Read(delayMs, intervalMs))
        Write(unsigned(RepeatScale::DelayToMilliseconds(delay)), intervalMs);
}

void X11KeyboardRepeat::NoteRates() {
    // The first successful call wins: noting again after SetSpeed or SetDelay would take the
    // program's own rates for the user's.
    if (m_noted)
        return;
    // A failed read notes nothing, so nothing made up is put into force at the end.
    m_noted = Read(m_notedDelayMs, m_notedIntervalMs);
    if (m_noted)
        GuardianNoteRates(DisplayString(m_display), m_notedDelayMs, m_notedIntervalMs);
}

void X11KeyboardRepeat::RestoreNotedRates() {
    if (!m_noted)
        return;
    Write(m_notedDelayMs, m_notedIntervalMs);
    m_restored = true;
    // Told last, once the write has been synced, so that the guardian does not stand down before
    // the rates are back.
    GuardianRatesRestored();
}

std::unique_ptr<KeyboardRepeat> CreateX11KeyboardRepeat() {
    auto* application = qGuiApp;
    if (!application)
        return nullptr;
    auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>();
    // Null on a platform other than X11, which makes CreateKeyboardRepeat fall back to the fake.
    if (!x11 || !x11->display())
        return nullptr;
    return std::make_unique<X11KeyboardRepeat>(x11->display());
}
