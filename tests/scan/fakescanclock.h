#pragma once

#include "scan/scanclock.h"

#include <algorithm>
#include <vector>

// A clock that moves only when the test says so. Advance() fires every countdown that falls
// due on the way, in time order (those due together in the order they were started), with the
// clock standing at the moment each was due, plus an optional lateness that imitates a busy
// event loop.
class FakeScanClock : public ScanClock {
public:
    [[nodiscard]] qint64 NowMs() const override { return m_now; }

    [[nodiscard]] std::unique_ptr<ScanTimer> NewTimer() override {
        return std::make_unique<Timer>(*this);
    }

    void Advance(qint64 ms) {
        const qint64 target = m_now + ms;
        for (;;) {
            Timer* next = nullptr;
            for (Timer* timer : m_timers) {
                if (timer->m_active && timer->m_due + m_lateness <= target &&
                    (!next || timer->m_due < next->m_due ||
                     (timer->m_due == next->m_due && timer->m_order < next->m_order)))
                    next = timer;
            }
            if (!next)
                break;
            m_now = std::max(m_now, next->m_due + m_lateness);
            next->m_active = false;
            next->Trigger();
        }
        m_now = target;
    }

    // Every countdown fires this much later than it was due, as long as this is set.
    void SetLateness(qint64 ms) { m_lateness = ms; }

    [[nodiscard]] int ActiveTimers() const {
        return int(std::count_if(m_timers.begin(), m_timers.end(),
                                 [](const Timer* timer) { return timer->m_active; }));
    }

private:
    class Timer : public ScanTimer {
    public:
        explicit Timer(FakeScanClock& clock)
            : m_clock(clock) {
            m_clock.m_timers.push_back(this);
        }
        ~Timer() override { std::erase(m_clock.m_timers, this); }

        void Start(qint64 ms) override {
            m_due = m_clock.m_now + ms;
            m_order = ++m_clock.m_started;
            m_active = true;
        }
        void Stop() override { m_active = false; }
        [[nodiscard]] bool IsActive() const override { return m_active; }
        void Trigger() { Fire(); }

        FakeScanClock& m_clock;
        qint64 m_due = 0;
        quint64 m_order = 0;
        bool m_active = false;
    };

    std::vector<Timer*> m_timers;
    qint64 m_now = 0;
    qint64 m_lateness = 0;
    quint64 m_started = 0;
};
