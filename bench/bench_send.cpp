// How long the event loop stands still while "Senden" runs: the longest gap between the ticks
// of a 5 ms timer during a sending, against the time the sending takes (which is what the loop
// stood still for when sending waited in place). Under openbox on the benchmark's own X server,
// into the window of another process, in three cases: a key held for a second before it is let
// go, a short German text, and more different rare characters than the keyboard has unused
// keycodes (typed in chunks with pauses between them). A sending that ends with a problem is
// counted as well, and its message goes to standard error.
// Run by hand:
//   xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" build/test/bench/bench_send [rounds]
#include "platform/desktop/textsender.h"
#include "testsupport/typetargetprocess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int TickMs = 5;
constexpr int HoldMs = 1000;
constexpr int WaitMs = 20000;

struct CloseDisplay {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

int SpareKeyCodes(Display* display) {
    XkbDescPtr keyboard = XkbGetMap(display, XkbKeySymsMask, XkbUseCoreKbd);
    int spare = 0;
    for (int key = keyboard->min_key_code; key <= keyboard->max_key_code; ++key)
        if (XkbKeyNumGroups(keyboard, key) == 0)
            ++spare;
    XkbFreeKeyboard(keyboard, 0, True);
    return spare;
}

// As a pager asks the window manager, which openbox always follows.
void RequestActivation(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display, False);
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Round {
    double sendingMs = 0;
    double longestGapMs = 0;
    bool sent = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        std::fprintf(stderr, "bench_send needs an X server (QT_QPA_PLATFORM=xcb, xvfb-run)\n");
        return 2;
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::unique_ptr<Display, CloseDisplay> display(XOpenDisplay(nullptr));

    QTemporaryDir home;
    const QString ready = home.filePath(QStringLiteral("ready"));
    QProcess openbox;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    openbox.setProcessEnvironment(environment);
    openbox.start(QStandardPaths::findExecutable(QStringLiteral("openbox")),
                  {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                   QStringLiteral("touch ") + ready});
    if (!openbox.waitForStarted(10000) ||
        !QTest::qWaitFor([&] { return QFile::exists(ready); }, WaitMs)) {
        std::fprintf(stderr, "openbox did not start\n");
        return 2;
    }

    QLineEdit ours;
    ours.resize(400, 60);
    ours.show();
    TypeTargetProcess target;
    if (!target.Start() || !QTest::qWaitFor([&] { return target.active; }, WaitMs)) {
        std::fprintf(stderr, "the target window did not become active\n");
        return 2;
    }
    const std::unique_ptr<TextSender> sender = TextSender::Create();
    sender->Watch();

    QString rare;
    for (int index = 0; index < 2 * SpareKeyCodes(display.get()) + 3; ++index)
        rare += QChar(char16_t(0x4e00 + index));
    struct Case {
        const char* name;
        QString text;
        bool hold;
    };
    const Case cases[] = {
        {"key held 1 s", QStringLiteral("hallo"), true},
        {"short text", QStringLiteral("Grüße aus Köln: Äpfel, 5 € – „Zitat“"), false},
        {"rare characters in chunks", rare, false},
    };

    std::printf("%-28s %8s %14s %16s\n", "case", "rounds", "sending (ms)", "longest gap (ms)");
    for (const Case& sending : cases) {
        std::vector<double> durations;
        std::vector<double> gaps;
        double worstGap = 0;
        int failed = 0;
        for (int round = 0; round < rounds; ++round) {
            RequestActivation(display.get(), Window(ours.winId()));
            if (!QTest::qWaitFor([&] { return ours.isActiveWindow() && !target.active; }, WaitMs)) {
                ++failed;
                continue;
            }
            const KeyCode shift = XKeysymToKeycode(display.get(), XK_Shift_L);
            if (sending.hold) {
                XTestFakeKeyEvent(display.get(), shift, True, CurrentTime);
                XSync(display.get(), False);
                QTimer::singleShot(HoldMs, [&] {
                    XTestFakeKeyEvent(display.get(), shift, False, CurrentTime);
                    XSync(display.get(), False);
                });
            }
            Round measured;
            QElapsedTimer since;
            QElapsedTimer tick;
            QTimer ticker;
            ticker.setTimerType(Qt::PreciseTimer);
            QObject::connect(&ticker, &QTimer::timeout, [&] {
                measured.longestGapMs =
                    std::max(measured.longestGapMs, double(tick.nsecsElapsed()) / 1e6);
                tick.restart();
            });
            QObject::connect(
                sender.get(), &TextSender::Finished, &ticker, [&](const QString& problem) {
                    measured.sendingMs = double(since.nsecsElapsed()) / 1e6;
                    measured.sent = problem.isEmpty();
                    if (!problem.isEmpty())
                        std::fprintf(stderr, "%s: %s\n", sending.name, qPrintable(problem));
                    ticker.stop();
                });
            ticker.start(TickMs);
            since.start();
            tick.start();
            sender->Send(sending.text, ours.windowHandle());
            // The gap that ends when Send returns counts too.
            measured.longestGapMs =
                std::max(measured.longestGapMs, double(tick.nsecsElapsed()) / 1e6);
            (void)QTest::qWaitFor([&] { return !sender->Busy(); }, WaitMs);
            // A sending that ended with a problem is measured as well: the text may have gone.
            if (!measured.sent)
                ++failed;
            if (measured.sendingMs == 0)
                continue;
            durations.push_back(measured.sendingMs);
            gaps.push_back(measured.longestGapMs);
            worstGap = std::max(worstGap, measured.longestGapMs);
        }
        std::printf("%-28s %8zu %14.1f %10.1f (max %.1f)%s\n", sending.name, durations.size(),
                    Median(durations), Median(gaps), worstGap,
                    failed ? qPrintable(QStringLiteral(", %1 with a problem").arg(failed)) : "");
    }
    target.Stop();
    openbox.terminate();
    openbox.waitForFinished(10000);
    return 0;
}
