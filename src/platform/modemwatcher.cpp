/*
 * One thread reads the modem lines, tests them against the triggers and reports one hit at a time.
 * Start launches it, Stop ends it, and HandlerReturned releases it from the wait after a
 * notification. While it runs, the mutex guards the triggers and both flags; reads and callbacks
 * happen outside it.
 */
#include "platform/modemwatcher.h"

#include "platform/serialsystem.h"

void ModemWatcher::Start(qintptr handle, Notify notify, Lost lost) {
    Stop();
    m_handle = handle;
    m_notify = std::move(notify);
    m_lost = std::move(lost);
    m_stop = false;
    m_handlerRunning = false;
    m_thread = std::thread([this] { Run(); });
}

void ModemWatcher::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_triggers.Clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    // Only after the join, since Run reads through this handle without the lock.
    SerialSystem::CloseDuplicate(m_handle);
    m_handle = -1;
}

void ModemWatcher::HandlerReturned() {
    {
        std::lock_guard lock(m_mutex);
        m_handlerRunning = false;
    }
    m_wake.notify_all();
}

quint16 ModemWatcher::AddTrigger() {
    std::lock_guard lock(m_mutex);
    return m_triggers.Add();
}

void ModemWatcher::ArmTrigger(quint16 handle, quint8 mask, quint8 lines, bool activate) {
    std::lock_guard lock(m_mutex);
    m_triggers.Arm(handle, mask, lines, activate);
}

void ModemWatcher::Run() {
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        // The read may be a USB round trip: never under the lock.
        lock.unlock();
        const int lines = SerialSystem::ModemLines(m_handle);
        lock.lock();
        if (m_stop)
            break;
        if (lines < 0) {
            lock.unlock();
            m_lost();
            return;
        }
        if (const std::optional<quint16> fired = m_triggers.TakeFired(quint8(lines))) {
            // Set before the callback: a HandlerReturned call made during it then clears the flag,
            // and the wait below ends at once.
            m_handlerRunning = true;
            lock.unlock();
            m_notify(*fired);
            lock.lock();
            m_wake.wait(lock, [this] { return m_stop || !m_handlerRunning; });
            continue;
        }
        m_wake.wait_for(lock, PollInterval, [this] { return m_stop; });
    }
}
