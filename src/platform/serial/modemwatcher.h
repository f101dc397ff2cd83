#pragma once

#include "platform/serial/statustriggers.h"

#include <QtGlobal>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class ModemChangeWait;

// Watches the modem-status lines of an open port on a thread of its own and keeps the port's
// status triggers. When a trigger fires it hands the trigger's handle on and waits until
// HandlerReturned() says the handler is done, so notifications never overtake each other;
// after that it looks again at once, since one change can fire several triggers. A trigger with
// a delay is handed on only after the delay, which this thread waits out (a debounce that would
// otherwise stop the user-interface thread). The first
// failing read (a device that went away) ends the watching. Stop() may be called at any
// moment from any other thread, also while the watcher waits for a handler or for a change.
//
// Between looks the watcher sleeps until the driver reports a change, where the driver can;
// other ports are polled. A driver reports only changes after its wait began, and a change can
// come between a look and the beginning of the wait. So a second thread looks again a few times
// shortly after each wait began, comparing with what the watcher saw, and wakes it if they
// differ; the sleeping watcher itself costs nothing.
class ModemWatcher {
public:
    // Where the driver cannot report changes: well inside the 50 ms in which a change must be
    // noticed.
    static constexpr std::chrono::milliseconds PollInterval{10};
    // When the second thread looks again after a wait began; the last one covers a watcher
    // held up for long before its wait could begin.
    static constexpr std::chrono::milliseconds FirstCheck{2};
    static constexpr std::chrono::milliseconds SecondCheck{20};
    static constexpr std::chrono::milliseconds LastCheck{200};
    // Should a change still slip past the driver and the checks, it is found after this.
    static constexpr std::chrono::milliseconds LongestWait{1000};

    using Notify = std::function<void(quint16 handle)>; // called on the watcher's thread
    using Lost = std::function<void()>;                 // called on the watcher's thread

    ModemWatcher() = default;
    ~ModemWatcher() { Stop(); }
    ModemWatcher(const ModemWatcher&) = delete;
    ModemWatcher& operator=(const ModemWatcher&) = delete;

    // Watches a handle of its own, which it closes when it stops.
    void Start(qintptr handle, Notify notify, Lost lost);
    // Returns once the threads have ended; forgets the triggers.
    void Stop();
    void HandlerReturned();

    [[nodiscard]] quint16 AddTrigger();
    void ArmTrigger(quint16 handle, quint8 mask, quint8 lines, bool activate);
    void SetTriggerDelay(quint16 handle, int milliseconds);

private:
    void Run();
    // Until the next look; returns whether the wait ran out its time.
    bool AwaitChange(std::unique_lock<std::mutex>& lock, ModemChangeWait& changes);
    // The second thread: the looks after each wait began.
    void Check();
    // Under the lock: ends the watcher's wait (or the next one) for a look.
    void LookSoon();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_checkWake;
    bool m_stop = false;
    bool m_ended = false;
    bool m_handlerRunning = false;
    bool m_polling = false;
    bool m_lookSoon = false;
    // Whether the watcher is in (or about to begin) a wait for the driver, and which one.
    bool m_waiting = false;
    quint64 m_waitNumber = 0;
    int m_lastLines = -1;
    int m_changesSleptThrough = 0;
    StatusTriggers m_triggers;
    std::thread m_thread;
    std::thread m_checker;
    qintptr m_handle = -1;
    Notify m_notify;
    Lost m_lost;
};
