#pragma once

#include <QRect>
#include <QString>

class IniFile;

// The main window's settings: the board size and the output font index (section "System")
// and the window's saved outer bounds (section "Placement").
struct WindowSettings {
    static const QString Section; // "System"; the placement is written with it
    // Without a settings file.
    static constexpr qint32 BoardSizeWithoutFile = 80;
    // In a settings file that lacks the key, or holds no number there.
    static constexpr qint32 DefaultBoardSize = 53;
    static constexpr qint32 DefaultFontIdx = 4;
    // "Größer" and "Kleiner" step the board size within these; a file may hold any size.
    static constexpr qint32 SmallestBoardSize = 50;
    static constexpr qint32 LargestBoardSize = 100;
    // The output font index chooses one of this many sizes, 0 the smallest.
    static constexpr qint32 FontIdxCount = 5;

    qint32 BoardSize = BoardSizeWithoutFile; // key "Schrift"
    qint32 OutputFontIdx = DefaultFontIdx;   // key "FontIdx"
    // The placement, all 0 when the file has no "Placement" section; a width of 0 or less
    // means that no placement is to be applied.
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Width = 0;
    qint32 Height = 0;

    // Reads the settings file at path. A placement key that is missing or malformed takes its
    // value from `current`, the window's bounds at the time.
    [[nodiscard]] static WindowSettings Read(const QString& path, const QRect& current);
    [[nodiscard]] static WindowSettings Read(const IniFile& ini, const QRect& current);
    // Writes all six values; throws SettingsWriteError when the file cannot be written.
    void Write(const QString& path) const;
    // The same, into an open file; the caller closes it.
    void Write(IniFile& ini) const;

    // The output font index brought into 0 to FontIdxCount - 1: a hand-edited file may hold
    // any number, and the index picks from a table.
    [[nodiscard]] qint32 FontIdxInRange() const;
};
