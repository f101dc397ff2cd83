/*
 * Moves six integers between a WindowSettings and an IniFile. The overloads taking a path open the
 * file and hand it to those taking an IniFile, which hold the key names. Numbers are neither
 * checked nor clamped on the way; only FontIdxInRange limits one, when asked.
 */
#include "settings/windowsettings.h"

#include "settings/inifile.h"

#include <QFileInfo>

const QString WindowSettings::Section = QStringLiteral("System");

namespace {
const QString& System = WindowSettings::Section;
const QString BoardSizeKey = QStringLiteral("Schrift");
const QString FontIdxKey = QStringLiteral("FontIdx");
const QString PlacementSection = QStringLiteral("Placement");
const QString TopKey = QStringLiteral("Top");
const QString LeftKey = QStringLiteral("Left");
const QString WidthKey = QStringLiteral("Width");
const QString HeightKey = QStringLiteral("Height");
} // namespace

WindowSettings WindowSettings::Read(const QString& path, const QRect& current) {
    return Read(IniFile(path), current);
}

WindowSettings WindowSettings::Read(const IniFile& ini, const QRect& current) {
    WindowSettings settings;
    // Without a file the member defaults stand, so the board size is 80; a file that merely lacks
    // the key gives 53.
    if (!QFileInfo::exists(ini.FileName()))
        return settings;
    settings.BoardSize = ini.ReadInteger(System, BoardSizeKey, DefaultBoardSize);
    settings.OutputFontIdx = ini.ReadInteger(System, FontIdxKey, DefaultFontIdx);
    // Without the section all four stay 0, and the width of 0 means no placement. With it each key
    // falls back alone: if only Width is there, the other three come from current.
    if (ini.SectionExists(PlacementSection)) {
        settings.Top = ini.ReadInteger(PlacementSection, TopKey, current.top());
        settings.Left = ini.ReadInteger(PlacementSection, LeftKey, current.left());
        settings.Width = ini.ReadInteger(PlacementSection, WidthKey, current.width());
        settings.Height = ini.ReadInteger(PlacementSection, HeightKey, current.height());
    }
    return settings;
}

void WindowSettings::Write(const QString& path) const {
    IniFile ini(path);
    Write(ini);
    // The overload below leaves the file open, so closing falls to this one.
    ini.Close();
}

void WindowSettings::Write(IniFile& ini) const {
    ini.WriteInteger(System, BoardSizeKey, BoardSize);
    ini.WriteInteger(System, FontIdxKey, OutputFontIdx);
    ini.WriteInteger(PlacementSection, TopKey, Top);
    ini.WriteInteger(PlacementSection, LeftKey, Left);
    ini.WriteInteger(PlacementSection, WidthKey, Width);
    ini.WriteInteger(PlacementSection, HeightKey, Height);
}

qint32 WindowSettings::FontIdxInRange() const {
    // 7 gives 4 and -1 gives 0; OutputFontIdx itself keeps the number read, and Write stores that.
    return qBound(0, OutputFontIdx, FontIdxCount - 1);
}
