#pragma once

#include <QStringView>

#include <array>
#include <cstddef>

// The inputs that can act as the one switch, in the order the setup window lists them.
enum class ScanInput {
    MouseLeft,
    MouseRight,
    MouseMiddle,
    KeySpace,
    KeyEnter,
    KeyInsert,
    KeyNumpad0,
    LineCts,
    LineDsr,
    LineDcd,
};

// Where an input comes from. The setup window gives each its column; a serial line counts only
// when chosen, since some adapters report a line as always on, which would hold the switch down
// for good.
enum class ScanInputGroup { Mouse, Key, Line };

// Everything told about an input, in one place.
struct ScanInputInfo {
    ScanInput input;
    ScanInputGroup group;
    // Its key in the section "Automatik" of the settings file; after "CB", the name of its
    // check box.
    QStringView key;
    // Its check box's caption in the setup window.
    QStringView caption;
};

inline constexpr int ScanInputCount = 10;

// In the order of the enumeration.
inline constexpr std::array<ScanInputInfo, ScanInputCount> ScanInputTable = {{
    {ScanInput::MouseLeft, ScanInputGroup::Mouse, u"MausLinks", u"Linke Maustaste"},
    {ScanInput::MouseRight, ScanInputGroup::Mouse, u"MausRechts", u"Rechte Maustaste"},
    {ScanInput::MouseMiddle, ScanInputGroup::Mouse, u"MausMitte", u"Mittlere Maustaste"},
    {ScanInput::KeySpace, ScanInputGroup::Key, u"Leertaste", u"Leertaste"},
    {ScanInput::KeyEnter, ScanInputGroup::Key, u"Eingabetaste", u"Eingabetaste"},
    {ScanInput::KeyInsert, ScanInputGroup::Key, u"Einfg", u"Einfg"},
    {ScanInput::KeyNumpad0, ScanInputGroup::Key, u"Num0", u"Ziffernblock 0"},
    {ScanInput::LineCts, ScanInputGroup::Line, u"CTS", u"CTS (Rechts)"},
    {ScanInput::LineDsr, ScanInputGroup::Line, u"DSR", u"DSR (Links)"},
    {ScanInput::LineDcd, ScanInputGroup::Line, u"DCD", u"DCD (Unten)"},
}};

[[nodiscard]] constexpr const ScanInputInfo& InfoOf(ScanInput input) {
    return ScanInputTable[static_cast<std::size_t>(input)];
}

inline constexpr std::array<ScanInput, ScanInputCount> AllScanInputs = [] {
    std::array<ScanInput, ScanInputCount> inputs{};
    for (std::size_t index = 0; index < inputs.size(); ++index)
        inputs[index] = ScanInputTable[index].input;
    return inputs;
}();

// Which inputs count as the switch while nothing else is chosen: all but the serial lines.
inline constexpr std::array<bool, ScanInputCount> ScanInputsCountingByDefault = [] {
    std::array<bool, ScanInputCount> counting{};
    for (std::size_t index = 0; index < counting.size(); ++index)
        counting[index] = ScanInputTable[index].group != ScanInputGroup::Line;
    return counting;
}();

static_assert(
    [] {
        for (std::size_t index = 0; index < ScanInputTable.size(); ++index) {
            if (static_cast<std::size_t>(ScanInputTable[index].input) != index)
                return false;
        }
        return true;
    }(),
    "ScanInputTable follows the order of ScanInput");
