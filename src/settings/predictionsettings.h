#pragma once

#include <QString>

class IniFile;

// The word prediction choices, kept in the section "Vorhersage" of the settings file. Off until
// chosen, so a file without the section leaves the board as it always was.
struct PredictionSettings {
    static const QString Section; // "Vorhersage"

    static constexpr int FewestWords = 1;
    static constexpr int MostWords = 8;
    // The prediction row's place: 1 stands right under the control row, n under the board's
    // (n-1)-th own row; a place past the last row puts it at the end.
    static constexpr int FirstRow = 1;
    static constexpr int LastRow = 14;
    // The letter row under the prediction row: none, or up to this many letters.
    static constexpr int MostLetters = 8;

    // The defaults saved the most scan steps on the example letter board: five words, under
    // the first row of letters (the most frequent ones).
    bool Enabled = false; // the prediction row is on the board
    int Count = 5;        // words in the row
    int Row = 2;
    bool Learn = true; // the user's own words are learned and kept in their file
    // "Buchstabenzeile": the most likely next letters in a row of their own, right under the
    // prediction row; 0 shows no such row.
    int Letters = 0;

    // Values out of range, from a file edited by hand, are brought into range.
    [[nodiscard]] static PredictionSettings Read(const IniFile& file);
    void Write(IniFile& file) const;

    friend bool operator==(const PredictionSettings&, const PredictionSettings&) = default;
};
