/*
 * Computes the tones one after the other as sine samples, each faded in and out on its own.
 */
#include "platform/sound/signaltone.h"

#include <QtEndian>
#include <cmath>
#include <numbers>

namespace {
struct Tone {
    double Hz;
    int Ms;
};
// Two clearly different pitches, neither shrill: heard as "done" rather than as an alarm.
constexpr Tone Tones[] = {{880.0, 75}, {587.33, 75}};
constexpr int FadeMs = 8;
constexpr double Volume = 0.35;
} // namespace

QByteArray SignalTone::Samples() {
    QByteArray bytes;
    for (const Tone& tone : Tones) {
        // 75 ms give 1653 samples, the fraction cut off; the fade takes 176.
        const int count = SampleRate * tone.Ms / 1000;
        const int fade = SampleRate * FadeMs / 1000;
        for (int i = 0; i < count; ++i) {
            // Rises from 0 to 1 over the fade and is 0 again at the last sample, so the next tone
            // can start its phase afresh without a jump.
            const double envelope = std::min({1.0, double(i) / fade, double(count - 1 - i) / fade});
            const double value =
                Volume * envelope * std::sin(2.0 * std::numbers::pi * tone.Hz * i / SampleRate);
            const qint16 sample = qint16(std::lround(value * 32767.0));
            char le[2];
            qToLittleEndian(sample, le);
            bytes.append(le, 2);
        }
    }
    return bytes;
}
