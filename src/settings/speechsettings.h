#pragma once

#include <QString>

class IniFile;

// The speech choices, kept in the section "Sprache" of the settings file. Everything is off
// until chosen, so a file without the section leaves the program as it always was.
struct SpeechSettings {
    static constexpr int SlowestRate = -10;
    static constexpr int FastestRate = 10;
    static constexpr int LoudestVolume = 100;

    bool ControlItem = false;    // "Sprechen" in the control row
    bool SpeakSelection = false; // each selected item is spoken
    bool SpeakHighlight = false; // each item is spoken as the highlight reaches it
    QString Voice;               // empty: the engine's German default
    int Rate = 0;                // -10 to 10
    int Volume = LoudestVolume;  // 0 to 100

    // Whether anything asks for the engine as soon as the program runs.
    [[nodiscard]] bool AnythingOn() const {
        return ControlItem || SpeakSelection || SpeakHighlight;
    }

    // Values out of range, from a file edited by hand, are brought into range.
    [[nodiscard]] static SpeechSettings Read(const IniFile& file);
    void Write(IniFile& file) const;

    friend bool operator==(const SpeechSettings&, const SpeechSettings&) = default;
};
