/*
 * Keeps triggers that fire once per arming: Arm() stores the masked lines as reference,
 * TakeFired() compares later lines with it and disarms the trigger it returns. Nothing here locks,
 * so callers on several threads must take turns.
 */
#include "platform/serial/statustriggers.h"

quint16 StatusTriggers::Add() {
    const quint16 handle = m_next++;
    // After 65535 the counter wraps to 0, which is skipped.
    if (m_next == 0)
        m_next = 1;
    m_triggers.push_back({handle});
    return handle;
}

void StatusTriggers::Arm(quint16 handle, quint8 mask, quint8 lines, bool activate) {
    for (Trigger& trigger : m_triggers) {
        if (trigger.handle == handle) {
            // Armed again before it could fire: a change since its reference is still to be
            // reported, not taken as the new reference.
            if (trigger.active && activate && trigger.mask == mask &&
                (lines & mask) != trigger.reference)
                return;
            // A new mask or a disarming gets here even with a change pending, and discards it.
            trigger.mask = mask;
            trigger.reference = lines & mask;
            trigger.active = activate;
        }
    }
}

void StatusTriggers::SetDelay(quint16 handle, int milliseconds) {
    for (Trigger& trigger : m_triggers) {
        if (trigger.handle == handle)
            trigger.delay = qMax(0, milliseconds);
    }
}

int StatusTriggers::Delay(quint16 handle) const {
    for (const Trigger& trigger : m_triggers) {
        if (trigger.handle == handle)
            return trigger.delay;
    }
    return 0;
}

std::optional<quint16> StatusTriggers::TakeFired(quint8 lines) {
    for (Trigger& trigger : m_triggers) {
        if (trigger.active && ((lines & trigger.mask) != trigger.reference)) {
            // Disarmed before it is returned, so that the next call with the same lines goes on to
            // the next trigger instead of finding this one again.
            trigger.active = false;
            return trigger.handle;
        }
    }
    return std::nullopt;
}
