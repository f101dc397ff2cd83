#pragma once

#include "scan/scanclock.h"

#include <QElapsedTimer>

// The clock of the running program: a monotonic elapsed timer, and precise Qt timers on the
// thread that creates them (the user-interface thread).
class QtScanClock : public ScanClock {
public:
    QtScanClock();

    [[nodiscard]] qint64 NowMs() const override;
    [[nodiscard]] std::unique_ptr<ScanTimer> NewTimer() override;

private:
    QElapsedTimer m_elapsed;
};
