#pragma once

// Keyboard repeat rates between the scales of KeyboardRepeat and milliseconds, as X keeps
// them: delay d waits 250 × (d + 1) ms; speed s repeats 2.5 + 27.5 × s / 31 times a second.
// Values beyond a scale are taken as its nearest end; the way back rounds to the nearest step.
namespace RepeatScale {
[[nodiscard]] int DelayToMilliseconds(int delay);
[[nodiscard]] int SpeedToIntervalMilliseconds(int speed);
[[nodiscard]] int MillisecondsToDelay(int milliseconds);
[[nodiscard]] int IntervalMillisecondsToSpeed(int milliseconds);
} // namespace RepeatScale
