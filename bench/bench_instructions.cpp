// Start-up of the real program against the floor program (see bench_launch) in instructions
// instead of wall time: each runs under callgrind from its start to its first top-level window
// mapped and then drawn on the X server, when callgrind is told to write its counts and the
// program is ended. Unlike times on a loaded machine, the counts hardly vary from run to run.
// Needs valgrind; run by hand on a private X server, for example (one line)
//   xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" build/rel/bench/bench_instructions
//       --ini data/beispiele/woerter/Zeigwort.ini
// Only the program's own process is counted, helper processes not.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "bench_instructions: %s\n", message.c_str());
    std::exit(1);
}

int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// The total of the first dump callgrind wrote into `out` (as out.1).
long long DumpedTotal(const std::string& out) {
    std::ifstream file(out + ".1");
    std::string line;
    while (std::getline(file, line)) {
        for (const char* key : {"totals:", "summary:"}) {
            if (line.rfind(key, 0) == 0)
                return std::stoll(line.substr(std::string(key).size()));
        }
    }
    return -1;
}

long long Count(Display* display, int damageEvent, const std::string& program,
                const std::string& ini) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "bench_instructions_XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        Fail("cannot create a temporary directory");
    const std::filesystem::path dir = pattern;
    if (!ini.empty()) {
        std::filesystem::copy_file(ini, dir / "Zeigwort.ini");
        // A settings file in use: not one written a moment ago.
        std::filesystem::last_write_time(dir / "Zeigwort.ini",
                                         std::filesystem::file_time_type::clock::now() -
                                             std::chrono::hours(1));
    }
    const std::string out = (dir / "callgrind.out").string();

    const pid_t pid = fork();
    if (pid == 0) {
        // What the program prints (Qt's notes about the environment) is not wanted here.
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        if (chdir(dir.c_str()) != 0)
            _exit(127);
        const std::string outOption = "--callgrind-out-file=" + out;
        execlp("valgrind", "valgrind", "--tool=callgrind", "--quiet", outOption.c_str(),
               program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::set<Window> created;
    Window mapped = None;
    for (bool drawn = false; !drawn;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify) {
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            created.insert(event.xcreatewindow.window);
        } else if (event.type == MapNotify && mapped == None && created.count(event.xmap.window) &&
                   !event.xmap.override_redirect) {
            mapped = event.xmap.window;
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto* damage = reinterpret_cast<const XDamageNotifyEvent*>(&event);
            XDamageSubtract(display, damage->damage, None, None);
            drawn = mapped != None && damage->drawable == mapped;
        }
    }
    const std::string dump = "callgrind_control --dump " + std::to_string(pid) + " >/dev/null 2>&1";
    if (std::system(dump.c_str()) != 0)
        Fail("callgrind_control failed");
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    const long long total = DumpedTotal(out);
    std::filesystem::remove_all(dir);
    if (total < 0)
        Fail("no counts from callgrind for " + program);
    return total;
}

} // namespace

int main(int argc, char** argv) {
    std::string program = ZEIGWORT_EXECUTABLE;
    std::string floor = FLOOR_WINDOW_EXECUTABLE;
    std::string ini;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--ini")
            ini = argv[i + 1];
        else if (arg == "--program")
            program = argv[i + 1];
        else if (arg == "--floor")
            floor = argv[i + 1];
        else
            Fail("unknown option " + arg);
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        Fail("no X display (run under xvfb-run)");
    XSetErrorHandler(IgnoreXError);
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError))
        Fail("the X server has no DAMAGE extension");
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const long long programCount = Count(display, damageEvent, program, ini);
    const long long floorCount = Count(display, damageEvent, floor, ini);
    std::printf("instructions to the first picture\n%-20s %14lld\n%-20s %14lld\nratio %.3f\n",
                std::filesystem::path(program).filename().c_str(), programCount,
                std::filesystem::path(floor).filename().c_str(), floorCount,
                double(programCount) / double(floorCount));
    XCloseDisplay(display);
}
