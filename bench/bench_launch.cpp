// Start-up of the real program against two plain Qt programs built in this tree, as a user
// waits for it: from the moment the process is started to its first window being mapped and
// then drawn on the X server, and the memory once it has settled. The floor builds the same kind
// of widget tree as the real main window; the bare window is the least a Qt Widgets program
// shows. The programs take turns in a rotating order on the same X server, so that a change in
// the machine's load hits all alike. Run by hand on a private X server, for example (one line)
//   xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" build/bench/bench/bench_launch
//       --runs 11 --ini data/beispiele/woerter/Zeigwort.ini
// Each program starts in a fresh directory holding the settings file given with --ini (with
// the original's modification time and a second old, as a settings file in use), in a
// process group of its own: processor time and memory are those of the whole group, helper
// processes included.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <poll.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

struct Options {
    std::string program = ZEIGWORT_EXECUTABLE;
    std::string floor = FLOOR_WINDOW_EXECUTABLE;
    std::string baseline = BARE_WINDOW_EXECUTABLE;
    std::string ini;
    int runs = 30;
    int warmup = 2;
    int settleMs = 1500;
    int timeoutMs = 20000;
};

struct Sample {
    double mapMs = 0;   // start -> the first top-level window mapped
    double drawnMs = 0; // start -> the first drawing into that window after it was mapped
    double cpuMs = 0;   // processor time the process group had used by then, all threads: on a
                        // loaded machine the fairer measure of the work it does
    long rssKiB = 0;    // resident memory of the process group after settling
    long pssKiB = 0;    // its proportional share, shared libraries divided among their users
    int processes = 0;  // how many processes the group had then
};

// Windows come and go while they are watched; a request on one that is already gone is no
// reason to stop.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "bench_launch: %s\n", message.c_str());
    std::exit(1);
}

double Ms(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The processor time of all threads of a process so far (the kernel's scheduler statistics,
// in nanoseconds).
double CpuMs(pid_t pid) {
    double total = 0;
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / "schedstat");
        double ns = 0;
        if (in >> ns)
            total += ns / 1e6;
    }
    return total;
}

// The processes of a process group, found by the group field of /proc/<pid>/stat.
std::vector<pid_t> GroupMembers(pid_t group) {
    std::vector<pid_t> members;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        std::getline(in, stat);
        // pid (comm) state ppid pgrp ...: comm may hold blanks and parentheses.
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos)
            continue;
        char state = 0;
        long parent = 0;
        long processGroup = 0;
        if (std::sscanf(stat.c_str() + close + 1, " %c %ld %ld", &state, &parent, &processGroup) ==
                3 &&
            processGroup == group && state != 'Z')
            members.push_back(pid_t(std::stol(name)));
    }
    return members;
}

double GroupCpuMs(pid_t group) {
    double total = 0;
    for (pid_t pid : GroupMembers(group))
        total += CpuMs(pid);
    return total;
}

long StatusKiB(pid_t pid, const char* file, const char* field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field, 0) == 0)
            return std::strtol(line.c_str() + std::strlen(field), nullptr, 10);
    }
    return -1;
}

class Launcher {
public:
    explicit Launcher(const Options& options)
        : m_options(options) {
        m_display = XOpenDisplay(nullptr);
        if (!m_display)
            Fail("no X display (run under xvfb-run)");
        XSetErrorHandler(IgnoreXError);
        int error = 0;
        if (!XDamageQueryExtension(m_display, &m_damageEvent, &error))
            Fail("the X server has no DAMAGE extension");
        XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
        XSync(m_display, False);
    }
    ~Launcher() { XCloseDisplay(m_display); }

