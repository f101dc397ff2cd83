// Preloaded into a test process, this makes pseudo terminals answer the modem-control
// requests that only real serial ports know, from files a test writes:
//   $MODEMSHIM_STATE      the input lines, as words: "CTS DSR DCD RI", or "EIO" for a device
//                         that went away
//   $MODEMSHIM_STATE.out  written here: the output lines the program raised ("DTR RTS")
//   $MODEMSHIM_DENY       a device path whose opening is refused for lack of permission
//   $MODEMSHIM_WAIT       "none": TIOCMIWAIT is refused with ENOTTY, as the tty core answers for
//                         drivers that cannot wait (cp210x); otherwise it waits as 8250, ftdi
//                         or pl2303 do: until a watched line differs from the state at its
//                         start, ending with EINTR when a signal arrives; "silent": it waits
//                         but reports no change, as a UART without modem-status interrupts
//   $MODEMSHIM_STATE.race if present when a wait begins, it replaces the state just before the
//                         wait takes its starting state: a change the wait does not report
//   $MODEMSHIM_STATE.waits written here: "WAITING BEGUN", the waits under way and begun so far
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {
std::mutex outputLock;
int outputLines = 0;

// Unix 98 pseudo terminal slaves have the major numbers 136 to 143.
bool IsPseudoTerminal(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISCHR(status.st_mode))
        return false;
    const unsigned number = major(status.st_rdev);
    return number >= 136 && number <= 143;
}

int ParseLines(const char* text) {
    if (std::strstr(text, "EIO"))
        return -1;
    int lines = 0;
    if (std::strstr(text, "CTS"))
        lines |= TIOCM_CTS;
    if (std::strstr(text, "DSR"))
        lines |= TIOCM_DSR;
    if (std::strstr(text, "DCD"))
        lines |= TIOCM_CAR;
    if (std::strstr(text, "RI"))
        lines |= TIOCM_RNG;
    return lines;
}

// -1 with errno EIO for a device that went away. The file is read again only when it was
// replaced or changed, so that polling the lines costs about what the real request costs.
int InputLines() {
    static std::mutex cacheLock;
    static struct stat cached {};
    static int cachedLines = 0;
    const char* path = std::getenv("MODEMSHIM_STATE");
    struct stat status {};
    if (!path || ::stat(path, &status) != 0)
        return 0;
    std::lock_guard lock(cacheLock);
    if (status.st_ino != cached.st_ino || status.st_size != cached.st_size ||
        status.st_mtim.tv_sec != cached.st_mtim.tv_sec ||
        status.st_mtim.tv_nsec != cached.st_mtim.tv_nsec) {
        std::FILE* file = std::fopen(path, "re");
        if (!file)
            return 0;
        char text[128] = {};
        const size_t length = std::fread(text, 1, sizeof text - 1, file);
        std::fclose(file);
        text[length] = '\0';
        cachedLines = ParseLines(text);
        cached = status;
    }
    if (cachedLines < 0)
        errno = EIO;
    return cachedLines;
}

void WriteOutputLines() {
    const char* path = std::getenv("MODEMSHIM_STATE");
    if (!path)
        return;
    const std::string out = std::string(path) + ".out";
    if (std::FILE* file = std::fopen(out.c_str(), "we")) {
        std::fprintf(file, "%s%s\n", (outputLines & TIOCM_DTR) ? "DTR " : "",
                     (outputLines & TIOCM_RTS) ? "RTS" : "");
        std::fclose(file);
    }
}

