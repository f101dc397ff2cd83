#include "platform/keyboard/repeatguardianloop.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

// Kept free of the C++ library's strings and streams, and of Xlib until the rates must be put
// back: the helper is a process that lives as long as the program, and each library it maps
// counts in the memory of the user's session.

namespace {
constexpr int GuardianSocket = 3;

struct NotedRates {
    bool noted = false;
    unsigned delayMs = 0;
    unsigned intervalMs = 0;
    char display[256] = {};
};

// Xlib opened only now, so that the guardian costs nothing of it while it waits.
void PutBack(const NotedRates& rates) {
    void* xlib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!xlib)
        return;
    using OpenDisplay = Display* (*)(const char*);
    using SetRate = Bool (*)(Display*, unsigned, unsigned, unsigned);
    using Sync = int (*)(Display*, Bool);
    using CloseDisplay = int (*)(Display*);
    const auto open = reinterpret_cast<OpenDisplay>(::dlsym(xlib, "XOpenDisplay"));
    const auto setRate = reinterpret_cast<SetRate>(::dlsym(xlib, "XkbSetAutoRepeatRate"));
    const auto sync = reinterpret_cast<Sync>(::dlsym(xlib, "XSync"));
    const auto close = reinterpret_cast<CloseDisplay>(::dlsym(xlib, "XCloseDisplay"));
    if (!open || !setRate || !sync || !close)
        return;
    Display* display = open(rates.display);
    if (!display)
        return; // the server has ended, and its rates with it
    setRate(display, XkbUseCoreKbd, rates.delayMs, rates.intervalMs);
    sync(display, False);
    close(display);
}

// Returns false for "done".
bool TakeLine(const char* line, NotedRates& rates) {
    if (std::strcmp(line, "done") == 0)
        return false;
    unsigned delay = 0;
    unsigned interval = 0;
    int consumed = 0;
    if (!rates.noted && std::sscanf(line, "note %u %u %n", &delay, &interval, &consumed) == 2 &&
        consumed > 0 && std::strlen(line + consumed) < sizeof rates.display) {
        rates.noted = true;
        rates.delayMs = delay;
        rates.intervalMs = interval;
        std::strcpy(rates.display, line + consumed);
    }
    return true;
}

void DetachFromCaller(int& socket) {
    // Ctrl+C in a terminal or a logout signals the whole process group; the program answers
    // those by putting the rates back itself, so the guardian waits for its word instead.
    constexpr int Ignored[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};
    for (int signal : Ignored)
        std::signal(signal, SIG_IGN);
    // The helper is started with these blocked, so that none can end it before it ignores them.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    [[maybe_unused]] const int changed = ::chdir("/");
    // Hold no terminal, pipe or file of whoever started the program beyond its end.
    if (const int nothing = ::open("/dev/null", O_RDWR); nothing >= 0) {
        for (int fd = 0; fd <= 2; ++fd)
            ::dup2(nothing, fd);
        if (nothing > 2)
            ::close(nothing);
    }
    if (socket != GuardianSocket && ::dup2(socket, GuardianSocket) == GuardianSocket)
        socket = GuardianSocket;
    ::close_range(GuardianSocket + 1, ~0U, 0);
}
} // namespace

void RunRepeatGuardian(int socket) {
    DetachFromCaller(socket);
    NotedRates rates;
    char pending[1024];
    std::size_t used = 0;
    for (;;) {
        const ssize_t got = ::read(socket, pending + used, sizeof pending - 1 - used);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        used += std::size_t(got);
        pending[used] = '\0';
        char* start = pending;
        for (char* end; (end = std::strchr(start, '\n')) != nullptr; start = end + 1) {
            *end = '\0';
            if (!TakeLine(start, rates))
                ::_exit(0);
        }
        used = std::size_t(pending + used - start);
        std::memmove(pending, start, used);
        // A line longer than any the program sends is no word of it.
        if (used == sizeof pending - 1)
            used = 0;
    }
    if (rates.noted)
        PutBack(rates);
    ::_exit(0);
}
