#pragma once

#include <QString>

class IniFile;

// The listener's window, kept in the section "Partner" of the settings file: whether it is
// open, where it stands and how large its type is. A file without the section leaves the window
// closed, so the program is as it always was.
struct PartnerSettings {
    static const QString Section; // "Partner"

    static constexpr int SmallestPointSize = 12;
    static constexpr int LargestPointSize = 160;
    // Readable across a table, from a few steps away.
    static constexpr int DefaultPointSize = 48;
    // A window narrower or lower than this is no placement (a hand-edited file); the window
    // is placed afresh instead.
    static constexpr int SmallestSide = 100;

    bool Open = false;                // "Offen"
    int PointSize = DefaultPointSize; // "Schrift"
    // The outer bounds; a width of 0 means not placed yet.
    int Left = 0;   // "Links"
    int Top = 0;    // "Oben"
    int Width = 0;  // "Breite"
    int Height = 0; // "Hoehe"

    [[nodiscard]] bool Placed() const { return Width >= SmallestSide && Height >= SmallestSide; }

    // Values out of range, from a file edited by hand, are brought into range.
    [[nodiscard]] static PartnerSettings Read(const IniFile& file);
    void Write(IniFile& file) const;

    friend bool operator==(const PartnerSettings&, const PartnerSettings&) = default;
};
