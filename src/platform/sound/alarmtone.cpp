#include "platform/sound/alarmtone.h"

#include "platform/sound/signaltone.h"

#include <QtEndian>
#include <cmath>
#include <numbers>

namespace {
constexpr int FadeMs = 4;
// Full scale, less a little headroom for the resampling on the way to the speakers.
constexpr double Volume = 0.95;
} // namespace

QByteArray AlarmTone::Samples() {
    constexpr int rate = SignalTone::SampleRate;
    const int count = rate * PartMs / 1000;
    const int fade = rate * FadeMs / 1000;
    QByteArray bytes;
    bytes.reserve(2 * count * Parts);
    // The phase runs on across the parts, so that a change of pitch does not click either.
    double phase = 0.0;
    for (int part = 0; part < Parts; ++part) {
        const double hz = part % 2 == 0 ? HighHz : LowHz;
        for (int i = 0; i < count; ++i) {
            const int index = part * count + i;
            const double envelope =
                std::min({1.0, double(index) / fade, double(Parts * count - 1 - index) / fade});
            const qint16 sample =
                qint16(std::lround(Volume * envelope * std::sin(phase) * 32767.0));
            phase += 2.0 * std::numbers::pi * hz / rate;
            char le[2];
            qToLittleEndian(sample, le);
            bytes.append(le, 2);
        }
    }
    return bytes;
}
