// How long a switch press takes to show: from a real key press on the X server (sent with
// XTEST, as a keyboard would send it) to the end of the repaint in which the item boxes of the
// moved highlight were painted and handed to the window system. The program's own windows
// run in keyboard mode on a board read from a settings file. Then the same for a pointer move
// in "Verweilklick": from the pointer put on another box (XTEST, as a head mouse moves it) to
// the end of the repaint in which that box was painted with the highlight. Run by hand on a
// private X server, for example (one line)
//   xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" build/bench/bench/bench_latency
//       --presses 2000 --moves 2000 --ini data/beispiele/woerter/Zeigwort.ini
// With --selects 1 every fifth press selects (Insert), and is done when the text box is
// repainted; with --partner 1 the listener's window is open meanwhile.
#include "board/itembox.h"
#include "settings/dwellsettings.h"
#include "settings/inifile.h"
#include "ui/app/zeigwortapplication.h"
#include "ui/app/zeigwortwindows.h"
#include "ui/features/partner/partnerfeature.h"
#include "ui/mainwindow/outputmemo.h"
#include "ui/mainwindow/tform1.h"
#include "xtestkeyboard.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {
qint64 ThreadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Notes when a repaint of a window has finished in which an item box was painted.
class BenchApplication : public ZeigwortApplication {
public:
    using ZeigwortApplication::ZeigwortApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::KeyPress || type == QEvent::MouseMove) && keyDelivered == 0) {
            keyDelivered = clock.nsecsElapsed();
            cpuAtKey = ThreadCpuNs();
        }
        if (type == QEvent::Paint &&
            ((qobject_cast<ItemBox*>(receiver) && (!target || receiver == target)) ||
             (receiver->parent() && qobject_cast<QPlainTextEdit*>(receiver->parent()))))
            boxPainted = true;
        const bool result = ZeigwortApplication::notify(receiver, event);
        if (type == QEvent::UpdateRequest && boxPainted && !repainted) {
            repainted = true;
            repaintDone = clock.nsecsElapsed();
            cpuAtRepaint = ThreadCpuNs();
        }
        if (type == QEvent::KeyRelease)
            released = true;
        return result;
    }

    QElapsedTimer clock;
    // The box whose repaint counts; any box while none is named.
    QObject* target = nullptr;
    bool boxPainted = false;
    bool repainted = false;
    bool released = false;
    qint64 keyDelivered = 0; // the key event reached the application
    qint64 repaintDone = 0;
    qint64 cpuAtKey = 0; // processor time of this thread, which the machine's load does not add to
    qint64 cpuAtRepaint = 0;
};

double Quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(std::ceil(q * values.size())) - 1)];
}

bool WaitFor(const bool& flag, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!flag && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return flag;
}
} // namespace

