// Serial switches through the system's serial layer on a pseudo terminal whose modem lines the
// modem shim answers (as in the tests): the time from a line change to the switch event, less
// the debounce delay, over many changes; the longest the user-interface thread stood still
// while a change with the default debounce delay was reported; and the processor time used
// while a port is open and nothing is pressed, against the same window with no port open.
//   QT_QPA_PLATFORM=offscreen build/test/bench/bench_serial [changes] [idle seconds]
// The program preloads the shim itself when it is not loaded yet. By default the shim lets the
// watcher wait for changes as most drivers do; MODEMSHIM_WAIT=none makes it refuse, as cp210x
// does, so that the port is polled.
#include "features/serialswitches.h"
#include "idleshare.h"
#include "platform/serial/modemwatcher.h"
#include "platform/serial/serialsystem.h"
#include "testsupport/modempty.h"
#include "ui/setup/trs232form.h"
#include "ui/widgets/boundedspinedit.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;
constexpr int Debounce = 1;

// The switch session on the system's serial layer with its window, as the program has them.
struct SerialInput {
    SerialSwitches switches{CreateSystemComPort()};
    std::unique_ptr<TRS232Form> form;
};

std::unique_ptr<SerialInput> NewForm(const QTemporaryDir& dir, const QString& com1,
                                     std::function<void(qint32, bool)> sink) {
    QFile ini(dir.filePath(QStringLiteral("Zeigwort.ini")));
    if (ini.open(QIODevice::WriteOnly))
        ini.write(QStringLiteral("[RS232]\r\nPort=1\r\nPrellzeit=%1\r\nCOM1=%2\r\n"
                                 "COM2=/nonexistent/2\r\nCOM3=/nonexistent/3\r\n"
                                 "COM4=/nonexistent/4\r\n")
                      .arg(Debounce)
                      .arg(com1)
                      .toUtf8());
    ini.close();
    auto input = std::make_unique<SerialInput>();
    input->form = std::make_unique<TRS232Form>(
        input->switches, [&dir] { return dir.filePath(QStringLiteral("Zeigwort.ini")); });
    QObject::connect(
        &input->switches, &SerialSwitches::Switched,
        [sink = std::move(sink)](SwitchKind kind, bool pressed) { sink(qint32(kind), pressed); });
    return input;
}
} // namespace

