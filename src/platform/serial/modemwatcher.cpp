#include "platform/serial/modemwatcher.h"

#include "platform/serial/comport.h"
#include "platform/serial/modemchangewait.h"
#include "platform/serial/serialsystem.h"

namespace {
// The lines a driver's wait reports; the ring indicator is left to the regular looks.
constexpr int WaitedLines = MsCts | MsDsr | MsDcd;
} // namespace

void ModemWatcher::Start(qintptr handle, Notify notify, Lost lost) {
    Stop();
    m_handle = handle;
    m_notify = std::move(notify);
    m_lost = std::move(lost);
    m_stop = false;
    m_ended = false;
    m_handlerRunning = false;
    m_polling = false;
    m_lookSoon = false;
    m_waiting = false;
    m_lastLines = -1;
    m_changesSleptThrough = 0;
    m_thread = std::thread([this] { Run(); });
    m_checker = std::thread([this] { Check(); });
}

void ModemWatcher::Stop() {
    std::unique_lock lock(m_mutex);
    m_stop = true;
    m_triggers.Clear();
    m_wake.notify_all();
    m_checkWake.notify_all();
    // A thread asleep in the driver does not see the flag. The interrupt may come just before it
    // begins to sleep and be lost: repeat it until the thread has ended.
    while (m_thread.joinable() && !m_ended) {
        ModemChangeWait::Interrupt(m_thread);
        m_wake.wait_for(lock, std::chrono::milliseconds(2), [this] { return m_ended; });
    }
    lock.unlock();
    if (m_checker.joinable())
        m_checker.join();
    if (m_thread.joinable())
        m_thread.join();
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
    // Armed with lines other than the watcher saw last: the watcher may already sleep past a
    // change that this trigger is to report.
    if (activate && m_lastLines >= 0 && (m_lastLines & mask) != (lines & mask))
        LookSoon();
}

void ModemWatcher::SetTriggerDelay(quint16 handle, int milliseconds) {
    std::lock_guard lock(m_mutex);
    m_triggers.SetDelay(handle, milliseconds);
}

void ModemWatcher::LookSoon() {
    if (m_stop)
        return;
    m_lookSoon = true;
    m_wake.notify_all();
    ModemChangeWait::Interrupt(m_thread);
}

void ModemWatcher::Run() {
    ModemChangeWait changes(m_handle);
    std::unique_lock lock(m_mutex);
    bool timedOut = false;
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
            lock.lock();
            break;
        }
        // A change found when a wait ran out was slept through by the driver (or came in the
        // instant between the end of the wait and this look). Twice: the driver does not report
        // changes, like a UART without modem-status interrupts: poll it.
        const bool changed = m_lastLines >= 0 && ((lines ^ m_lastLines) & WaitedLines);
        if (changed && timedOut && ++m_changesSleptThrough >= 2)
            m_polling = true;
        m_lastLines = lines;
        if (const std::optional<quint16> fired = m_triggers.TakeFired(quint8(lines))) {
            // Nothing is looked at meanwhile: the handler reads the lines after the delay, and
            // what changes later fires the trigger it arms again.
            if (const int delay = m_triggers.Delay(*fired); delay > 0) {
                m_wake.wait_for(lock, std::chrono::milliseconds(delay), [this] { return m_stop; });
                if (m_stop)
                    break;
            }
            m_handlerRunning = true;
            lock.unlock();
            m_notify(*fired);
            lock.lock();
            m_wake.wait(lock, [this] { return m_stop || !m_handlerRunning; });
            timedOut = false;
            continue;
        }
        timedOut = AwaitChange(lock, changes);
    }
    m_ended = true;
    m_wake.notify_all();
    m_checkWake.notify_all();
}

bool ModemWatcher::AwaitChange(std::unique_lock<std::mutex>& lock, ModemChangeWait& changes) {
    if (m_lookSoon) {
        m_lookSoon = false;
        return false;
    }
    if (m_polling) {
        m_wake.wait_for(lock, PollInterval, [this] { return m_stop || m_lookSoon; });
        m_lookSoon = false;
        return false;
    }
    m_waiting = true;
    ++m_waitNumber;
    m_checkWake.notify_all();
    lock.unlock();
    const ModemChangeWait::Outcome outcome = changes.Wait(LongestWait);
    lock.lock();
    m_waiting = false;
    const bool interrupted = m_lookSoon || m_stop;
    m_lookSoon = false;
    switch (outcome) {
    case ModemChangeWait::Outcome::Changed:
        return false;
    case ModemChangeWait::Outcome::Ended:
        return !interrupted;
    case ModemChangeWait::Outcome::Unsupported:
    case ModemChangeWait::Outcome::Failed:
        // Unsupported: polled from now on. Failed: the next read tells whether the device is
        // gone; if it is not, polling is what is left.
        m_polling = true;
        return false;
    }
    return false;
}

void ModemWatcher::Check() {
    std::unique_lock lock(m_mutex);
    quint64 checked = 0;
    while (true) {
        m_checkWake.wait(
            lock, [&] { return m_stop || m_ended || (m_waiting && m_waitNumber != checked); });
        if (m_ended || m_stop)
            return;
        checked = m_waitNumber;
        const int seen = m_lastLines;
        const auto waitGoesOn = [&] { return !m_stop && m_waiting && m_waitNumber == checked; };
        std::chrono::milliseconds since{0};
        for (const std::chrono::milliseconds at : {FirstCheck, SecondCheck, LastCheck}) {
            m_checkWake.wait_for(lock, at - since, [&] { return !waitGoesOn(); });
            since = at;
            if (!waitGoesOn())
                break;
            lock.unlock();
            const int lines = SerialSystem::ModemLines(m_handle);
            lock.lock();
            if (!waitGoesOn())
                break;
            // Also when the read fails: the watcher's own look finds out why. Repeated at the
            // next check should the watcher not have begun to sleep when it was woken.
            if (lines < 0 || ((lines ^ seen) & WaitedLines))
                LookSoon();
        }
    }
}
