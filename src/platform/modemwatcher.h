#pragma once

#include "platform/statustriggers.h"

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
// after that it looks again at once, since one change can fire several triggers. The first
// failing read (a device that went away) ends the watching. Stop() may be called at any
// moment from any other thread, also while the watcher waits for a handler or for a change.
//
// Between looks it sleeps until the driver reports a change, where the driver can; other ports
// are polled. A driver reports only changes after its wait began, so every wait that follows a
// look is cut short to look once more soon after, and no wait lasts longer than LongestWait.
class ModemWatcher {
public:
    // Where the driver cannot report changes: well inside the 50 ms in which a change must be
    // noticed.
    static constexpr std::chrono::milliseconds PollInterval{10};
    // The look again after a wait began, for a change that came just before: a switch bounces
    // for a few milliseconds, so that is where such changes are.
    static constexpr std::chrono::milliseconds SettleCheck{5};
    // Should a change still slip past the driver, it is found after this.
    static constexpr std::chrono::milliseconds LongestWait{250};

    using Notify = std::function<void(quint16 handle)>; // called on the watcher's thread
    using Lost = std::function<void()>;                 // called on the watcher's thread

    ModemWatcher() = default;
    ~ModemWatcher() { Stop(); }
    ModemWatcher(const ModemWatcher&) = delete;
    ModemWatcher& operator=(const ModemWatcher&) = delete;

    // Watches a handle of its own, which it closes when it stops.
    void Start(qintptr handle, Notify notify, Lost lost);
    // Returns once the thread has ended; forgets the triggers.
    void Stop();
    void HandlerReturned();

    [[nodiscard]] quint16 AddTrigger();
    void ArmTrigger(quint16 handle, quint8 mask, quint8 lines, bool activate);

private:
    void Run();
    // Until the next look; returns the time waited when the wait ran out, else zero.
    std::chrono::milliseconds AwaitChange(std::unique_lock<std::mutex>& lock,
                                          ModemChangeWait& changes,
                                          std::chrono::milliseconds longest);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    bool m_ended = false;
    bool m_handlerRunning = false;
    bool m_polling = false;
    // A trigger was armed against lines the watcher has already passed: look again soon.
    bool m_lookSoon = false;
    int m_lastLines = -1;
    int m_changesSleptThrough = 0;
    StatusTriggers m_triggers;
    std::thread m_thread;
    qintptr m_handle = -1;
    Notify m_notify;
    Lost m_lost;
};
