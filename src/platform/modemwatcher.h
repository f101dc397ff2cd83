#pragma once

#include "platform/statustriggers.h"

#include <QtGlobal>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Watches the modem-status lines of an open port on a thread of its own and keeps the port's
// status triggers. When a trigger fires it hands the trigger's handle on and waits until
// HandlerReturned() says the handler is done, so notifications never overtake each other;
// after that it looks again at once, since one change can fire several triggers. The first
// failing read (a device that went away) ends the watching. Stop() may be called at any
// moment from any other thread, also while the watcher waits for a handler.
class ModemWatcher {
public:
    // Well inside the 50 ms in which a change must be noticed; cheap enough to idle on.
    static constexpr std::chrono::milliseconds PollInterval{10};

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

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    bool m_handlerRunning = false;
    StatusTriggers m_triggers;
    std::thread m_thread;
    qintptr m_handle = -1;
    Notify m_notify;
    Lost m_lost;
};
