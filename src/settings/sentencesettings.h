#pragma once

#include <QString>

class IniFile;

// The choices for saved sentences, the history and taking the text elsewhere, kept in the
// section "Sätze" of the settings file. Everything is off until chosen, so a file without the
// section leaves the board, the control row and every file as they always were.
struct SentenceSettings {
    static const QString Section; // "Sätze"

    static constexpr int FewestBoxes = 1;
    static constexpr int MostBoxes = 12;
    // The row's place, counted as the prediction row's: 1 stands right under the control row,
    // n under the board's (n-1)-th own row; a place past the last row puts it at the end.
    static constexpr int FirstRow = 1;
    static constexpr int LastRow = 14;

    bool Enabled = false; // "Ein": the row of saved sentences is on the board
    int Count = 6;        // "Anzahl": boxes in the row, showing the first sentences of the list
    int Row = 1;          // "Zeile"
    // Extra items of the control row.
    bool RememberItem = false; // "Merken": the composed text becomes a saved sentence
    bool AgainItem = false;    // "Nochmal": the last text said is said again
    bool CopyItem = false;     // "Kopieren": the text goes to the clipboard
    bool SendItem = false;     // "Senden": the text is typed into the window active before
    bool KeepHistory = false;  // "Verlauf": the history is kept in its file across runs
    // "Menü": "Kopieren", "Senden" and "Verlauf" in the menu bar, after the entries that were
    // there before, which keep their places also in a window too narrow for the new ones.
    bool MenuCommands = false;

    // Values out of range, from a file edited by hand, are brought into range.
    [[nodiscard]] static SentenceSettings Read(const IniFile& file);
    void Write(IniFile& file) const;

    friend bool operator==(const SentenceSettings&, const SentenceSettings&) = default;
};
