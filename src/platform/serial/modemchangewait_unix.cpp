#include "platform/serial/modemchangewait.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <mutex>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <type_traits>
#include <unistd.h>

static_assert(std::is_same_v<timer_t, void*>, "a timer is kept as a pointer");

namespace {

// The kernel's "no such request" before the tty core turns it into ENOTTY; some drivers let it
// through.
constexpr int NoIoctlCommand = 515;

// A signal of our own ends a wait: the request sleeps interruptibly and returns EINTR, since the
// handler is installed without SA_RESTART.
int WakeSignal() {
    return SIGRTMIN + 5;
}

extern "C" void IgnoreWake(int) {}

void InstallWakeHandler() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        struct sigaction action = {};
        action.sa_handler = IgnoreWake;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        ::sigaction(WakeSignal(), &action, nullptr);
    });
}

void SetTimer(void* timer, std::chrono::milliseconds period) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(period);
    const timespec every{time_t(seconds.count()),
                         long(std::chrono::nanoseconds(period - seconds).count())};
    // Repeating: should it run out before the request has begun, the next expiry still ends it.
    const itimerspec setting{every, every};
    ::timer_settime(timer, 0, &setting, nullptr);
}

} // namespace

ModemChangeWait::ModemChangeWait(qintptr handle)
    : m_handle(handle) {
    InstallWakeHandler();
    sigset_t wake;
    sigemptyset(&wake);
    sigaddset(&wake, WakeSignal());
    pthread_sigmask(SIG_UNBLOCK, &wake, nullptr);
    // The time limit is a timer that signals this thread alone.
    sigevent event = {};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = WakeSignal();
    // glibc names the thread field only internally (sigev_notify_thread_id in the kernel).
    event._sigev_un._tid = pid_t(::syscall(SYS_gettid));
    timer_t timer = nullptr;
    if (::timer_create(CLOCK_MONOTONIC, &event, &timer) == 0) {
        m_timer = timer;
        m_supported = m_handle >= 0;
    }
}

ModemChangeWait::~ModemChangeWait() {
    if (m_timer)
        ::timer_delete(m_timer);
}

ModemChangeWait::Outcome ModemChangeWait::Wait(std::chrono::milliseconds longest) {
    if (!m_supported)
        return Outcome::Unsupported;
    SetTimer(m_timer, longest);
    const int result = ::ioctl(int(m_handle), TIOCMIWAIT,
                               static_cast<unsigned long>(TIOCM_CTS | TIOCM_DSR | TIOCM_CD));
    const int error = errno;
    SetTimer(m_timer, std::chrono::milliseconds(0));
    if (result == 0)
        return Outcome::Changed;
    switch (error) {
    case EINTR:
        return Outcome::Ended;
    case ENOTTY:
    case EINVAL:
    case ENOSYS:
    case NoIoctlCommand:
        m_supported = false;
        return Outcome::Unsupported;
    default:
        return Outcome::Failed;
    }
}

void ModemChangeWait::Interrupt(std::thread& waiting) {
    // Before any signal is sent, so that it can never end the process.
    InstallWakeHandler();
    if (waiting.joinable())
        ::pthread_kill(waiting.native_handle(), WakeSignal());
}
