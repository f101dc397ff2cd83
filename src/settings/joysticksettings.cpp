/*
 * Moves the joystick choices between the settings file and a plain struct. Reading replaces button
 * numbers out of range with a fallback and turns GUIDs of the wrong length into empty strings,
 * while writing stores the members unchecked. Both directions share the section and key names, so
 * renaming one loses the values in existing files.
 */
#include "settings/joysticksettings.h"

#include "settings/inifile.h"

const QString JoystickSettings::Section = QStringLiteral("Joystick");

namespace {
const QString DeviceKey = QStringLiteral("Geraet");
const QString GuidKey = QStringLiteral("GUID");
const QString RightKey = QStringLiteral("Rechts");
const QString LeftKey = QStringLiteral("Links");
const QString DownKey = QStringLiteral("Unten");
const QString ScanButtonKey = QStringLiteral("AutomatikTaste");
const QString ScanDeviceKey = QStringLiteral("AutomatikGeraet");
const QString ScanGuidKey = QStringLiteral("AutomatikGUID");

// A missing key, text that is no number and a number out of range all give the fallback: with
// absent 1, a stored 129 gives 1. The fallback itself is not checked, which lets the scan button
// use 0.
int ReadButton(const IniFile& file, const QString& key, int absent) {
    const qint32 number = file.ReadInteger(JoystickSettings::Section, key, absent);
    return JoystickSettings::IsButton(number) ? number : absent;
}
} // namespace

QString JoystickSettings::CleanGuid(const QString& guid) {
    const QString clean = guid.trimmed().toLower();
    if (clean.size() != 32)
        return {};
    for (QChar c : clean) {
        if (!c.isDigit() && (c < u'a' || c > u'f'))
            return {};
    }
    return clean;
}

JoystickSettings JoystickSettings::Read(const IniFile& file) {
    JoystickSettings settings;
    // The INI reader strips enclosing quotes but keeps blanks inside them, so those are trimmed
    // here.
    settings.DeviceName = file.ReadString(Section, DeviceKey, QString()).trimmed();
    settings.DeviceGuid = CleanGuid(file.ReadString(Section, GuidKey, QString()));
    settings.Right = ReadButton(file, RightKey, DefaultRight);
    settings.Left = ReadButton(file, LeftKey, DefaultLeft);
    settings.Down = ReadButton(file, DownKey, DefaultDown);
    // No switch unless a button is named: a value that is none leaves scanning as it was.
    settings.ScanButton = ReadButton(file, ScanButtonKey, 0);
    settings.ScanDeviceName = file.ReadString(Section, ScanDeviceKey, QString()).trimmed();
    settings.ScanDeviceGuid = CleanGuid(file.ReadString(Section, ScanGuidKey, QString()));
    return settings;
}

// The values reach the disk only when the file object is closed.
void JoystickSettings::Write(IniFile& file) const {
    file.WriteString(Section, DeviceKey, DeviceName);
    file.WriteString(Section, GuidKey, DeviceGuid);
    file.WriteInteger(Section, RightKey, Right);
    file.WriteInteger(Section, LeftKey, Left);
    file.WriteInteger(Section, DownKey, Down);
    file.WriteInteger(Section, ScanButtonKey, ScanButton);
    file.WriteString(Section, ScanDeviceKey, ScanDeviceName);
    file.WriteString(Section, ScanGuidKey, ScanDeviceGuid);
}