int main(int argc, char* argv[]) {
    int presses = 1000;
    int moves = 1000;
    QString ini;
    bool selects = false;
    bool partner = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (qstrcmp(argv[i], "--presses") == 0)
            presses = std::max(1, atoi(argv[i + 1]));
        else if (qstrcmp(argv[i], "--moves") == 0)
            moves = std::max(1, atoi(argv[i + 1]));
        else if (qstrcmp(argv[i], "--ini") == 0)
            ini = QString::fromLocal8Bit(argv[i + 1]);
        else if (qstrcmp(argv[i], "--selects") == 0)
            selects = atoi(argv[i + 1]) != 0;
        else if (qstrcmp(argv[i], "--partner") == 0)
            partner = atoi(argv[i + 1]) != 0;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    BenchApplication app(argc, argv);
    XTestKeyboard keyboard;
    if (!keyboard.IsOpen()) {
        std::fprintf(stderr, "bench_latency: needs an X server with XTEST (run under xvfb-run)\n");
        return 1;
    }

    QTemporaryDir dir;
    if (!ini.isEmpty() && !QFile::copy(ini, dir.filePath(QStringLiteral("Zeigwort.ini")))) {
        std::fprintf(stderr, "bench_latency: cannot read %s\n", qPrintable(ini));
        return 1;
    }
    {
        // The pointer never rests long enough for a select: every move is a highlight move.
        IniFile settings(dir.filePath(QStringLiteral("Zeigwort.ini")));
        DwellSettings dwell;
        dwell.DwellMs = DwellSettings::DwellRange.Max;
        dwell.Write(settings);
        settings.Close();
    }
    QDir::setCurrent(dir.path());
    ZeigwortWindows windows;
    TForm1& form = *windows.Form1;
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) {
        std::fprintf(stderr, "bench_latency: the main window did not become active\n");
        return 1;
    }
    form.findChild<QAction*>(QStringLiteral("Tastatur1"))->trigger();
    if (partner) {
        form.findChild<QAction*>(QStringLiteral("Partnerfenster1"))->trigger();
        if (!form.findChild<PartnerFeature*>()->Window()) {
            std::fprintf(stderr, "bench_latency: the listener's window did not open\n");
            return 1;
        }
    }
    QTest::qWait(200);
    if (!form.isActiveWindow()) {
        std::fprintf(stderr, "bench_latency: the main window lost the focus\n");
        return 1;
    }

    // Four steps along the row, then one row down: both kinds of highlight move.
    std::vector<double> latencies;
    std::vector<double> inProgram;   // key event delivered -> repainted
    std::vector<double> cpu;         // the processor time the program spent on it
    std::vector<double> selected;    // of the selects alone: X key press -> repainted
    std::vector<double> selectedCpu; // and their processor time
    app.clock.start();
    for (int i = 0; i < presses; ++i) {
        app.boxPainted = app.repainted = app.released = false;
        app.keyDelivered = 0;
        // Selecting: right, right, down, right, select, so that most selects write a word.
        const bool select = selects && i % 5 == 4;
        const bool down = selects ? i % 5 == 2 : i % 5 == 4;
        const auto key = select ? XTestKeyboard::Key::Insert
                         : down ? XTestKeyboard::Key::Down
                                : XTestKeyboard::Key::Right;
        const qint64 pressed = app.clock.nsecsElapsed();
        keyboard.Send(key, true);
        if (!WaitFor(app.repainted, 5000)) {
            std::fprintf(stderr, "bench_latency: press %d was not shown\n", i);
            return 1;
        }
        latencies.push_back((app.repaintDone - pressed) / 1e6);
        inProgram.push_back((app.repaintDone - app.keyDelivered) / 1e6);
        cpu.push_back((app.cpuAtRepaint - app.cpuAtKey) / 1e6);
        if (select) {
            selected.push_back(latencies.back());
            selectedCpu.push_back(cpu.back());
        }
        keyboard.Send(key, false);
        WaitFor(app.released, 5000);
        QCoreApplication::processEvents();
    }

    std::printf("%d presses (%s)%s\n", presses,
                selects ? "right x3, down x1, select x1" : "right x4, down x1",
                partner ? ", the listener's window open" : "");
    const auto report = [](const char* what, const std::vector<double>& values) {
        std::printf("%-38s p50 %.3f ms  p90 %.3f ms  p99 %.3f ms  max %.3f ms\n", what,
                    Quantile(values, 0.5), Quantile(values, 0.9), Quantile(values, 0.99),
                    *std::max_element(values.begin(), values.end()));
    };
    report("X key press -> item boxes repainted:", latencies);
    report("key event delivered -> repainted:", inProgram);
    report("processor time of that:", cpu);
    if (!selected.empty()) {
        report("selects: X key press -> repainted:", selected);
        report("selects: processor time:", selectedCpu);
    }

    // "Verweilklick": the pointer from box to box, all of them in turn, never resting.
    form.findChild<QAction*>(QStringLiteral("Verweilklick1"))->trigger();
    std::vector<ItemBox*> boxes;
    for (const auto& row : form.Board->Rows)
        boxes.insert(boxes.end(), row->Items.begin(), row->Items.end());
    latencies.clear();
    inProgram.clear();
    cpu.clear();
    for (int i = 0; i < moves; ++i) {
        ItemBox* box = boxes[std::size_t(i) % boxes.size()];
        if (boxes.size() == 1 && i % 2 == 1) {
            // One box alone: off it and back, so that each move reaches it anew.
            const QPoint off = form.Memo1->mapToGlobal(form.Memo1->rect().center());
            keyboard.MovePointer(off.x(), off.y());
            QTest::qWait(20);
        }
        const QPoint centre = box->mapToGlobal(box->rect().center());
        app.boxPainted = app.repainted = false;
        app.keyDelivered = 0;
        app.target = box;
        const qint64 moved = app.clock.nsecsElapsed();
        keyboard.MovePointer(centre.x(), centre.y());
        if (!WaitFor(app.repainted, 5000)) {
            std::fprintf(stderr, "bench_latency: move %d was not shown\n", i);
            return 1;
        }
        latencies.push_back((app.repaintDone - moved) / 1e6);
        inProgram.push_back((app.repaintDone - app.keyDelivered) / 1e6);
        cpu.push_back((app.cpuAtRepaint - app.cpuAtKey) / 1e6);
        QCoreApplication::processEvents();
    }
    std::printf("%d pointer moves in \"Verweilklick\" (%zu boxes in turn)\n", moves, boxes.size());
    report("X pointer move -> box highlighted:", latencies);
    report("move event delivered -> repainted:", inProgram);
    report("processor time of that:", cpu);
    windows.CloseProgram();
    return 0;
}
