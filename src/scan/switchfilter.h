#pragma once

#include "scan/scanclock.h"

#include <functional>
#include <memory>

// Turns the raw presses and releases of the switch inputs into accepted presses, for hands that
// shake: a press must be held for the acceptance time, and presses within the repeat lock after
// an accepted one are ignored whole. Several inputs may act as the switch; while one is held,
// the others are ignored, and a repeated press of the held input (key auto-repeat, a line
// reported again) changes nothing.
class SwitchFilter {
public:
    explicit SwitchFilter(ScanClock& clock);

    void SetTimes(qint32 acceptanceMs, qint32 repeatLockMs, bool actOnRelease);
    // Accepted: the press counts. Settled: a press that was pending ended without counting.
    void SetHandlers(std::function<void()> accepted, std::function<void()> settled);

    void Down(int input);
    void Up(int input);
    // Forgets the press in progress without a word; its release will change nothing.
    void Cancel();

    // A press is held that may still count: what it aims at must not move away from under it.
    [[nodiscard]] bool Pending() const { return m_held && m_counts && !m_accepted; }

private:
    void Accept();
    void Settle();

    ScanClock& m_clock;
    std::unique_ptr<ScanTimer> m_acceptTimer;
    std::function<void()> m_onAccepted;
    std::function<void()> m_onSettled;
    qint32 m_acceptanceMs = 0;
    qint32 m_repeatLockMs = 0;
    bool m_actOnRelease = false;

    bool m_held = false;
    int m_input = 0;
    qint64 m_downAt = 0;
    bool m_counts = false;   // not within the repeat lock
    bool m_accepted = false; // this press has counted already
    bool m_everAccepted = false;
    qint64 m_lastAcceptedAt = 0;
};
