// Scanning as it runs in the program: the engine on Qt's precise timers, highlighting whole rows
// and items of a full board of real item boxes on a shown group box. Measures how far each step
// lands from when it was due (the steps are anchored to the scan's start, so errors cannot add
// up unseen) and the processor time the process uses while scanning, against a baseline of the
// same window shown and idle for a while in the same run. Run by hand:
//   QT_QPA_PLATFORM=xcb bench_scan [step ms, default 300] [steps, default 1000]
#include "board/boardscantarget.h"
#include "board/tchararray.h"
#include "scan/qtscanclock.h"
#include "scan/scanengine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {
// Notes the moment of every highlight, then lets the real board show it.
class TimedBoard : public ScanBoard {
public:
    TimedBoard(ScanBoard& board, const QElapsedTimer& clock)
        : m_board(board)
        , m_clock(clock) {}

    [[nodiscard]] int RowCount() const override { return m_board.RowCount(); }
    [[nodiscard]] int ItemCount(int row) const override { return m_board.ItemCount(row); }
    void HighlightRow(int row) override {
        Note();
        m_board.HighlightRow(row);
    }
    void HighlightItem(int row, int item) override {
        Note();
        m_board.HighlightItem(row, item);
    }
    void Select(int row, int item) override { m_board.Select(row, item); }

    std::vector<qint64> MomentsNs;

private:
    void Note() { MomentsNs.push_back(m_clock.nsecsElapsed()); }

    ScanBoard& m_board;
    const QElapsedTimer& m_clock;
};

double CpuSeconds() {
    return double(std::clock()) / CLOCKS_PER_SEC;
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[index];
}

// Runs the event loop for a while and gives the processor time it took, in % of one core.
double CpuPercentWhile(int ms) {
    const double cpuBefore = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return 100.0 * (CpuSeconds() - cpuBefore) / (double(wall.nsecsElapsed()) / 1e9);
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int stepMs = args.size() > 1 ? args[1].toInt() : 300;
    const int steps = args.size() > 2 ? args[2].toInt() : 1000;

    QGroupBox box;
    box.resize(409, 700);
    box.show();
    BoardHooks hooks;
    hooks.ActiveColor = [] { return WinColor(0x0000FF00); };
    TCharArray board(&box, 20, 20, hooks);
    board.AddRow(
        {QStringLiteral("_"), QStringLiteral("Lösche Buchstabe"), QStringLiteral("Lösche Wort")},
        80, false, 0x00C0C0C0);
    for (int row = 1; row <= 13; ++row) {
        QStringList items;
        for (int item = 0; item < 6; ++item)
            items << QStringLiteral("W%1.%2").arg(row).arg(item);
        board.AddRow(items, 80, row % 2 == 0, 0x000000FF);
    }
    board.Reset();
    QApplication::processEvents();

    const int baselineMs = std::max(5000, steps * stepMs / 10);
    const double baselineCpu = CpuPercentWhile(baselineMs);

    QtScanClock scanClock;
    BoardScanTarget target([&board] { return &board; }, [] { return WinColor(0x0000FF00); }, [] {});
    QElapsedTimer clock;
    clock.start();
    TimedBoard timed(target, clock);
    ScanEngine engine(timed, scanClock);
    ScanSettings timing;
    timing.StepTimeMs = stepMs;
    timing.ItemStepTimeMs = stepMs;
    timing.Rounds = 1000000; // never pause during the run
    engine.SetSettings(timing);

    const double cpuBefore = CpuSeconds();
    const qint64 wallBefore = clock.nsecsElapsed();
    QEventLoop loop;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (int(timed.MomentsNs.size()) > steps)
            loop.quit();
    });
    watch.start(stepMs);
    engine.Start();
    loop.exec();
    engine.Stop();
    const double scanCpu =
        100.0 * (CpuSeconds() - cpuBefore) / (double(clock.nsecsElapsed() - wallBefore) / 1e9);

    // Step k is due k step times after the first highlight.
    const qint64 startNs = timed.MomentsNs.front();
    std::vector<double> lateMs;
    for (int k = 1; k <= steps; ++k)
        lateMs.push_back(double(timed.MomentsNs[k] - startNs - qint64(k) * stepMs * 1000000) / 1e6);
    std::vector<double> absLate;
    for (double late : lateMs)
        absLate.push_back(std::abs(late));

    std::printf("steps: %d at %d ms (platform %s)\n", steps, stepMs,
                qPrintable(QGuiApplication::platformName()));
    std::printf("step timing error: median %.2f ms, p99 %.2f ms, max %.2f ms (|error|)\n",
                Percentile(absLate, 0.5), Percentile(absLate, 0.99),
                *std::max_element(absLate.begin(), absLate.end()));
    std::printf("earliest step %.2f ms, latest step %.2f ms against its due time\n",
                *std::min_element(lateMs.begin(), lateMs.end()),
                *std::max_element(lateMs.begin(), lateMs.end()));
    std::printf("CPU while scanning: %.3f %% of one core; idle window baseline (%d ms): %.3f %%\n",
                scanCpu, baselineMs, baselineCpu);
    return 0;
}
