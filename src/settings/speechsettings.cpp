#include "settings/speechsettings.h"

#include "settings/inifile.h"

#include <QtGlobal>

namespace {
const QString Section = QStringLiteral("Sprache");
const QString ControlItemKey = QStringLiteral("Sprechen");
const QString SelectionKey = QStringLiteral("Auswahl");
const QString HighlightKey = QStringLiteral("Markierung");
const QString VoiceKey = QStringLiteral("Stimme");
const QString RateKey = QStringLiteral("Tempo");
const QString VolumeKey = QStringLiteral("Lautstaerke");
} // namespace

SpeechSettings SpeechSettings::Read(const IniFile& file) {
    SpeechSettings settings;
    settings.ControlItem = file.ReadBool(Section, ControlItemKey, false);
    settings.SpeakSelection = file.ReadBool(Section, SelectionKey, false);
    settings.SpeakHighlight = file.ReadBool(Section, HighlightKey, false);
    settings.Voice = file.ReadString(Section, VoiceKey, QString());
    settings.Rate = qBound(SlowestRate, file.ReadInteger(Section, RateKey, 0), FastestRate);
    settings.Volume = qBound(0, file.ReadInteger(Section, VolumeKey, LoudestVolume), LoudestVolume);
    return settings;
}

void SpeechSettings::Write(IniFile& file) const {
    file.WriteBool(Section, ControlItemKey, ControlItem);
    file.WriteBool(Section, SelectionKey, SpeakSelection);
    file.WriteBool(Section, HighlightKey, SpeakHighlight);
    file.WriteString(Section, VoiceKey, Voice);
    file.WriteInteger(Section, RateKey, Rate);
    file.WriteInteger(Section, VolumeKey, Volume);
}