    Sample Run(const std::string& program) {
        const std::filesystem::path dir = MakeDirectory();
        Drain();
        std::set<Window> created;
        std::map<Window, Damage> damages;

        const Clock::time_point start = Clock::now();
        const pid_t pid = fork();
        if (pid < 0)
            Fail(std::strerror(errno));
        // Also here, so that the group exists before the parent looks at it.
        if (pid > 0)
            setpgid(pid, pid);
        if (pid == 0) {
            // What the programs print (Qt's notes about the environment) is not measured.
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            if (chdir(dir.c_str()) != 0 || setpgid(0, 0) != 0)
                _exit(127);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }

        Sample sample;
        std::optional<Window> mapped;
        const Clock::time_point deadline = start + std::chrono::milliseconds(m_options.timeoutMs);
        while (sample.drawnMs == 0) {
            if (!WaitForEvent(deadline)) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
                Fail(program + " showed no window in time");
            }
            XEvent event;
            XNextEvent(m_display, &event);
            const Clock::time_point now = Clock::now();
            if (event.type == CreateNotify) {
                // Watched from its creation on, so that no drawing can come before the watch.
                const Window window = event.xcreatewindow.window;
                damages[window] = XDamageCreate(m_display, window, XDamageReportNonEmpty);
                created.insert(window);
            } else if (event.type == MapNotify && !mapped && created.count(event.xmap.window) &&
                       !event.xmap.override_redirect) {
                mapped = event.xmap.window;
                sample.mapMs = Ms(now - start);
            } else if (event.type == m_damageEvent + XDamageNotify) {
                const auto* damage = reinterpret_cast<const XDamageNotifyEvent*>(&event);
                XDamageSubtract(m_display, damage->damage, None, None);
                if (mapped && damage->drawable == *mapped) {
                    sample.drawnMs = Ms(now - start);
                    sample.cpuMs = GroupCpuMs(pid);
                }
            }
        }

        std::this_thread::sleep_for(std::chrono::milliseconds(m_options.settleMs));
        for (pid_t member : GroupMembers(pid)) {
            sample.rssKiB += std::max(0L, StatusKiB(member, "status", "VmRSS:"));
            sample.pssKiB += std::max(0L, StatusKiB(member, "smaps_rollup", "Pss:"));
            ++sample.processes;
        }
        Stop(pid);
        for (const auto& [window, damage] : damages)
            XDamageDestroy(m_display, damage);
        XSync(m_display, False);
        std::filesystem::remove_all(dir);
        return sample;
    }

private:
    std::filesystem::path MakeDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench_launch_XXXXXX");
        if (!mkdtemp(pattern.data()))
            Fail("cannot create a temporary directory");
        const std::filesystem::path dir = pattern;
        if (!m_options.ini.empty()) {
            std::filesystem::copy_file(m_options.ini, dir / "Zeigwort.ini");
            std::filesystem::last_write_time(dir / "Zeigwort.ini",
                                             std::filesystem::last_write_time(m_options.ini));
            // Nor was it written a moment ago (its change time is that of the copy): the
            // program reads a file changed within the last second afresh each time.
            std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        }
        return dir;
    }

    void Drain() {
        XSync(m_display, False);
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
        }
    }

    bool WaitForEvent(Clock::time_point deadline) {
        while (!XPending(m_display)) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
            poll(&fd, 1, int(left.count()));
        }
        return true;
    }

    // Asks the program to end as a logout would, and waits; a program that does not end is
    // killed. Helpers it left behind in its group (which have no reason to stay) go as well, so
    // that they do not count in the next start.
    static void Stop(pid_t pid) {
        kill(pid, SIGTERM);
        bool ended = false;
        for (int i = 0; i < 500 && !ended; ++i) {
            ended = waitpid(pid, nullptr, WNOHANG) == pid;
            if (!ended)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        for (int i = 0; i < 100 && !GroupMembers(pid).empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        kill(-pid, SIGKILL);
    }

    const Options& m_options;
    Display* m_display;
    int m_damageEvent = 0;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(std::ceil(q * values.size())) - 1)];
}

