#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

class IniFile;

// One row slot of the board definition: the row text (items separated by ";"), the colour
// digit that names a palette entry, and whether the row's outputs end in a pending blank.
struct BoardRow {
    QString Text;
    QString Digit;
    bool Space = false;

    bool operator==(const BoardRow&) const = default;
};

// What the board shows below its control row: up to 13 rows and the nine-colour palette whose
// ninth entry is the active colour (the highlight). Colours are 0x00BBGGRR, or 0xFF0000nn for
// the desktop's system colour nn. Slots and palette entries are numbered from 1.
struct BoardDefinition {
    using Color = quint32;
    static constexpr int SlotCount = 13;
    static constexpr int PaletteSize = 9;
    static constexpr int ActiveColorEntry = PaletteSize;
    static const std::array<Color, PaletteSize> DefaultPalette;

    // Number of slots in use, 0 to SlotCount: the board build and a save take slots 1 to
    // RowCount and no others.
    qint32 RowCount = 0;
    std::array<BoardRow, SlotCount> Rows{};
    std::array<Color, PaletteSize> Palette = DefaultPalette;

    // RowCount brought into 0 to SlotCount, for a value filled by hand.
    [[nodiscard]] int RowsInUse() const {
        return RowCount < 0 ? 0 : RowCount > SlotCount ? SlotCount : RowCount;
    }

    [[nodiscard]] BoardRow& Slot(int n) { return Rows.at(std::size_t(n - 1)); }
    [[nodiscard]] const BoardRow& Slot(int n) const { return Rows.at(std::size_t(n - 1)); }
    [[nodiscard]] Color& Entry(int k) { return Palette.at(std::size_t(k - 1)); }
    [[nodiscard]] Color Entry(int k) const { return Palette.at(std::size_t(k - 1)); }
    [[nodiscard]] static Color DefaultEntry(int k) { return DefaultPalette.at(std::size_t(k - 1)); }

    // RowCount := the last slot whose row text is not blank, 0 when all are. Blank slots below
    // it count as rows: they repeat the row above them on the board.
    void CountRows();
    // A row in use without a colour digit gets "1".
    void FillBlankDigits();
    // The colour of slot n's row: the palette entry its digit names. A digit that is not a
    // number throws ConvertError; a number that names no entry takes entry 1, the colour a
    // row without a digit gets.
    [[nodiscard]] Color RowColor(int n) const;

    bool operator==(const BoardDefinition&) const = default;
};

// Whether nothing is left of a text after removing every character up to code 32 at both ends.
[[nodiscard]] bool IsBlankText(QStringView text);

// The definition stored in sections "Tafel" and "Colors"; no value when none is stored (no
// row count, or a row count of 0 or one that is no number). A negative count gives no rows and
// a count above SlotCount the first SlotCount rows.
[[nodiscard]] std::optional<BoardDefinition> ReadBoardDefinition(const IniFile& ini);

// Replaces section "Tafel" with the definition's rows in use and writes the palette into
// "Colors" key by key, leaving other keys there alone. Throws SettingsWriteError.
void WriteBoardDefinition(IniFile& ini, const BoardDefinition& definition);
