/*
 * Turns SIGINT, SIGTERM and SIGHUP into calls of the stored function through a socket pair: the
 * signal handler writes a byte to one end, and a notifier on the other end has the event loop run
 * OnWake.
 */
#include "platform/desktop/terminationsignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int wakeFds[2] = {-1, -1};
std::function<void()> terminationHandler;

extern "C" void WakeOnSignal(int) {
    const char byte = 1;
    // Only async-signal-safe calls here; a full socket already holds a pending wake-up.
    [[maybe_unused]] const ssize_t written = ::write(wakeFds[0], &byte, 1);
}

void OnWake() {
    char buffer[16];
    // Takes up to 16 bytes at once, so three signals in quick succession can lead to a single
    // call.
    [[maybe_unused]] const ssize_t got = ::read(wakeFds[1], buffer, sizeof buffer);
    if (terminationHandler)
        terminationHandler();
}
} // namespace

void OnTerminationRequest(std::function<void()> handler) {
    terminationHandler = std::move(handler);
    if (wakeFds[0] >= 0)
        return; // installed before: only the function changes
    // Non-blocking, so that a write from the signal handler never stalls.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, wakeFds) != 0)
        return;
    auto* notifier =
        new QSocketNotifier(wakeFds[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, &OnWake);
    struct sigaction action = {};
    action.sa_handler = WakeOnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}
