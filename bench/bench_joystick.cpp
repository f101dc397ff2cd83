// Joystick buttons through SDL's joystick subsystem, on one of SDL's own virtual joysticks: the
// time from a button's change to the board's action (the highlight moved in "Joystick-Tasten",
// the row entered in one-switch scanning), over many presses; and the processor time used while
// a device is connected and read and nothing is pressed, against the same windows with nothing
// read.
//   QT_QPA_PLATFORM=offscreen build/test/bench/bench_joystick [presses] [idle seconds]
// A virtual joystick is looked at as often as a device is: the reading thread's look finds its
// change, as it finds a box's.
#include "board/tchararray.h"
#include "features/joystickswitches.h"
#include "features/scanmode.h"
#include "idleshare.h"
#include "platform/joystick/sdljoysticksource.h"
#include "testsupport/virtualjoystick.h"
#include "ui/app/zeigwortwindows.h"
#include "ui/features/joystick/joystickfeature.h"
#include "ui/mainwindow/tform1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

struct Figures {
    std::vector<double> latencies;
    int missed = 0;
};

// Presses and releases the button, each after a pause of varying length so that changes fall
// anywhere between two looks; acted() says whether the action of the press is done.
// With lookNow, the reading thread is woken right after the press, as a device's event file
// wakes it; without, the press waits for the thread's next look.
Figures Measure(VirtualJoystick& pad, JoystickSwitches& switches, int button, int presses,
                const std::function<bool()>& acted, const std::function<void()>& reset,
                const std::function<void()>& lookNow = {}) {
    Figures figures;
    Clock::time_point done;
    bool seen = false;
    const QMetaObject::Connection hook = QObject::connect(
        &switches, &JoystickSwitches::ButtonChanged, [&](qint32, int b, bool down) {
            // Connected after the feature: the action was taken when this runs.
            if (b == button && down && acted()) {
                done = Clock::now();
                seen = true;
            }
        });
    for (int i = 0; i < presses; ++i) {
        reset();
        Wait(5 + int(QRandomGenerator::global()->bounded(20)));
        seen = false;
        pad.Press(button, true);
        const Clock::time_point pressed = Clock::now();
        if (lookNow)
            lookNow();
        const Clock::time_point deadline = pressed + std::chrono::seconds(2);
        while (!seen && Clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (seen)
            figures.latencies.push_back(
                std::chrono::duration<double, std::milli>(done - pressed).count());
        else
            ++figures.missed;
        pad.Press(button, false);
        if (lookNow)
            lookNow();
        while (switches.IsDown(pad.Id(), button) &&
               Clock::now() < deadline + std::chrono::seconds(2))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    QObject::disconnect(hook);
    std::sort(figures.latencies.begin(), figures.latencies.end());
    return figures;
}

void Print(const char* what, const Figures& figures) {
    const std::vector<double>& l = figures.latencies;
    if (l.empty()) {
        std::printf("%s: no press was seen\n", what);
        return;
    }
    std::printf("%s, %zu presses (%d missed):\n  median %.2f ms, 90%% %.2f ms, 99%% %.2f ms, "
                "worst %.2f ms\n",
                what, l.size(), figures.missed, l[l.size() / 2], l[l.size() * 9 / 10],
                l[std::min(l.size() - 1, l.size() * 99 / 100)], l.back());
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int presses = argc > 1 ? std::max(1, atoi(argv[1])) : 400;
    const int idleSeconds = argc > 2 ? std::max(1, atoi(argv[2])) : 30;

    QTemporaryDir dir;
    QFile ini(dir.filePath(QStringLiteral("Zeigwort.ini")));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Tafel]\r\nAnzahl=2\r\nZeile1_Text=a;b;c;d;e;f;g;h\r\nZeile1_Farbe=3\r\n"
                  "Zeile2_Text=Ich;bin;du\r\nZeile2_Farbe=2\r\n"
                  "[Automatik]\r\nSchrittzeit=10000\r\n");
    ini.close();
    QDir::setCurrent(dir.path());
    ZeigwortWindows windows;
    TForm1& form = *windows.Form1;
    form.show();
    Wait(500);
    auto& feature = *form.findChild<JoystickFeature*>();
    JoystickSwitches& switches = feature.Switches();

    const double nothingRead = IdleShare(idleSeconds);
    // Read, with no device whose file cannot be watched: a box on the kernel's event devices
    // costs this, since the thread sleeps on its file.
    form.findChild<QAction*>(QStringLiteral("Joystick1"))->trigger();
    Wait(500);
    const double watched = IdleShare(idleSeconds);

    VirtualJoystick::Init();
    VirtualJoystick pad(QStringLiteral("Bench Pad"), 4);
    if (!pad.IsAttached()) {
        std::fprintf(stderr, "bench_joystick: SDL made no virtual joystick\n");
        return 1;
    }
    const Clock::time_point until = Clock::now() + std::chrono::seconds(5);
    while (!switches.Device(pad.Id()) && Clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    if (!switches.Device(pad.Id())) {
        std::fprintf(stderr, "bench_joystick: the virtual joystick was not found\n");
        return 1;
    }

    TCharArray& board = *form.Board;
    qint32 itemBefore = 0;
    const auto moved = [&] { return board.CurrentZeile().Current != itemBefore; };
    const auto toFirst = [&] {
        while (board.CurrentRow != 1)
            board.NextRow();
        while (board.CurrentZeile().Current != 0)
            board.CurrentZeile().NextItem();
        itemBefore = board.CurrentZeile().Current;
    };
    auto* source = dynamic_cast<SdlJoystickSource*>(&switches.Source());
    if (!source) {
        std::fprintf(stderr, "bench_joystick: the program does not read SDL's joysticks\n");
        return 1;
    }
    const Figures woken =
        Measure(pad, switches, 1, presses, moved, toFirst, [source] { source->LookNow(); });
    const Figures mode = Measure(pad, switches, 1, presses, moved, toFirst);

    JoystickSettings settings = feature.Settings();
    settings.ScanButton = 2;
    feature.ApplySettings(settings);
    form.Automatik1->trigger();
    ScanEngine& engine = form.Scanning().Engine();
    const Figures scan = Measure(
        pad, switches, 2, presses / 4,
        [&] { return engine.CurrentLevel() == ScanEngine::Level::Items; },
        [&] { form.Automatik1->trigger(); });

    QFile load(QStringLiteral("/proc/loadavg"));
    if (load.open(QIODevice::ReadOnly))
        std::printf("load average: %s\n", load.readLine().trimmed().constData());
    Print("button down -> highlight moved in \"Joystick-Tasten\", thread woken at once as by "
          "a device file",
          woken);
    Print("button down -> highlight moved in \"Joystick-Tasten\", at the thread's next look", mode);
    Print("button down -> row entered in \"Automatik (1 Taste)\", at the thread's next look", scan);

    form.findChild<QAction*>(QStringLiteral("Joystick1"))->trigger();
    Wait(200);
    const double reading = IdleShare(idleSeconds);
    std::printf("idle, processor share of one core over %d s each:\n  nothing read %.3f %%\n"
                "  read, devices on watched files only (as a box on /dev/input) %.3f %%\n"
                "  read, a virtual joystick looked at every %d ms %.3f %%\n",
                idleSeconds, nothingRead, watched, SdlJoystickSource::DeviceLookMs, reading);
    return mode.latencies.empty() ? 1 : 0;
}
