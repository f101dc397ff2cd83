#include "platform/keyboard/repeatguardian.h"
#include "platform/keyboard/x11repeatguardian.h"

#include "platform/keyboard/repeatguardianloop.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

// The guardian is a small helper process started before anything else runs, joined to the
// program by a socket. The program tells it the rates noted at start and, when it has put them
// back itself, that it is done. The end of the socket without that word means the program is
// gone some other way: then the guardian puts the noted rates back on a connection of its own.
//
// The helper is its own small executable, started without copying the program (no fork of a
// process that has Qt mapped): it needs only the C library until it has to put rates back.
// Where it cannot be started, a forked copy of the program does the same work.

extern char** environ;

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

// The helper lies where the installation puts it relative to the program's own executable
// (the build tree has the same layout).
std::string HelperPath() {
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return {};
    std::string path(self, std::size_t(length));
    path.erase(path.rfind('/') + 1);
    return path + ZEIGWORT_GUARDIAN_RELATIVE_PATH;
}

// Starts the helper with the socket as its descriptor 3; false when it could not be started.
bool SpawnHelper(int socket) {
    const std::string helper = HelperPath();
    if (helper.empty() || ::access(helper.c_str(), X_OK) != 0)
        return false;
    // Descriptor 3 must not be the socket itself: dup2 onto itself would keep its close-on-exec.
    const int source = socket == 3 ? ::fcntl(socket, F_DUPFD_CLOEXEC, 4) : socket;
    if (source < 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_adddup2(&actions, source, 3);
    // Blocked until the helper ignores them: a Ctrl+C meant for the program cannot end it first.
    sigset_t blocked;
    sigemptyset(&blocked);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE})
        sigaddset(&blocked, signal);
    posix_spawnattr_setsigmask(&attributes, &blocked);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    char* const arguments[] = {const_cast<char*>("zeigwort-guardian"), nullptr};
    pid_t child = 0;
    const int result =
        ::posix_spawn(&child, helper.c_str(), &actions, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (source != socket)
        ::close(source);
    return result == 0;
}

bool ForkGuardian(int socket) {
    const pid_t child = ::fork();
    if (child == 0)
        RunRepeatGuardian(socket);
    return child > 0;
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
    const bool started = SpawnHelper(ends[1]) || ForkGuardian(ends[1]);
    ::close(ends[1]);
    if (!started) {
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
