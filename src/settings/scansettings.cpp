/*
 * Loads, saves and rescales the scanning choices. Numbers pass through ReadInRange, which pairs
 * each key with its Range, and the switch inputs take their keys from ScanInputTable. Write stores
 * everything, using WriteStepTimes for the two step times, which can also be stored alone after
 * ScaleStepTimes has changed them.
 */
#include "settings/scansettings.h"

#include "settings/inifile.h"

const QString ScanSettings::Section = QStringLiteral("Automatik");

namespace {
const QString StepTimeKey = QStringLiteral("Schrittzeit");
const QString ItemStepTimeKey = QStringLiteral("Feldzeit");
const QString FirstRowDwellKey = QStringLiteral("Zeilenverweilzeit");
const QString FirstItemDwellKey = QStringLiteral("Verweilzeit");
const QString SelectDelayKey = QStringLiteral("Nachlaufzeit");
const QString AcceptanceKey = QStringLiteral("Annahmezeit");
const QString RepeatLockKey = QStringLiteral("Sperrzeit");
const QString ActOnReleaseKey = QStringLiteral("Loslassen");
const QString RoundsKey = QStringLiteral("Runden");
const QString ItemRoundsKey = QStringLiteral("Zeilenrunden");
const QString EndSignalKey = QStringLiteral("Signalton");
const QString TempoControlsKey = QStringLiteral("Tempofelder");

// The fallback is bounded as well, so whatever the caller passes as absent, the result lies within
// the range.
qint32 ReadInRange(const IniFile& ini, const QString& key, ScanSettings::Range range,
                   qint32 absent) {
    return qBound(range.Min, ini.ReadInteger(ScanSettings::Section, key, absent), range.Max);
}

qint32 ReadInRange(const IniFile& ini, const QString& key, ScanSettings::Range range) {
    return ReadInRange(ini, key, range, range.Default);
}

// Rounds first and bounds afterwards: 1200 ms times 1.25 gives 1500, while 350 times 0.8 gives 280
// and is raised to 300. Once a bound has cut in, the opposite factor does not lead back: 300 times
// 1.25 is 375.
qint32 Scaled(qint32 ms, double factor, ScanSettings::Range range) {
    return qBound(range.Min, qRound(ms * factor), range.Max);
}
} // namespace

// Each time is scaled from its own value and bounded by itself, so the ratio between the two
// shifts when only one meets its bound.
void ScanSettings::ScaleStepTimes(double factor) {
    StepTimeMs = Scaled(StepTimeMs, factor, StepTimeRange);
    ItemStepTimeMs = Scaled(ItemStepTimeMs, factor, ItemStepTimeRange);
}

QString ScanSettings::InputKey(ScanInput input) {
    return InfoOf(input).key.toString();
}

ScanSettings ScanSettings::Read(const IniFile& ini) {
    ScanSettings settings;
    settings.StepTimeMs = ReadInRange(ini, StepTimeKey, StepTimeRange);
    // StepTimeMs must already be read here, since it stands in for a missing item step. With a row
    // step of 800 and no item key the result is 800, not the 1200 of the range's default.
    settings.ItemStepTimeMs =
        ReadInRange(ini, ItemStepTimeKey, ItemStepTimeRange, settings.StepTimeMs);
    settings.FirstRowDwellMs = ReadInRange(ini, FirstRowDwellKey, FirstRowDwellRange);
    settings.FirstItemDwellMs = ReadInRange(ini, FirstItemDwellKey, FirstItemDwellRange);
    settings.SelectDelayMs = ReadInRange(ini, SelectDelayKey, SelectDelayRange);
    settings.AcceptanceMs = ReadInRange(ini, AcceptanceKey, AcceptanceRange);
    settings.RepeatLockMs = ReadInRange(ini, RepeatLockKey, RepeatLockRange);
    // The fallback is the member's own initial value, still untouched at this point; the other
    // switches below work the same way.
    settings.ActOnRelease = ini.ReadBool(Section, ActOnReleaseKey, settings.ActOnRelease);
    settings.Rounds = ReadInRange(ini, RoundsKey, RoundsRange);
    settings.ItemRounds = ReadInRange(ini, ItemRoundsKey, ItemRoundsRange);
    settings.EndSignal = ini.ReadBool(Section, EndSignalKey, settings.EndSignal);
    settings.TempoControls = ini.ReadBool(Section, TempoControlsKey, settings.TempoControls);
    // An input without a key keeps its initial value from ScanInputsCountingByDefault. The
    // enumerator serves as the index, so the array has to stay in the enumeration's order.
    for (ScanInput input : AllScanInputs)
        settings.Inputs[int(input)] =
            ini.ReadBool(Section, InputKey(input), settings.Inputs[int(input)]);
    return settings;
}

void ScanSettings::Write(IniFile& ini) const {
    WriteStepTimes(ini);
    ini.WriteInteger(Section, RoundsKey, Rounds);
    ini.WriteInteger(Section, FirstItemDwellKey, FirstItemDwellMs);
    ini.WriteInteger(Section, AcceptanceKey, AcceptanceMs);
    ini.WriteInteger(Section, RepeatLockKey, RepeatLockMs);
    for (ScanInput input : AllScanInputs)
        ini.WriteBool(Section, InputKey(input), Inputs[int(input)]);
    ini.WriteInteger(Section, FirstRowDwellKey, FirstRowDwellMs);
    ini.WriteInteger(Section, SelectDelayKey, SelectDelayMs);
    ini.WriteBool(Section, ActOnReleaseKey, ActOnRelease);
    ini.WriteInteger(Section, ItemRoundsKey, ItemRounds);
    ini.WriteBool(Section, EndSignalKey, EndSignal);
    ini.WriteBool(Section, TempoControlsKey, TempoControls);
}

// Touches no other key, so a change of speed can be stored without writing the rest of the
// section.
void ScanSettings::WriteStepTimes(IniFile& ini) const {
    ini.WriteInteger(Section, StepTimeKey, StepTimeMs);
    ini.WriteInteger(Section, ItemStepTimeKey, ItemStepTimeMs);
}
