/*
 * Moves the dwell selection's three numbers between the settings file and the struct. Limits are
 * applied on reading only; Write stores the members unchecked.
 */
#include "settings/dwellsettings.h"

#include "settings/inifile.h"

const QString DwellSettings::Section = QStringLiteral("Verweilklick");

namespace {
const QString DwellKey = QStringLiteral("Auswahlzeit");
const QString RepeatKey = QStringLiteral("Wiederholzeit");
const QString ToleranceKey = QStringLiteral("Toleranz");

qint32 ReadInRange(const IniFile& ini, const QString& key, DwellSettings::Range range) {
    return qBound(range.Min, ini.ReadInteger(DwellSettings::Section, key, range.Default),
                  range.Max);
}
} // namespace

DwellSettings DwellSettings::Read(const IniFile& ini) {
    DwellSettings settings;
    settings.DwellMs = ReadInRange(ini, DwellKey, DwellRange);
    // Zero or less is off; a time too short to leave the box in between is the shortest.
    const qint32 repeat = ini.ReadInteger(Section, RepeatKey, 0);
    // Off has to be sorted out before the clamping, since 0 lies below RepeatRange and qBound
    // alone would turn it into 300. So -5 gives 0, 100 gives 300 and 20000 gives 10000.
    settings.RepeatMs = repeat <= 0 ? 0 : qBound(RepeatRange.Min, repeat, RepeatRange.Max);
    settings.TolerancePx = ReadInRange(ini, ToleranceKey, ToleranceRange);
    return settings;
}

void DwellSettings::Write(IniFile& ini) const {
    ini.WriteInteger(Section, DwellKey, DwellMs);
    ini.WriteInteger(Section, RepeatKey, RepeatMs);
    ini.WriteInteger(Section, ToleranceKey, TolerancePx);
}
