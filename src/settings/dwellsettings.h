#pragma once

#include <QString>

class IniFile;

// Dwell selection ("Verweilklick"), kept in the section "Verweilklick" of the settings file:
// how long the pointer rests on a box before it is selected, whether and when the box under a
// pointer that stays is selected again, and how far the pointer may tremble past a box's edge
// without leaving it. Times in milliseconds. Values from a file edited by hand are brought into
// their ranges; absent or malformed ones take their defaults.
struct DwellSettings {
    struct Range {
        qint32 Min;
        qint32 Max;
        qint32 Default;
    };
    static constexpr Range DwellRange{300, 5000, 1000};
    // Once switched on; 0 in the file is off, which is the default.
    static constexpr Range RepeatRange{300, 10000, 2000};
    static constexpr Range ToleranceRange{0, 40, 8};

    static const QString Section; // "Verweilklick"

    qint32 DwellMs = DwellRange.Default;
    // Selected again after this long while the pointer stays on the box; 0: only once it left.
    qint32 RepeatMs = 0;
    // Pixels around the box under the pointer that still count as the box.
    qint32 TolerancePx = ToleranceRange.Default;

    [[nodiscard]] static DwellSettings Read(const IniFile& ini);
    // Writes every key of the section; the caller closes the file.
    void Write(IniFile& ini) const;

    friend bool operator==(const DwellSettings&, const DwellSettings&) = default;
};
