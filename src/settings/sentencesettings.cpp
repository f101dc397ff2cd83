/*
 * Maps the saved sentence and history choices to their section and back. Read starts from a
 * default value and replaces member by member, limiting the two numbers; Write puts out the same
 * nine keys without checking them.
 */
#include "settings/sentencesettings.h"

#include "settings/inifile.h"

#include <QtGlobal>

const QString SentenceSettings::Section = QStringLiteral("Sätze");

namespace {
// The first three keys are spelled as in the section of the prediction settings; only the section
// name passed with each call keeps the two apart.
const QString EnabledKey = QStringLiteral("Ein");
const QString CountKey = QStringLiteral("Anzahl");
const QString RowKey = QStringLiteral("Zeile");
const QString RememberKey = QStringLiteral("Merken");
const QString AgainKey = QStringLiteral("Nochmal");
const QString CopyKey = QStringLiteral("Kopieren");
const QString SendKey = QStringLiteral("Senden");
const QString HistoryKey = QStringLiteral("Verlauf");
const QString MenuKey = QStringLiteral("Menü");
} // namespace

SentenceSettings SentenceSettings::Read(const IniFile& file) {
    const SentenceSettings defaults;
    SentenceSettings settings;
    settings.Enabled = file.ReadBool(Section, EnabledKey, defaults.Enabled);
    // At least one box remains even for a stored 0, so the row is turned off through Enabled and
    // not through the count; 20 becomes 12.
    settings.Count =
        qBound(FewestBoxes, file.ReadInteger(Section, CountKey, defaults.Count), MostBoxes);
    settings.Row = qBound(FirstRow, file.ReadInteger(Section, RowKey, defaults.Row), LastRow);
    settings.RememberItem = file.ReadBool(Section, RememberKey, defaults.RememberItem);
    settings.AgainItem = file.ReadBool(Section, AgainKey, defaults.AgainItem);
    settings.CopyItem = file.ReadBool(Section, CopyKey, defaults.CopyItem);
    settings.SendItem = file.ReadBool(Section, SendKey, defaults.SendItem);
    settings.KeepHistory = file.ReadBool(Section, HistoryKey, defaults.KeepHistory);
    settings.MenuCommands = file.ReadBool(Section, MenuKey, defaults.MenuCommands);
    return settings;
}

// Count and Row are written even while Enabled is false, so turning the row off does not lose its
// size and place.
void SentenceSettings::Write(IniFile& file) const {
    file.WriteBool(Section, EnabledKey, Enabled);
    file.WriteInteger(Section, CountKey, Count);
    file.WriteInteger(Section, RowKey, Row);
    file.WriteBool(Section, RememberKey, RememberItem);
    file.WriteBool(Section, AgainKey, AgainItem);
    file.WriteBool(Section, CopyKey, CopyItem);
    file.WriteBool(Section, SendKey, SendItem);
    file.WriteBool(Section, HistoryKey, KeepHistory);
    file.WriteBool(Section, MenuKey, MenuCommands);
}
