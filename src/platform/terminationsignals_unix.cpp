/*
 * Turns SIGINT, SIGTERM and SIGHUP into an ordinary call on Qt's event loop: the signal handler
 * writes a byte into one end of a socket pair, and a notifier on the other end runs the caller's
 * function.
 */
#include "terminationsignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int wakeFds[2] = {-1, -1};

extern "C" void WakeOnSignal(int) {
    const char byte = 1;
    // Only async-signal-safe calls here; a full pipe already holds a pending wake-up.
    [[maybe_unused]] const ssize_t written = ::write(wakeFds[0], &byte, 1);
}
} // namespace

void OnTerminationRequest(std::function<void()> handler) {
    // A second call returns here, so the first handler stays in force.
    if (wakeFds[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wakeFds) != 0)
        return;
    auto* notifier =
        new QSocketNotifier(wakeFds[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [handler = std::move(handler)] {
                         char buffer[16];
                         [[maybe_unused]] const ssize_t got = ::read(wakeFds[1], buffer, 16);
                         handler();
                     });
    // Installed last, because the signal handler writes to sockets that must already exist.
    struct sigaction action = {};
    action.sa_handler = WakeOnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}
