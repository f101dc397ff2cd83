#pragma once

#include "scan/scantimer.h"

#include <memory>

// Time as scanning sees it: a monotonic millisecond count and countdowns on the same time base.
class ScanClock {
public:
    virtual ~ScanClock() = default;

    [[nodiscard]] virtual qint64 NowMs() const = 0;
    [[nodiscard]] virtual std::unique_ptr<ScanTimer> NewTimer() = 0;
};
