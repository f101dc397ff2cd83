#pragma once

#include <array>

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

inline constexpr int ScanInputCount = 10;

inline constexpr std::array<ScanInput, ScanInputCount> AllScanInputs = {
    ScanInput::MouseLeft, ScanInput::MouseRight, ScanInput::MouseMiddle, ScanInput::KeySpace,
    ScanInput::KeyEnter,  ScanInput::KeyInsert,  ScanInput::KeyNumpad0,  ScanInput::LineCts,
    ScanInput::LineDsr,   ScanInput::LineDcd,
};
