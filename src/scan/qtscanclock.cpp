#include "scan/qtscanclock.h"

#include <QTimer>
#include <limits>

namespace {
// A countdown on a single-shot precise Qt timer. Coarse timers may fire up to 5 % late, which
// at a 5 s step would be a quarter of a second.
class QtScanTimer : public ScanTimer {
public:
    QtScanTimer() {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Fire(); });
    }

    void Start(qint64 ms) override {
        m_timer.start(int(qBound(qint64(0), ms, qint64(std::numeric_limits<int>::max()))));
    }
    void Stop() override { m_timer.stop(); }
    [[nodiscard]] bool IsActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};
} // namespace

QtScanClock::QtScanClock() {
    m_elapsed.start();
}

qint64 QtScanClock::NowMs() const {
    return m_elapsed.elapsed();
}

std::unique_ptr<ScanTimer> QtScanClock::NewTimer() {
    return std::make_unique<QtScanTimer>();
}