// Written in place at a fixed width, since a wait should cost about what the driver's costs.
void CountWaits(int change) {
    static std::mutex countLock;
    static std::string countPath;
    static int countFile = -1;
    static int waiting = 0;
    static int begun = 0;
    const char* path = std::getenv("MODEMSHIM_STATE");
    if (!path)
        return;
    std::lock_guard lock(countLock);
    const std::string counts = std::string(path) + ".waits";
    if (counts != countPath) {
        if (countFile >= 0)
            ::close(countFile);
        countFile = ::open(counts.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        countPath = counts;
        waiting = 0;
        begun = 0;
    }
    waiting += change;
    if (change > 0)
        ++begun;
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%9d %9d\n", waiting, begun);
    if (countFile >= 0) [[maybe_unused]]
        const ssize_t written = ::pwrite(countFile, text, size_t(length), 0);
}

bool WaitSupported() {
    const char* mode = std::getenv("MODEMSHIM_WAIT");
    return !mode || std::strcmp(mode, "none") != 0;
}

// Whether the notifications read now tell of the state file; the shim's own files are ignored.
bool StateReplaced(int notifications, const std::string& name) {
    alignas(inotify_event) char buffer[4096];
    bool replaced = false;
    ssize_t length = 0;
    while ((length = ::read(notifications, buffer, sizeof buffer)) > 0) {
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            replaced = replaced || (event->len > 0 && name == event->name);
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    return replaced;
}

// Closing notifications waits for a grace period of several milliseconds, which a driver's wait
// does not cost: a thread that ends leaves its notifications to the next one that waits.
std::mutex spareLock;
std::vector<std::pair<int, std::string>> spareNotifications;

// Notifications of the state file's directory, kept per thread from one wait to the next.
struct DirectoryNotifications {
    int fd = -1;
    std::string directory;
    ~DirectoryNotifications() {
        if (fd >= 0) {
            std::lock_guard lock(spareLock);
            spareNotifications.emplace_back(fd, directory);
        }
    }
    bool Watch(const std::string& wanted) {
        if (fd >= 0 && directory == wanted)
            return true;
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        directory = wanted;
        {
            std::lock_guard lock(spareLock);
            for (auto spare = spareNotifications.begin(); spare != spareNotifications.end();
                 ++spare) {
                if (spare->second == wanted) {
                    fd = spare->first;
                    spareNotifications.erase(spare);
                    return true;
                }
            }
        }
        fd = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (fd >= 0 && ::inotify_add_watch(fd, wanted.empty() ? "." : wanted.c_str(),
                                           IN_MOVED_TO | IN_CLOSE_WRITE | IN_CREATE) < 0) {
            ::close(fd);
            fd = -1;
        }
        return fd >= 0;
    }
};

// TIOCMIWAIT: sleeps until one of the lines in the mask differs from the state at the start. The
// state file is replaced whole by renaming, which the directory's notifications tell.
int WaitForChange(unsigned long mask) {
    const char* path = std::getenv("MODEMSHIM_STATE");
    if (!path) {
        errno = EINVAL;
        return -1;
    }
    const std::string state = path;
    const std::string directory = state.substr(0, state.find_last_of('/') + 1);
    const std::string name = state.substr(directory.size());
    thread_local DirectoryNotifications notifications;
    if (!notifications.Watch(directory)) {
        errno = ENOMEM;
        return -1;
    }
    // What was told before this wait is of no interest.
    StateReplaced(notifications.fd, name);
    const char* mode = std::getenv("MODEMSHIM_WAIT");
    const bool reports = !mode || std::strcmp(mode, "silent") != 0;
    const std::string race = state + ".race";
    std::rename(race.c_str(), state.c_str());
    const int start = InputLines();
    int result = -1;
    int error = EIO;
    CountWaits(+1);
    while (start >= 0) {
        pollfd ready{notifications.fd, POLLIN, 0};
        if (::poll(&ready, 1, -1) < 0) {
            if (errno == EINTR) {
                error = EINTR;
                break;
            }
            continue;
        }
        if (!StateReplaced(notifications.fd, name))
            continue;
        const int now = InputLines();
        if (now < 0)
            break;
        if (reports && ((now ^ start) & int(mask))) {
            result = 0;
            break;
        }
    }
    CountWaits(-1);
    if (result < 0)
        errno = error;
    return result;
}

bool Denied(const char* path) {
    const char* denied = std::getenv("MODEMSHIM_DENY");
    return path && denied && *denied && std::strcmp(path, denied) == 0;
}

template <class Function> Function Next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}
} // namespace

extern "C" {

int ioctl(int fd, unsigned long request, ...) {
    va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    static const auto next = Next<int (*)(int, unsigned long, void*)>("ioctl");
    switch (request) {
    case TIOCMGET:
    case TIOCMBIS:
    case TIOCMBIC:
    case TIOCMSET:
    case TIOCMIWAIT:
        break;
    default:
        return next(fd, request, argument);
    }
    if (!IsPseudoTerminal(fd))
        return next(fd, request, argument);
    if (request == TIOCMIWAIT) {
        if (WaitSupported())
            return WaitForChange(reinterpret_cast<unsigned long>(argument));
        errno = ENOTTY;
        return -1;
    }
    const int input = InputLines();
    if (input < 0)
        return -1;
    std::lock_guard lock(outputLock);
    const int value = argument ? *static_cast<int*>(argument) : 0;
    switch (request) {
    case TIOCMGET:
        *static_cast<int*>(argument) = input | outputLines;
        return 0;
    case TIOCMBIS:
        outputLines |= value & (TIOCM_DTR | TIOCM_RTS);
        break;
    case TIOCMBIC:
        outputLines &= ~value;
        break;
    default:
        outputLines = value & (TIOCM_DTR | TIOCM_RTS);
        break;
    }
    WriteOutputLines();
    return 0;
}

#define SHIM_OPEN(name)                                                                            \
    int name(const char* path, int flags, ...) {                                                   \
        mode_t mode = 0;                                                                           \
        if (flags & (O_CREAT | O_TMPFILE)) {                                                       \
            va_list arguments;                                                                     \
            va_start(arguments, flags);                                                            \
            mode = va_arg(arguments, mode_t);                                                      \
            va_end(arguments);                                                                     \
        }                                                                                          \
        if (Denied(path)) {                                                                        \
            errno = EACCES;                                                                        \
            return -1;                                                                             \
        }                                                                                          \
        static const auto next = Next<int (*)(const char*, int, ...)>(#name);                      \
        return next(path, flags, mode);                                                            \
    }

SHIM_OPEN(open)
SHIM_OPEN(open64)

#define SHIM_OPENAT(name)                                                                          \
    int name(int directory, const char* path, int flags, ...) {                                    \
        mode_t mode = 0;                                                                           \
        if (flags & (O_CREAT | O_TMPFILE)) {                                                       \
            va_list arguments;                                                                     \
            va_start(arguments, flags);                                                            \
            mode = va_arg(arguments, mode_t);                                                      \
            va_end(arguments);                                                                     \
        }                                                                                          \
        if (Denied(path)) {                                                                        \
            errno = EACCES;                                                                        \
            return -1;                                                                             \
        }                                                                                          \
        static const auto next = Next<int (*)(int, const char*, int, ...)>(#name);                 \
        return next(directory, path, flags, mode);                                                 \
    }

SHIM_OPENAT(openat)
SHIM_OPENAT(openat64)
}
