/*
 * Moves the speech choices between their section and a SpeechSettings value. Public voice and cue
 * voice have separate keys for name, rate and volume but share the same limits. Read bounds the
 * numbers and takes strings as they are; Write stores every member, whatever the switches say.
 */
#include "settings/speechsettings.h"

#include "settings/inifile.h"

#include <QtGlobal>

const QString SpeechSettings::Section = QStringLiteral("Sprache");

namespace {
const QString ControlItemKey = QStringLiteral("Sprechen");
const QString SelectionKey = QStringLiteral("Auswahl");
const QString HighlightKey = QStringLiteral("Markierung");
const QString VoiceKey = QStringLiteral("Stimme");
const QString RateKey = QStringLiteral("Tempo");
const QString VolumeKey = QStringLiteral("Lautstaerke");
const QString LeadInKey = QStringLiteral("Vorlauf");
const QString WaitKey = QStringLiteral("Abwarten");
const QString GapKey = QStringLiteral("Abstand");
const QString PauseKey = QStringLiteral("Anhalten");
const QString OwnCueKey = QStringLiteral("EigeneHinweisstimme");
const QString CueVoiceKey = QStringLiteral("HinweisStimme");
const QString CueRateKey = QStringLiteral("HinweisTempo");
const QString CueVolumeKey = QStringLiteral("HinweisLautstaerke");
} // namespace

SpeechSettings SpeechSettings::Read(const IniFile& file) {
    SpeechSettings settings;
    settings.ControlItem = file.ReadBool(Section, ControlItemKey, false);
    settings.SpeakSelection = file.ReadBool(Section, SelectionKey, false);
    settings.SpeakHighlight = file.ReadBool(Section, HighlightKey, false);
    // The name is not checked here; an absent key gives the empty string, which stands for the
    // default voice.
    settings.Voice = file.ReadString(Section, VoiceKey, QString());
    // Rates run on both sides of 0, so the lower bound is negative: -15 becomes -10, and an absent
    // key gives the middle, 0.
    settings.Rate = qBound(SlowestRate, file.ReadInteger(Section, RateKey, 0), FastestRate);
    settings.Volume = qBound(0, file.ReadInteger(Section, VolumeKey, LoudestVolume), LoudestVolume);
    // An untouched value supplies the fallbacks that are not simply off, such as the 300 ms gap,
    // so they need no second copy here.
    const SpeechSettings defaults;
    settings.LeadInMs =
        qBound(0, file.ReadInteger(Section, LeadInKey, defaults.LeadInMs), LongestPauseMs);
    settings.WaitForCue = file.ReadBool(Section, WaitKey, false);
    // A stored 0 is kept and means no gap, unlike an absent key, which gives 300; 5000 is cut to
    // 2000.
    settings.CueGapMs =
        qBound(0, file.ReadInteger(Section, GapKey, defaults.CueGapMs), LongestPauseMs);
    settings.PauseScanWhileSpeaking = file.ReadBool(Section, PauseKey, false);
    settings.OwnCueVoice = file.ReadBool(Section, OwnCueKey, false);
    settings.CueVoice = file.ReadString(Section, CueVoiceKey, QString());
    // The cue voice has fallbacks of its own: without keys it gets rate 3 and volume 60, where the
    // public voice gets 0 and 100.
    settings.CueRate =
        qBound(SlowestRate, file.ReadInteger(Section, CueRateKey, defaults.CueRate), FastestRate);
    settings.CueVolume =
        qBound(0, file.ReadInteger(Section, CueVolumeKey, defaults.CueVolume), LoudestVolume);
    return settings;
}

// The cue voice's settings are written even while OwnCueVoice is false, so they are still there
// when it is turned on again.
void SpeechSettings::Write(IniFile& file) const {
    file.WriteBool(Section, ControlItemKey, ControlItem);
    file.WriteBool(Section, SelectionKey, SpeakSelection);
    file.WriteBool(Section, HighlightKey, SpeakHighlight);
    file.WriteString(Section, VoiceKey, Voice);
    file.WriteInteger(Section, RateKey, Rate);
    file.WriteInteger(Section, VolumeKey, Volume);
    file.WriteInteger(Section, LeadInKey, LeadInMs);
    file.WriteBool(Section, WaitKey, WaitForCue);
    file.WriteInteger(Section, GapKey, CueGapMs);
    file.WriteBool(Section, PauseKey, PauseScanWhileSpeaking);
    file.WriteBool(Section, OwnCueKey, OwnCueVoice);
    file.WriteString(Section, CueVoiceKey, CueVoice);
    file.WriteInteger(Section, CueRateKey, CueRate);
    file.WriteInteger(Section, CueVolumeKey, CueVolume);
}
