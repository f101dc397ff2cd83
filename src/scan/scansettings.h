#pragma once

#include "scan/scaninput.h"
#include "scan/scantiming.h"

#include <QString>
#include <array>

class IniFile;

// What the user sets for one-switch scanning, as kept in the section "Automatik" of the
// settings file: times in milliseconds, the rounds before pausing, and which inputs act as the
// switch. Values read from the file are brought into their ranges; absent or malformed ones
// take their defaults.
struct ScanSettings {
    struct Range {
        qint32 Min;
        qint32 Max;
        qint32 Default;
    };
    static constexpr Range StepTimeRange{300, 5000, 1200};
    static constexpr Range RoundsRange{1, 10, 3};
    static constexpr Range FirstItemDwellRange{0, 3000, 0};
    static constexpr Range AcceptanceRange{0, 2000, 0};
    static constexpr Range RepeatLockRange{0, 3000, 0};

    static const QString Section;

    qint32 StepTimeMs = StepTimeRange.Default;
    qint32 Rounds = RoundsRange.Default;
    qint32 FirstItemDwellMs = FirstItemDwellRange.Default;
    qint32 AcceptanceMs = AcceptanceRange.Default;
    qint32 RepeatLockMs = RepeatLockRange.Default;
    // Mouse buttons and keys count from the start; a serial line counts only when chosen, since
    // some adapters report a line as always on, which would hold the switch down for good.
    std::array<bool, ScanInputCount> Inputs = {true, true, true,  true,  true,
                                               true, true, false, false, false};

    [[nodiscard]] bool Counts(ScanInput input) const { return Inputs[int(input)]; }
    [[nodiscard]] ScanTiming Timing() const;

    [[nodiscard]] static ScanSettings Read(const IniFile& ini);
    // Writes every key of the section; the caller closes the file.
    void Write(IniFile& ini) const;

    [[nodiscard]] static QString InputKey(ScanInput input);

    friend bool operator==(const ScanSettings&, const ScanSettings&) = default;
};
