#pragma once

#include <QString>

class IniFile;

// The speech choices, kept in the section "Sprache" of the settings file. Everything is off
// until chosen, so a file without the section leaves the program as it always was.
struct SpeechSettings {
    static const QString Section; // "Sprache"

    static constexpr int SlowestRate = -10;
    static constexpr int FastestRate = 10;
    static constexpr int LoudestVolume = 100;
    static constexpr int LongestPauseMs = 2000;

    bool ControlItem = false;    // "Sprechen" in the control row
    bool SpeakSelection = false; // each selected item is spoken
    bool SpeakHighlight = false; // each item is spoken as the highlight reaches it
    QString Voice;               // empty: the engine's German default
    int Rate = 0;                // -10 to 10
    int Volume = LoudestVolume;  // 0 to 100
    // Silence before the public voice speaks, in ms, for loudspeakers that wake up slowly.
    int LeadInMs = 0;

    // Spoken scanning in "Automatik": the step waits until its cue is spoken, plus a gap.
    bool WaitForCue = false;
    int CueGapMs = 300;
    // Scanning pauses, and presses are ignored, while the composed text is spoken.
    bool PauseScanWhileSpeaking = false;

    // The cue voice for the highlight, its own engine with its own voice, rate and volume;
    // without it the highlight is spoken with the public voice.
    bool OwnCueVoice = false;
    QString CueVoice;
    int CueRate = 3;
    int CueVolume = 60;

    // Whether anything asks for the engine as soon as the program runs.
    [[nodiscard]] bool AnythingOn() const {
        return ControlItem || SpeakSelection || SpeakHighlight;
    }

    // Values out of range, from a file edited by hand, are brought into range.
    [[nodiscard]] static SpeechSettings Read(const IniFile& file);
    void Write(IniFile& file) const;

    friend bool operator==(const SpeechSettings&, const SpeechSettings&) = default;
};
