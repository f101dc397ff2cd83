/*
 * Converts both ways between scale steps and milliseconds, clamping to the limits in
 * KeyboardRepeat; speed goes through repetitions per second, because the scale is linear in that
 * rate and not in the interval.
 */
#include "platform/keyboard/repeatscale.h"

#include "platform/keyboard/keyboardrepeat.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double SlowestPerSecond = 2.5;
constexpr double FastestPerSecond = 30.0;
constexpr int DelayStepMs = 250;
} // namespace

int RepeatScale::DelayToMilliseconds(int delay) {
    return DelayStepMs * (std::clamp(delay, 0, KeyboardRepeat::MaxDelay) + 1);
}

int RepeatScale::SpeedToIntervalMilliseconds(int speed) {
    // The double factor comes first, so the division by MaxSpeed keeps its fraction. Speed 0 gives
    // 400 ms, the top speed 33 ms.
    const double perSecond = SlowestPerSecond + (FastestPerSecond - SlowestPerSecond) *
                                                    std::clamp(speed, 0, KeyboardRepeat::MaxSpeed) /
                                                    KeyboardRepeat::MaxSpeed;
    return int(std::lround(1000.0 / perSecond));
}

int RepeatScale::MillisecondsToDelay(int milliseconds) {
    // Can be -1 before the clamp: 100 ms rounds to 0 steps, less 1.
    const long steps = std::lround(double(milliseconds) / DelayStepMs) - 1;
    return int(std::clamp<long>(steps, 0, KeyboardRepeat::MaxDelay));
}

int RepeatScale::IntervalMillisecondsToSpeed(int milliseconds) {
    // Also keeps the division below from a zero divisor.
    if (milliseconds <= 0)
        return KeyboardRepeat::MaxSpeed;
    const double perSecond = 1000.0 / milliseconds;
    const long speed = std::lround((perSecond - SlowestPerSecond) * KeyboardRepeat::MaxSpeed /
                                   (FastestPerSecond - SlowestPerSecond));
    return int(std::clamp<long>(speed, 0, KeyboardRepeat::MaxSpeed));
}