template <typename Field>
std::vector<double> Column(const std::vector<Sample>& samples, Field field) {
    std::vector<double> values;
    for (const Sample& sample : samples)
        values.push_back(double(sample.*field));
    return values;
}

Options Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                Fail(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--runs")
            options.runs = std::stoi(value());
        else if (arg == "--warmup")
            options.warmup = std::stoi(value());
        else if (arg == "--settle-ms")
            options.settleMs = std::stoi(value());
        else if (arg == "--ini")
            options.ini = value();
        else if (arg == "--program")
            options.program = value();
        else if (arg == "--floor")
            options.floor = value();
        else if (arg == "--baseline")
            options.baseline = value();
        else
            Fail("usage: bench_launch [--runs N] [--warmup N] [--settle-ms MS] [--ini FILE] "
                 "[--program PATH] [--floor PATH] [--baseline PATH]");
    }
    // The programs start in directories of their own.
    options.program = std::filesystem::absolute(options.program);
    options.floor = std::filesystem::absolute(options.floor);
    options.baseline = std::filesystem::absolute(options.baseline);
    if (options.runs < 1)
        Fail("--runs must be at least 1");
    return options;
}
} // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    Launcher launcher(options);
    constexpr int Count = 3;
    const std::string programs[Count] = {options.program, options.floor, options.baseline};
    std::vector<Sample> samples[Count];
    for (int i = 0; i < options.warmup; ++i)
        for (const std::string& program : programs)
            launcher.Run(program);
    for (int i = 0; i < options.runs; ++i) {
        // Each program takes each place in the order in turn, forwards and backwards.
        std::vector<int> order;
        for (int k = 0; k < Count; ++k)
            order.push_back((i / 2 + k) % Count);
        if (i % 2)
            std::reverse(order.begin(), order.end());
        for (int k : order)
            samples[k].push_back(launcher.Run(programs[k]));
    }

    std::printf("%d runs each, interleaved, settled %d ms; CPU and memory of the process group\n",
                options.runs, options.settleMs);
    std::printf("%-18s %10s %10s %10s %10s %10s %8s %8s %5s\n", "", "map p50", "drawn p50",
                "drawn p90", "drawn min", "CPU p50", "RSS MiB", "PSS MiB", "procs");
    enum { Mapped, Drawn, Rss, Cpu, Pss, Fields };
    double medians[Count][Fields];
    std::string names[Count];
    for (int k = 0; k < Count; ++k) {
        names[k] = std::filesystem::path(programs[k]).filename();
        const auto drawn = Column(samples[k], &Sample::drawnMs);
        medians[k][Mapped] = Median(Column(samples[k], &Sample::mapMs));
        medians[k][Drawn] = Median(drawn);
        medians[k][Rss] = Median(Column(samples[k], &Sample::rssKiB));
        medians[k][Cpu] = Median(Column(samples[k], &Sample::cpuMs));
        medians[k][Pss] = Median(Column(samples[k], &Sample::pssKiB));
        std::printf("%-18s %7.1f ms %7.1f ms %7.1f ms %7.1f ms %7.1f ms %8.1f %8.1f %5.0f\n",
                    names[k].c_str(), medians[k][Mapped], medians[k][Drawn], Quantile(drawn, 0.9),
                    *std::min_element(drawn.begin(), drawn.end()), medians[k][Cpu],
                    medians[k][Rss] / 1024, medians[k][Pss] / 1024,
                    Median(Column(samples[k], &Sample::processes)));
    }
    for (int k = 1; k < Count; ++k)
        std::printf("ratio %s / %s: mapped %.2f, drawn %.2f, CPU %.2f, RSS %.2f, PSS %.2f\n",
                    names[0].c_str(), names[k].c_str(), medians[0][Mapped] / medians[k][Mapped],
                    medians[0][Drawn] / medians[k][Drawn], medians[0][Cpu] / medians[k][Cpu],
                    medians[0][Rss] / medians[k][Rss], medians[0][Pss] / medians[k][Pss]);
    return 0;
}
