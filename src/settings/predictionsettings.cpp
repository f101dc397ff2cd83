/*
 * Carries the word prediction choices between the settings file and a PredictionSettings value.
 * Read takes its fallbacks from a freshly built value, so the member initialisers in the class are
 * the one place for defaults, and it limits each number; Write does not check again.
 */
#include "settings/predictionsettings.h"

#include "settings/inifile.h"

#include <QtGlobal>

const QString PredictionSettings::Section = QStringLiteral("Vorhersage");

namespace {
const QString EnabledKey = QStringLiteral("Ein");
const QString CountKey = QStringLiteral("Anzahl");
const QString RowKey = QStringLiteral("Zeile");
const QString LearnKey = QStringLiteral("Lernen");
const QString LettersKey = QStringLiteral("Buchstabenzeile");
} // namespace

PredictionSettings PredictionSettings::Read(const IniFile& file) {
    const PredictionSettings defaults;
    PredictionSettings settings;
    settings.Enabled = file.ReadBool(Section, EnabledKey, defaults.Enabled);
    settings.Count =
        qBound(FewestWords, file.ReadInteger(Section, CountKey, defaults.Count), MostWords);
    // A 0 becomes 1 and a 20 becomes 14; an absent key gives 2.
    settings.Row = qBound(FirstRow, file.ReadInteger(Section, RowKey, defaults.Row), LastRow);
    settings.Learn = file.ReadBool(Section, LearnKey, defaults.Learn);
    // The lower bound is 0 and not 1, because 0 is a valid choice; negative numbers also end
    // there.
    settings.Letters =
        qBound(0, file.ReadInteger(Section, LettersKey, defaults.Letters), MostLetters);
    return settings;
}

void PredictionSettings::Write(IniFile& file) const {
    file.WriteBool(Section, EnabledKey, Enabled);
    file.WriteInteger(Section, CountKey, Count);
    file.WriteInteger(Section, RowKey, Row);
    file.WriteBool(Section, LearnKey, Learn);
    file.WriteInteger(Section, LettersKey, Letters);
}
