#include "platform/repeatguardian.h"
#include "platform/x11repeatguardian.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

// The guardian is a child of the program, forked before anything else runs, joined to it by a
// socket. The program tells it the rates noted at start and, when it has put them back
// itself, that it is done. The end of the socket without that word means the program is gone
// some other way: then the guardian puts the noted rates back on a connection of its own.

namespace {
int guardianSocket = -1;

constexpr char NoteWord[] = "note";
constexpr char DoneWord[] = "done";

void Send(const std::string& line) {
    if (guardianSocket < 0)
        return;
    // The guardian may be gone; that must not end the program by SIGPIPE.
    [[maybe_unused]] const ssize_t sent =
        ::send(guardianSocket, line.data(), line.size(), MSG_NOSIGNAL);
}

struct NotedRates {
    bool noted = false;
    unsigned delayMs = 0;
    unsigned intervalMs = 0;
    std::string display;
};

void PutBack(const NotedRates& rates) {
    Display* display = XOpenDisplay(rates.display.c_str());
    if (!display)
        return; // the server has ended, and its rates with it
    XkbSetAutoRepeatRate(display, XkbUseCoreKbd, rates.delayMs, rates.intervalMs);
    XSync(display, False);
    XCloseDisplay(display);
}

// "note <delay> <interval> <display>" or "done". Returns false for "done".
bool TakeLine(const std::string& line, NotedRates& rates) {
    if (line == DoneWord)
        return false;
    unsigned delay = 0;
    unsigned interval = 0;
    int consumed = 0;
    if (std::sscanf(line.c_str(), "note %u %u %n", &delay, &interval, &consumed) == 2 &&
        consumed > 0 && !rates.noted) {
        rates = {true, delay, interval, line.substr(std::size_t(consumed))};
    }
    return true;
}

[[noreturn]] void RunGuardian(int socket) {
    // Ctrl+C in a terminal or a logout signals the whole process group; the program answers
    // those by putting the rates back itself, so the guardian waits for its word instead.
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE})
        std::signal(signal, SIG_IGN);
    [[maybe_unused]] const int changed = ::chdir("/");
    // Hold no terminal, pipe or file of whoever started the program beyond its end.
    if (const int nothing = ::open("/dev/null", O_RDWR); nothing >= 0) {
        for (int fd : {0, 1, 2})
            ::dup2(nothing, fd);
        if (nothing > 2)
            ::close(nothing);
    }
    if (socket != 3 && ::dup2(socket, 3) == 3)
        socket = 3;
    ::close_range(4, ~0U, 0);

    NotedRates rates;
    std::string pending;
    char buffer[512];
    for (;;) {
        const ssize_t got = ::read(socket, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        pending.append(buffer, std::size_t(got));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!TakeLine(line, rates))
                ::_exit(0);
        }
    }
    if (rates.noted)
        PutBack(rates);
    ::_exit(0);
}
} // namespace

void StartRepeatGuardian() {
    if (guardianSocket >= 0)
        return;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return; // no X server to change rates on
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return;
    // Not waited for: start must not wait until the scheduler has run the child. Once it has
    // ended, it is a zombie only until the program ends too.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        RunGuardian(ends[1]);
    }
    ::close(ends[1]);
    if (child < 0) {
        ::close(ends[0]);
        return;
    }
    guardianSocket = ends[0];
}

void GuardianNoteRates(const char* displayName, unsigned delayMs, unsigned intervalMs) {
    Send(std::string(NoteWord) + ' ' + std::to_string(delayMs) + ' ' + std::to_string(intervalMs) +
         ' ' + (displayName ? displayName : "") + '\n');
}

void GuardianRatesRestored() {
    Send(std::string(DoneWord) + '\n');
    if (guardianSocket >= 0) {
        ::close(guardianSocket);
        guardianSocket = -1;
    }
}
