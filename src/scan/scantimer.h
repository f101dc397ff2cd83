#pragma once

#include <QtGlobal>
#include <functional>

// A one-shot countdown that scanning waits on. Real ones run on the event loop; tests use a
// clock they move by hand, so every step and every filter boundary is exact to the millisecond.
class ScanTimer {
public:
    virtual ~ScanTimer() = default;

    // Calls the handler once, ms milliseconds from now; a countdown already running starts anew.
    virtual void Start(qint64 ms) = 0;
    virtual void Stop() = 0;
    [[nodiscard]] virtual bool IsActive() const = 0;

    void SetHandler(std::function<void()> handler) { m_handler = std::move(handler); }

protected:
    void Fire() {
        if (m_handler)
            m_handler();
    }

private:
    std::function<void()> m_handler;
};
