#pragma once

#include "settings/scaninput.h"

#include <QString>
#include <array>

class IniFile;

// What the user sets for one-switch scanning, as kept in the section "Automatik" of the
// settings file: times in milliseconds, the rounds, the signal at their end, the control items
// for the speed, and which inputs act as the switch. Values read from the file are brought into
// their ranges; absent or malformed ones take their defaults. The scan engine paces itself and
// filters presses by this same value.
struct ScanSettings {
    struct Range {
        qint32 Min;
        qint32 Max;
        qint32 Default;
    };
    static constexpr Range StepTimeRange{300, 10000, 1200};
    // Without a value of its own the item step takes the row step's.
    static constexpr Range ItemStepTimeRange{300, 10000, 1200};
    static constexpr Range FirstRowDwellRange{0, 10000, 0};
    static constexpr Range FirstItemDwellRange{0, 10000, 0};
    static constexpr Range SelectDelayRange{0, 10000, 0};
    static constexpr Range AcceptanceRange{0, 2000, 0};
    static constexpr Range RepeatLockRange{0, 3000, 0};
    static constexpr Range RoundsRange{1, 10, 3};
    static constexpr Range ItemRoundsRange{1, 10, 1};

    static const QString Section;

    qint32 StepTimeMs = StepTimeRange.Default; // the rows'
    qint32 ItemStepTimeMs = ItemStepTimeRange.Default;
    // Extra time on row 0, where every round begins.
    qint32 FirstRowDwellMs = FirstRowDwellRange.Default;
    // Extra time on the first item after a row is entered.
    qint32 FirstItemDwellMs = FirstItemDwellRange.Default;
    // The chosen item stays highlighted this long afterwards.
    qint32 SelectDelayMs = SelectDelayRange.Default;
    // A press counts only when held at least this long.
    qint32 AcceptanceMs = AcceptanceRange.Default;
    // Presses this soon after an accepted one are ignored.
    qint32 RepeatLockMs = RepeatLockRange.Default;
    bool ActOnRelease = false;
    // Full rounds over the rows without a press, then a pause.
    qint32 Rounds = RoundsRange.Default;
    // Passes through an entered row before going back to the rows.
    qint32 ItemRounds = ItemRoundsRange.Default;
    bool EndSignal = true;      // a short sound when scanning stops after its rounds
    bool TempoControls = false; // "Schneller" and "Langsamer" in the control row
    // Mouse buttons and keys count from the start, a serial line only when chosen.
    std::array<bool, ScanInputCount> Inputs = ScanInputsCountingByDefault;

    [[nodiscard]] bool Counts(ScanInput input) const { return Inputs[int(input)]; }

    // Both step times multiplied by the factor, rounded to whole milliseconds and kept in their
    // ranges: "Schneller" and "Langsamer".
    void ScaleStepTimes(double factor);

    [[nodiscard]] static ScanSettings Read(const IniFile& ini);
    // Writes every key of the section; the caller closes the file.
    void Write(IniFile& ini) const;
    // Writes the two step times alone; the caller closes the file.
    void WriteStepTimes(IniFile& ini) const;

    [[nodiscard]] static QString InputKey(ScanInput input);

    friend bool operator==(const ScanSettings&, const ScanSettings&) = default;
};
