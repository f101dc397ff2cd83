/*
 * Carries the two repeat rates between the settings file and a struct, unclamped in both
 * directions; limiting them is a separate step on a copy.
 */
#include "settings/keyboardsettings.h"

#include "settings/inifile.h"

namespace {
const QString Section = QStringLiteral("Keyboard");
const QString SpeedKey = QStringLiteral("Speed");
const QString DelayKey = QStringLiteral("Delay");
} // namespace

KeyboardSettings KeyboardSettings::Read(const IniFile& file) {
    KeyboardSettings settings;
    settings.Speed = file.ReadInteger(Section, SpeedKey, DefaultSpeed);
    settings.Delay = file.ReadInteger(Section, DelayKey, DefaultDelay);
    return settings;
}

void KeyboardSettings::Write(IniFile& file) const {
    file.WriteInteger(Section, SpeedKey, Speed);
    file.WriteInteger(Section, DelayKey, Delay);
}

KeyboardSettings KeyboardSettings::Bounded() const {
    KeyboardSettings bounded;
    // A stored speed of 40 becomes 31 and a delay of -1 becomes 0, while this object keeps both.
    bounded.Speed = qBound(MinSpeed, Speed, MaxSpeed);
    bounded.Delay = qBound(MinDelay, Delay, MaxDelay);
    return bounded;
}
