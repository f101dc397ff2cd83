#pragma once

#include <QString>

class IniFile;

// The call for help, kept in the section "Hilferuf" of the settings file: off until a carer
// turns it on, so that a file without the section leaves the program as it always was.
struct CallForHelpSettings {
    static const QString Section; // "Hilferuf"

    static constexpr int ShortestHoldSeconds = 1;
    static constexpr int LongestHoldSeconds = 10;
    static constexpr int ShortestCallMinutes = 1;
    static constexpr int LongestCallMinutes = 60;
    static const QString DefaultText; // "Ich brauche Hilfe!"

    bool On = false;
    // How long the select input must be held to call for help.
    int HoldSeconds = 3;
    // Said between the signals when speech works; never empty.
    QString Text = DefaultText;
    // The call ends by itself after this time, when no carer ended it.
    int CallMinutes = 5;

    // Values out of range, from a file edited by hand, are brought into range; an empty text is
    // the default one.
    [[nodiscard]] static CallForHelpSettings Read(const IniFile& file);
    void Write(IniFile& file) const;

    friend bool operator==(const CallForHelpSettings&, const CallForHelpSettings&) = default;
};
