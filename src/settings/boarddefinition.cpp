/*
 * Loads a board from the settings file and stores it back: numbered rows, each with a text, a
 * colour digit and a flag, and a colour palette the digits point into. Rows and palette entries
 * count from 1, in the keys as in the loops. Reading gives no board at all when the stored row
 * count is absent or zero.
 */
#include "settings/boarddefinition.h"

#include "core/integerrule.h"
#include "settings/inifile.h"

namespace {

const QString kTafel = QStringLiteral("Tafel");
const QString kColors = QStringLiteral("Colors");
const QString kAnzahl = QStringLiteral("Anzahl");

QString RowKey(int n, const char* suffix) {
    return QStringLiteral("Zeile%1").arg(n) + QLatin1String(suffix);
}

QString PaletteKey(int k) {
    return QStringLiteral("C%1").arg(k);
}

// A reader drops one pair of quotes around a whole value (after the blanks at its ends). A row
// text such as ‹"ja";"nein"› would lose its first and last quote and split differently; one
// more pair around it brings it back exactly.
QString ReadableAsWritten(const QString& text) {
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f'; };
    qsizetype first = 0;
    qsizetype last = text.size() - 1;
    while (first <= last && blank(text[first]))
        ++first;
    while (last >= first && blank(text[last]))
        --last;
    // The length test comes first: it keeps a lone quote from passing as a pair, and it stops the
    // indexing for empty or all-blank text, where last ends up below first.
    const bool quoted = last - first >= 1 && (text[first] == u'"' || text[first] == u'\'') &&
                        text[last] == text[first];
    return quoted ? QLatin1Char('"') + text + QLatin1Char('"') : text;
}

} // namespace

// Apart from the first entry, the bytes run 0x00BBGGRR, so 0x000000FF is red and 0x0000FFFF
// yellow.
const std::array<BoardDefinition::Color, BoardDefinition::PaletteSize>
    BoardDefinition::DefaultPalette = {
        0xFF000005, // the desktop's window background
        0x000000FF, // red
        0x00F0CAA6, // sky blue
        0x00FFFF00, // aqua
        0x0000FFFF, // yellow
        0x00C0DCC0, // money green
        0x00FF00FF, // fuchsia
        0x00C0C0C0, // silver
        0x0000FF00, // lime: the highlight
};

// Control characters count as blank along with the space, and so does empty text; a no-break space
// (160) does not.
bool IsBlankText(QStringView text) {
    for (const QChar c : text) {
        if (c.unicode() > 32)
            return false;
    }
    return true;
}

// Searches from the last slot down, so blank rows between filled ones stay counted: with text in
// slots 1 and 4 only, RowCount is 4. With all slots blank it is 0.
void BoardDefinition::CountRows() {
    RowCount = 0;
    for (int n = SlotCount; n >= 1; --n) {
        if (!IsBlankText(Slot(n).Text)) {
            RowCount = n;
            return;
        }
    }
}

void BoardDefinition::FillBlankDigits() {
    for (int n = 1; n <= RowsInUse(); ++n) {
        if (IsBlankText(Slot(n).Digit))
            Slot(n).Digit = QStringLiteral("1");
    }
}

// A digit outside the palette falls back to entry 1, the colour FillBlankDigits gives a blank one.
BoardDefinition::Color BoardDefinition::RowColor(int n) const {
    const qint32 digit = StrToInt(Slot(n).Digit);
    return Entry(digit >= 1 && digit <= PaletteSize ? digit : 1);
}

std::optional<BoardDefinition> ReadBoardDefinition(const IniFile& ini) {
    const qint32 stored = ini.ReadInteger(kTafel, kAnzahl, 0);
    if (stored == 0)
        return std::nullopt;
    BoardDefinition definition;
    // Keeps the slot numbers below in bounds for a large stored count; a negative one gives a
    // board without rows, not the empty result.
    definition.RowCount = qBound(0, stored, BoardDefinition::SlotCount);
    for (int n = 1; n <= definition.RowCount; ++n) {
        BoardRow& row = definition.Slot(n);
        row.Text = ini.ReadString(kTafel, RowKey(n, "_Text"), QStringLiteral("?"));
        row.Digit = ini.ReadString(kTafel, RowKey(n, "_Farbe"), QString());
        row.Space = ini.ReadBool(kTafel, RowKey(n, "_TB"), false);
    }
    for (int k = 1; k <= BoardDefinition::PaletteSize; ++k) {
        // Colours go through the file as signed 32-bit numbers, so the default 0xFF000005 is
        // passed as -16777211.
        definition.Entry(k) = BoardDefinition::Color(
            ini.ReadInteger(kColors, PaletteKey(k), qint32(BoardDefinition::DefaultEntry(k))));
    }
    return definition;
}

void WriteBoardDefinition(IniFile& ini, const BoardDefinition& definition) {
    // Without this, rows beyond the new count would stay in the file after a board shrinks. The
    // palette needs no such step, as the same keys are written each time.
    ini.EraseSection(kTafel);
    ini.WriteInteger(kTafel, kAnzahl, definition.RowsInUse());
    for (int n = 1; n <= definition.RowsInUse(); ++n) {
        const BoardRow& row = definition.Slot(n);
        ini.WriteString(kTafel, RowKey(n, "_Text"), ReadableAsWritten(row.Text));
        ini.WriteString(kTafel, RowKey(n, "_Farbe"), ReadableAsWritten(row.Digit));
        ini.WriteBool(kTafel, RowKey(n, "_TB"), row.Space);
    }
    for (int k = 1; k <= BoardDefinition::PaletteSize; ++k)
        ini.WriteInteger(kColors, PaletteKey(k), qint32(definition.Entry(k)));
}
