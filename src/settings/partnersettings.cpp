/*
 * Turns the section's keys into a PartnerSettings value and back. Read limits the type size and
 * discards an unusable placement as a whole, while Write stores the members as they stand, so the
 * limits are applied only on the way in.
 */
#include "settings/partnersettings.h"

#include "settings/inifile.h"

#include <QtGlobal>

const QString PartnerSettings::Section = QStringLiteral("Partner");

namespace {
const QString OpenKey = QStringLiteral("Offen");
const QString PointSizeKey = QStringLiteral("Schrift");
const QString LeftKey = QStringLiteral("Links");
const QString TopKey = QStringLiteral("Oben");
const QString WidthKey = QStringLiteral("Breite");
const QString HeightKey = QStringLiteral("Hoehe");
} // namespace

PartnerSettings PartnerSettings::Read(const IniFile& file) {
    PartnerSettings settings;
    settings.Open = file.ReadBool(Section, OpenKey, false);
    // The fallback passes through the same bounds: an absent key gives 48, while 200 becomes 160
    // and 5 becomes 12.
    settings.PointSize =
        qBound(SmallestPointSize, file.ReadInteger(Section, PointSizeKey, DefaultPointSize),
               LargestPointSize);
    settings.Left = file.ReadInteger(Section, LeftKey, 0);
    settings.Top = file.ReadInteger(Section, TopKey, 0);
    settings.Width = file.ReadInteger(Section, WidthKey, 0);
    settings.Height = file.ReadInteger(Section, HeightKey, 0);
    // Position and size stand or fall together: 800 by 90 fails on the height, so Left and Top are
    // cleared too.
    if (!settings.Placed())
        settings.Left = settings.Top = settings.Width = settings.Height = 0;
    return settings;
}

void PartnerSettings::Write(IniFile& file) const {
    file.WriteBool(Section, OpenKey, Open);
    file.WriteInteger(Section, PointSizeKey, PointSize);
    file.WriteInteger(Section, LeftKey, Left);
    file.WriteInteger(Section, TopKey, Top);
    file.WriteInteger(Section, WidthKey, Width);
    file.WriteInteger(Section, HeightKey, Height);
}