int main(int argc, char* argv[]) {
    if (!ModemPty::ShimLoaded()) {
        setenv("LD_PRELOAD", MODEMSHIM_PATH, 1);
        execv("/proc/self/exe", argv);
        std::perror("bench_serial");
        return 1;
    }
    QApplication app(argc, argv);
    const int changes = argc > 1 ? std::max(1, atoi(argv[1])) : 400;
    const int idleSeconds = argc > 2 ? std::max(1, atoi(argv[2])) : 30;

    ModemPty pty;
    if (!pty.IsReady()) {
        std::fprintf(stderr, "bench_serial: socat did not start\n");
        return 1;
    }
    QTemporaryDir dir;
    Clock::time_point changed;
    Clock::time_point reported;
    bool seen = false;
    const std::unique_ptr<SerialInput> input = NewForm(dir, pty.Device(), [&](qint32 kind, bool) {
        if (kind == 1 && !seen) {
            reported = Clock::now();
            seen = true;
        }
    });
    if (!input->form->CPortRef().IsOpen()) {
        std::fprintf(stderr, "bench_serial: the pseudo terminal did not open\n");
        return 1;
    }

    std::printf("driver %s\n", ModemPty::WaitForChangeSupported()
                                   ? "reports line changes (TIOCMIWAIT): the watcher waits"
                                   : "cannot report line changes: the watcher polls");
    std::vector<double> latencies;
    int missed = 0;
    for (int i = 0; i < changes; ++i) {
        // A pause of varying length, so that changes fall anywhere between two looks.
        Wait(5 + int(QRandomGenerator::global()->bounded(20)));
        seen = false;
        // The change exists once the state file has been replaced (after its fsync).
        pty.SetLines(i % 2 == 0 ? "CTS" : "");
        changed = Clock::now();
        const Clock::time_point deadline = changed + std::chrono::seconds(2);
        while (!seen && Clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (!seen) {
            ++missed;
            continue;
        }
        latencies.push_back(std::chrono::duration<double, std::milli>(reported - changed).count() -
                            Debounce);
    }
    std::sort(latencies.begin(), latencies.end());
    // Other work on the machine shows in the worst case: say how busy it was.
    QFile load(QStringLiteral("/proc/loadavg"));
    if (load.open(QIODevice::ReadOnly))
        std::printf("load average: %s\n", load.readLine().trimmed().constData());
    if (latencies.empty()) {
        std::fprintf(stderr, "bench_serial: no change was reported\n");
        return 1;
    }
    std::printf("line change -> SwitchEvent, less %d ms debounce, %zu changes (%d missed):\n",
                Debounce, latencies.size(), missed);
    std::printf("  median %.2f ms, 90%% %.2f ms, worst %.2f ms\n", latencies[latencies.size() / 2],
                latencies[latencies.size() * 9 / 10], latencies.back());

    // The user-interface thread's longest stand-still from a line change to its switch event,
    // with the default delay: a timer that fires every millisecond tells when it ran.
    pty.SetLines("");
    Wait(100);
    input->form->SEPrellen->SetValue(50);
    std::vector<double> stalls;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    Clock::time_point lastTick = Clock::now();
    double longest = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        longest =
            std::max(longest, std::chrono::duration<double, std::milli>(now - lastTick).count());
        lastTick = now;
    });
    ticker.start(1);
    for (int i = 0; i < 40; ++i) {
        Wait(30 + int(QRandomGenerator::global()->bounded(20)));
        seen = false;
        pty.SetLines(i % 2 == 0 ? "CTS" : "");
        lastTick = Clock::now();
        longest = 0;
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(2);
        while (!seen && Clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (seen)
            stalls.push_back(std::max(
                longest,
                std::chrono::duration<double, std::milli>(Clock::now() - lastTick).count()));
    }
    ticker.stop();
    std::sort(stalls.begin(), stalls.end());
    if (!stalls.empty())
        std::printf("user-interface thread's longest stand-still per change, 50 ms debounce, %zu "
                    "changes: median %.2f ms, worst %.2f ms\n",
                    stalls.size(), stalls[stalls.size() / 2], stalls.back());

    pty.SetLines("");
    Wait(100);
    const double open = IdleShare(idleSeconds);
    // Closing while the watcher sleeps in the driver's wait (or polls): how long it takes.
    std::vector<double> closings;
    for (int i = 0; i < 20; ++i) {
        if (i > 0)
            input->form->CPortRef().Open();
        const Clock::time_point until = Clock::now() + std::chrono::seconds(2);
        while (ModemPty::WaitForChangeSupported() && pty.Waiting() == 0 && Clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Wait(20 + int(QRandomGenerator::global()->bounded(200)));
        const Clock::time_point start = Clock::now();
        input->form->CPortRef().Close();
        closings.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(closings.begin(), closings.end());
    std::printf("closing an open port, %zu times: median %.2f ms, worst %.2f ms\n", closings.size(),
                closings[closings.size() / 2], closings.back());
    const int baselineSeconds = std::min(idleSeconds, 10);
    const double closed = IdleShare(baselineSeconds);
    // What the line reads alone cost here (the shim answers them from a file): a bare thread
    // asking for the lines as often as the watcher does.
    const int fd = ::open(QFile::encodeName(pty.Device()).constData(), O_RDWR | O_NOCTTY);
    std::atomic<bool> stop = false;
    std::thread bare([&] {
        while (!stop) {
            (void)SerialSystem::ModemLines(fd);
            std::this_thread::sleep_for(ModemWatcher::PollInterval);
        }
    });
    const double reads = IdleShare(baselineSeconds);
    stop = true;
    bare.join();
    ::close(fd);
    std::printf("idle processor share of one core: port open %.3f %% over %d s; baselines over "
                "%d s: no port open %.3f %%, bare line reads every %lld ms %.3f %%\n",
                open, idleSeconds, baselineSeconds, closed,
                qint64(ModemWatcher::PollInterval.count()), reads);
    return 0;
}
