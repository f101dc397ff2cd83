/*
 * Judges one press at a time: Down begins it, and either the acceptance timer or Up decides
 * whether it counts. A press ignored by the repeat lock ends without calling a handler.
 */
#include "scan/switchfilter.h"

SwitchFilter::SwitchFilter(ScanClock& clock)
    : m_clock(clock)
    , m_acceptTimer(clock.NewTimer()) {
    m_acceptTimer->SetHandler([this] {
        if (Pending())
            Accept();
    });
}

void SwitchFilter::SetTimes(qint32 acceptanceMs, qint32 repeatLockMs, bool actOnRelease) {
    m_acceptanceMs = qMax(0, acceptanceMs);
    m_repeatLockMs = qMax(0, repeatLockMs);
    m_actOnRelease = actOnRelease;
}

void SwitchFilter::SetHandlers(std::function<void()> accepted, std::function<void()> settled) {
    m_onAccepted = std::move(accepted);
    m_onSettled = std::move(settled);
}

void SwitchFilter::Down(int input) {
    if (m_held)
        return;
    const qint64 now = m_clock.NowMs();
    m_held = true;
    m_input = input;
    m_downAt = now;
    m_accepted = false;
    // Measured from the last acceptance, not from its release: with a lock of 500 ms and an
    // acceptance at 1000, a press at 1499 is ignored whole, while one at 1500 may count.
    m_counts = !m_everAccepted || now - m_lastAcceptedAt >= m_repeatLockMs;
    if (!m_counts || m_actOnRelease)
        return;
    if (m_acceptanceMs == 0)
        Accept();
    else
        m_acceptTimer->Start(m_acceptanceMs);
}

void SwitchFilter::Up(int input) {
    if (!m_held || input != m_input)
        return;
    // Read before m_held is cleared, since Pending() is false from then on.
    const bool wasPending = Pending();
    m_held = false;
    m_acceptTimer->Stop();
    if (!wasPending)
        return;
    if (m_actOnRelease && m_clock.NowMs() - m_downAt >= m_acceptanceMs)
        Accept();
    else
        Settle();
}

void SwitchFilter::Cancel() {
    m_held = false;
    m_acceptTimer->Stop();
}

void SwitchFilter::Accept() {
    // Set before the handler runs, so that Pending() is already false inside it.
    m_accepted = true;
    m_everAccepted = true;
    m_lastAcceptedAt = m_clock.NowMs();
    if (m_onAccepted)
        m_onAccepted();
}

void SwitchFilter::Settle() {
    if (m_onSettled)
        m_onSettled();
}
