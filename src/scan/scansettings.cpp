/*
 * Moves the one-switch scan settings between their struct and a section of the settings file, and
 * turns them into the timing that scanning runs by. Reading and writing go through the same keys,
 * so what one stores the other finds. Numbers are brought into range on reading only; writing
 * stores the fields as they stand.
 */
#include "scan/scansettings.h"

#include "settings/inifile.h"

const QString ScanSettings::Section = QStringLiteral("Automatik");

namespace {
const QString StepTimeKey = QStringLiteral("Schrittzeit");
const QString RoundsKey = QStringLiteral("Runden");
const QString FirstItemDwellKey = QStringLiteral("Verweilzeit");
const QString AcceptanceKey = QStringLiteral("Annahmezeit");
const QString RepeatLockKey = QStringLiteral("Sperrzeit");

// The default stands in first and the bounds apply afterwards: a stored step time of 100 becomes
// 300, and 9000 becomes 5000.
qint32 ReadInRange(const IniFile& ini, const QString& key, ScanSettings::Range range) {
    return qBound(range.Min, ini.ReadInteger(ScanSettings::Section, key, range.Default), range.Max);
}
} // namespace

// One step time serves rows and items alike. Fields not set here keep the defaults of ScanTiming,
// such as a single pass through an entered row and no end signal.
ScanTiming ScanSettings::Timing() const {
    ScanTiming timing;
    timing.RowStepMs = StepTimeMs;
    timing.ItemStepMs = StepTimeMs;
    timing.FirstItemDwellMs = FirstItemDwellMs;
    timing.RowRounds = Rounds;
    timing.AcceptanceMs = AcceptanceMs;
    timing.RepeatLockMs = RepeatLockMs;
    return timing;
}

// These names are what settings files hold: after changing one, Read no longer finds the stored
// choice and falls back to the default.
QString ScanSettings::InputKey(ScanInput input) {
    switch (input) {
    case ScanInput::MouseLeft:
        return QStringLiteral("MausLinks");
    case ScanInput::MouseRight:
        return QStringLiteral("MausRechts");
    case ScanInput::MouseMiddle:
        return QStringLiteral("MausMitte");
    case ScanInput::KeySpace:
        return QStringLiteral("Leertaste");
    case ScanInput::KeyEnter:
        return QStringLiteral("Eingabetaste");
    case ScanInput::KeyInsert:
        return QStringLiteral("Einfg");
    case ScanInput::KeyNumpad0:
        return QStringLiteral("Num0");
    case ScanInput::LineCts:
        return QStringLiteral("CTS");
    case ScanInput::LineDsr:
        return QStringLiteral("DSR");
    case ScanInput::LineDcd:
        return QStringLiteral("DCD");
    }
    return {};
}

ScanSettings ScanSettings::Read(const IniFile& ini) {
    ScanSettings settings;
    settings.StepTimeMs = ReadInRange(ini, StepTimeKey, StepTimeRange);
    settings.Rounds = ReadInRange(ini, RoundsKey, RoundsRange);
    settings.FirstItemDwellMs = ReadInRange(ini, FirstItemDwellKey, FirstItemDwellRange);
    settings.AcceptanceMs = ReadInRange(ini, AcceptanceKey, AcceptanceRange);
    settings.RepeatLockMs = ReadInRange(ini, RepeatLockKey, RepeatLockRange);
    // The initial value is passed in as the default, so an input without a key keeps it.
    for (ScanInput input : AllScanInputs)
        settings.Inputs[int(input)] =
            ini.ReadBool(Section, InputKey(input), settings.Inputs[int(input)]);
    return settings;
}

void ScanSettings::Write(IniFile& ini) const {
    ini.WriteInteger(Section, StepTimeKey, StepTimeMs);
    ini.WriteInteger(Section, RoundsKey, Rounds);
    ini.WriteInteger(Section, FirstItemDwellKey, FirstItemDwellMs);
    ini.WriteInteger(Section, AcceptanceKey, AcceptanceMs);
    ini.WriteInteger(Section, RepeatLockKey, RepeatLockMs);
    for (ScanInput input : AllScanInputs)
        ini.WriteBool(Section, InputKey(input), Inputs[int(input)]);
}
