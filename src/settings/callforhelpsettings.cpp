/*
 * Loads and stores the call-for-help options in one section of the settings file. Read repairs
 * what it finds before handing it on, while Write stores the members as they stand, so a value out
 * of range is only corrected at the next Read.
 */
#include "settings/callforhelpsettings.h"

#include "settings/inifile.h"

#include <QtGlobal>

const QString CallForHelpSettings::Section = QStringLiteral("Hilferuf");
const QString CallForHelpSettings::DefaultText = QStringLiteral("Ich brauche Hilfe!");

namespace {
const QString OnKey = QStringLiteral("Ein");
const QString HoldKey = QStringLiteral("Haltezeit");
const QString TextKey = QStringLiteral("Text");
const QString CallKey = QStringLiteral("Dauer");
} // namespace

CallForHelpSettings CallForHelpSettings::Read(const IniFile& file) {
    const CallForHelpSettings defaults;
    CallForHelpSettings settings;
    settings.On = file.ReadBool(Section, OnKey, defaults.On);
    // A hold time of 25 in the file becomes 10, and 0 becomes 1.
    settings.HoldSeconds =
        qBound(ShortestHoldSeconds, file.ReadInteger(Section, HoldKey, defaults.HoldSeconds),
               LongestHoldSeconds);
    // Trimming comes before the test for empty, so a text of nothing but blanks also gives way to
    // the default.
    settings.Text = file.ReadString(Section, TextKey, defaults.Text).trimmed();
    if (settings.Text.isEmpty())
        settings.Text = DefaultText;
    settings.CallMinutes =
        qBound(ShortestCallMinutes, file.ReadInteger(Section, CallKey, defaults.CallMinutes),
               LongestCallMinutes);
    return settings;
}

void CallForHelpSettings::Write(IniFile& file) const {
    file.WriteBool(Section, OnKey, On);
    file.WriteInteger(Section, HoldKey, HoldSeconds);
    file.WriteString(Section, TextKey, Text);
    file.WriteInteger(Section, CallKey, CallMinutes);
}
