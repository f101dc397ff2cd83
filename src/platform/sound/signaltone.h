#pragma once

#include <QByteArray>

// The end-of-rounds signal as sound samples: a falling pair of tones, about 150 ms, soft at
// both ends so that it does not click. 16-bit signed little-endian mono at SampleRate.
struct SignalTone {
    static constexpr int SampleRate = 22050;
    [[nodiscard]] static QByteArray Samples();
};
