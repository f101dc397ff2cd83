#pragma once

#include <QByteArray>

// The call for help's alarm as sound samples in SignalTone's format: two shrill pitches taking
// turns, at full scale, for about a second, soft only at the very ends so that it does not click.
// Meant to be heard across a room, unlike the end-of-rounds signal.
struct AlarmTone {
    static constexpr int HighHz = 1400;
    static constexpr int LowHz = 950;
    static constexpr int PartMs = 200;
    static constexpr int Parts = 5;
    [[nodiscard]] static QByteArray Samples();
};
