/*
 * Shows the speech settings in a dialog, lets the user hear the chosen voice, and hands the edited
 * values back. ShowInForce puts the settings into the controls, the user edits them there, and
 * ControlSettings reads them out again, both for the probe and for the result that Confirm passes
 * on by signal. The engine behind m_speech supplies the voice lists and the status line, and its
 * status signal brings the window up to date while it is visible.
 */
#include "ui/setup/tspeechsetupform.h"

#include "features/speechfeedback.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {
constexpr QRect DesignedOuter(289, 129, 330, 560);
constexpr int Margin = 16;
constexpr int FieldWidth = 290;

const QString DefaultVoiceText = QStringLiteral("Standardstimme");

QRect CheckBounds(int top) {
    return SetupWindow::CheckBoxBounds(Margin, top, FieldWidth);
}
} // namespace

const QString TSpeechSetupForm::ProbeText = QStringLiteral("Das ist eine Probe der Sprachausgabe.");

// The controls are children of the window, which deletes them. Positions are absolute: a row put
// in between means moving the rows below it and making DesignedOuter higher. speech is kept as a
// reference and has to outlive the window.
TSpeechSetupForm::TSpeechSetupForm(SpeechFeedback& speech, InForce inForce, Writer write,
                                   QWidget* parent)
    : SectionSetupWindow(std::move(inForce), std::move(write), QStringLiteral("SpeechSetupForm"),
                         QStringLiteral("Sprache einstellen"), parent,
                         Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_speech(speech) {
    UseDesignedFont();
    UseButtonFace();

    CBSprechen = MakeCheckBox(this, QStringLiteral("CBSprechen"),
                              QStringLiteral("Feld \u201ESprechen\u201C in der Steuerzeile"),
                              CheckBounds(16));
    CBAuswahl = MakeCheckBox(this, QStringLiteral("CBAuswahl"),
                             QStringLiteral("Gewähltes Feld ansagen"), CheckBounds(40));
    CBMarkierung = MakeCheckBox(this, QStringLiteral("CBMarkierung"),
                                QStringLiteral("Markiertes Feld ansagen"), CheckBounds(64));
    CBAbwarten = MakeCheckBox(this, QStringLiteral("CBAbwarten"),
                              QStringLiteral("Automatik wartet, bis die Ansage zu Ende ist"),
                              CheckBounds(88));
    // Indented by twice the margin, 32 instead of 16, because the pause belongs to the check box
    // above and is greyed out with it.
    LAbstand = MakeLabel(this, QStringLiteral("LAbstand"),
                         QStringLiteral("Pause nach der Ansage (ms)"), {2 * Margin, 115});
    SEAbstand = MakeSpinBox(this, QStringLiteral("SEAbstand"), SpinBoxBounds(209, 112), 0,
                            SpeechSettings::LongestPauseMs);
    SEAbstand->setSingleStep(50);
    LAbstand->setBuddy(SEAbstand);
    CBAnhalten = MakeCheckBox(this, QStringLiteral("CBAnhalten"),
                              QStringLiteral("Automatik hält an, solange vorgelesen wird"),
                              CheckBounds(140));

    LStimme = MakeLabel(this, QStringLiteral("LStimme"), QStringLiteral("Stimme"), {Margin, 172});
    CBStimme = new QComboBox(this);
    CBStimme->setObjectName(QStringLiteral("CBStimme"));
    CBStimme->setGeometry(Margin, 188, FieldWidth, 22);
    LStimme->setBuddy(CBStimme);
    LTempo =
        MakeLabel(this, QStringLiteral("LTempo"), QStringLiteral("Tempo (-10..10)"), {Margin, 218});
    SETempo = MakeSpinBox(this, QStringLiteral("SETempo"), SpinBoxBounds(Margin, 234),
                          SpeechSettings::SlowestRate, SpeechSettings::FastestRate);
    LTempo->setBuddy(SETempo);
    LLautstaerke = MakeLabel(this, QStringLiteral("LLautstaerke"),
                             QStringLiteral("Lautstärke (0..100)"), {160, 218});
    SELautstaerke = MakeSpinBox(this, QStringLiteral("SELautstaerke"), SpinBoxBounds(160, 234), 0,
                                SpeechSettings::LoudestVolume);
    LLautstaerke->setBuddy(SELautstaerke);
    LVorlauf = MakeLabel(this, QStringLiteral("LVorlauf"),
                         QStringLiteral("Pause vor dem Sprechen (ms)"), {Margin, 267});
    SEVorlauf = MakeSpinBox(this, QStringLiteral("SEVorlauf"), SpinBoxBounds(209, 264), 0,
                            SpeechSettings::LongestPauseMs);
    SEVorlauf->setSingleStep(50);
    LVorlauf->setBuddy(SEVorlauf);

    CBHinweisStimme = MakeCheckBox(this, QStringLiteral("CBHinweisStimme"),
                                   QStringLiteral("Eigene Stimme für die Ansage der Markierung"),
                                   CheckBounds(300));
    CBHinweisAuswahl = new QComboBox(this);
    CBHinweisAuswahl->setObjectName(QStringLiteral("CBHinweisAuswahl"));
    CBHinweisAuswahl->setGeometry(Margin, 324, FieldWidth, 22);
    LHinweisTempo = MakeLabel(this, QStringLiteral("LHinweisTempo"),
                              QStringLiteral("Tempo (-10..10)"), {Margin, 354});
    SEHinweisTempo = MakeSpinBox(this, QStringLiteral("SEHinweisTempo"), SpinBoxBounds(Margin, 370),
                                 SpeechSettings::SlowestRate, SpeechSettings::FastestRate);
    LHinweisTempo->setBuddy(SEHinweisTempo);
    LHinweisLautstaerke = MakeLabel(this, QStringLiteral("LHinweisLautstaerke"),
                                    QStringLiteral("Lautstärke (0..100)"), {160, 354});
    SEHinweisLautstaerke = MakeSpinBox(this, QStringLiteral("SEHinweisLautstaerke"),
                                       SpinBoxBounds(160, 370), 0, SpeechSettings::LoudestVolume);
    LHinweisLautstaerke->setBuddy(SEHinweisLautstaerke);

    BtnProbe = MakeButton(this, QStringLiteral("BtnProbe"), QStringLiteral("Probe"),
                          ButtonBounds(Margin, 410));
    LStatus = new QLabel(this);
    LStatus->setObjectName(QStringLiteral("LStatus"));
    LStatus->setWordWrap(true);
    // Room for five lines: the longest report of a missing service.
    LStatus->setGeometry(Margin, 440, FieldWidth, 68);
    LStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    BtnCancel = MakeButton(this, QStringLiteral("BtnCancel"), QStringLiteral("Abbrechen"),
                           ButtonBounds(Margin, 512));
    // 16 + 290 - 75 = 231, so a button 75 wide ends at 306, flush with the right edge of the
    // fields.
    BtnOK = MakeButton(this, QStringLiteral("BtnOK"), QStringLiteral("OK"),
                       ButtonBounds(Margin + FieldWidth - 75, 512));
    BtnOK->setDefault(true);

    // UpdateEnabled reads these three boxes; a further box it comes to depend on has to be
    // connected here too.
    connect(CBMarkierung, &QCheckBox::toggled, this, &TSpeechSetupForm::UpdateEnabled);
    connect(CBAbwarten, &QCheckBox::toggled, this, &TSpeechSetupForm::UpdateEnabled);
    connect(CBHinweisStimme, &QCheckBox::toggled, this, &TSpeechSetupForm::UpdateEnabled);
    connect(BtnProbe, &QPushButton::clicked, this, &TSpeechSetupForm::BtnProbeClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnOK, &QPushButton::clicked, this, &TSpeechSetupForm::BtnOKClick);
    // A hidden window skips the refresh, as ShowInForce calls UpdateEngineState itself. With this
    // as the context object, the connection ends with the window even if m_speech lives on.
    connect(&m_speech, &SpeechFeedback::StatusChanged, this, [this] {
        if (isVisible())
            UpdateEngineState();
    });

    ApplyDesignedBounds(DesignedOuter);
}

void TSpeechSetupForm::ShowInForce(const SpeechSettings& inForce) {
    // Called for its effect: the first call creates and starts the engine. The status is read
    // last, so a change during the start is shown even if the window is still hidden and ignores
    // the signal.
    m_speech.Engine();
    ShowSettings(inForce);
    UpdateEngineState();
}

// Counterpart of ControlSettings: a setting needs a line in both. One missing here would leave the
// control's previous value standing; one missing there would come back as the default of
// SpeechSettings.
void TSpeechSetupForm::ShowSettings(const SpeechSettings& settings) {
    CBSprechen->setChecked(settings.ControlItem);
    CBAuswahl->setChecked(settings.SpeakSelection);
    CBMarkierung->setChecked(settings.SpeakHighlight);
    CBAbwarten->setChecked(settings.WaitForCue);
    // A spin box limits setValue to its range, so a value outside it is shown, and handed back, as
    // the nearest limit: -5 becomes 0.
    SEAbstand->setValue(settings.CueGapMs);
    CBAnhalten->setChecked(settings.PauseScanWhileSpeaking);
    SETempo->setValue(settings.Rate);
    SELautstaerke->setValue(settings.Volume);
    SEVorlauf->setValue(settings.LeadInMs);
    FillVoices(CBStimme, settings.Voice);
    CBHinweisStimme->setChecked(settings.OwnCueVoice);
    SEHinweisTempo->setValue(settings.CueRate);
    SEHinweisLautstaerke->setValue(settings.CueVolume);
    FillVoices(CBHinweisAuswahl, settings.CueVoice);
    // Needed although the check boxes are connected: setChecked sends no toggled signal when the
    // state stays the same, as when all three are off at the first showing.
    UpdateEnabled();
}

// What only matters with the highlight spoken, or with a cue voice of its own, is greyed out
// without it, its value kept.
void TSpeechSetupForm::UpdateEnabled() {
    const bool highlight = CBMarkierung->isChecked();
    CBAbwarten->setEnabled(highlight);
    // Both boxes have to be ticked. With CBAbwarten ticked but CBMarkierung not, wait is false:
    // the pause is greyed out, while CBAbwarten keeps its tick for later.
    const bool wait = highlight && CBAbwarten->isChecked();
    LAbstand->setEnabled(wait);
    SEAbstand->setEnabled(wait);
    CBHinweisStimme->setEnabled(highlight);
    const bool cue = highlight && CBHinweisStimme->isChecked();
    // The element type is written out because the pointers are of different classes, from which no
    // list type can be deduced.
    for (QWidget* control :
         std::initializer_list<QWidget*>{CBHinweisAuswahl, LHinweisTempo, SEHinweisTempo,
                                         LHinweisLautstaerke, SEHinweisLautstaerke})
        control->setEnabled(cue);
}

// The voices the engine offers, after the engine's default; a saved voice the engine no longer
// offers stays in the list, so that OK does not quietly drop it.
void TSpeechSetupForm::FillVoices(QComboBox* box, const QString& chosen) {
    // The box is filled again at later showings; without this the voices would pile up as
    // duplicates.
    box->clear();
    box->addItem(DefaultVoiceText, QString());
    const SpeechEngine& engine = m_speech.Engine();
    for (const SpeechVoice& voice : engine.Voices())
        box->addItem(voice.Name, voice.Name);
    // With voices A and B offered and C saved, the list becomes default, A, B, C, and C is
    // selected at index 3.
    if (!chosen.isEmpty() && box->findData(chosen) < 0)
        box->addItem(chosen, chosen);
    // findData gives -1 for no match, which would leave nothing selected; qMax turns that into 0,
    // the default voice.
    box->setCurrentIndex(qMax(0, box->findData(chosen)));
}

void TSpeechSetupForm::UpdateEngineState() {
    const SpeechEngine& engine = m_speech.Engine();
    switch (engine.CurrentStatus()) {
    case SpeechEngine::Status::NotStarted:
    case SpeechEngine::Status::Starting:
        LStatus->setText(QStringLiteral("Die Sprachausgabe wird gestartet \u2026"));
        break;
    case SpeechEngine::Status::Ready:
        LStatus->setText(QStringLiteral("Die Sprachausgabe ist bereit."));
        if (!engine.Voices().isEmpty()) {
            for (QComboBox* box : {CBStimme, CBHinweisAuswahl}) {
                if (box->count() == 1)
                    FillVoices(box, box->currentData().toString());
            }
        }
        break;
    case SpeechEngine::Status::Unavailable:
        LStatus->setText(engine.MissingText());
        break;
    }
    // Only Unavailable greys out the probe; it can be pressed while the engine is still starting.
    BtnProbe->setEnabled(engine.CurrentStatus() != SpeechEngine::Status::Unavailable);
}

// Disabled controls are read like the others, so a pause or cue voice that is greyed out at the
// moment is handed back, not lost.
SpeechSettings TSpeechSetupForm::ControlSettings() const {
    SpeechSettings settings;
    settings.ControlItem = CBSprechen->isChecked();
    settings.SpeakSelection = CBAuswahl->isChecked();
    settings.SpeakHighlight = CBMarkierung->isChecked();
    // The data, not the text: the default entry then gives an empty name instead of its caption.
    settings.Voice = CBStimme->currentData().toString();
    settings.Rate = SETempo->value();
    settings.Volume = SELautstaerke->value();
    settings.LeadInMs = SEVorlauf->value();
    settings.WaitForCue = CBAbwarten->isChecked();
    settings.CueGapMs = SEAbstand->value();
    settings.PauseScanWhileSpeaking = CBAnhalten->isChecked();
    settings.OwnCueVoice = CBHinweisStimme->isChecked();
    settings.CueVoice = CBHinweisAuswahl->currentData().toString();
    settings.CueRate = SEHinweisTempo->value();
    settings.CueVolume = SEHinweisLautstaerke->value();
    return settings;
}

void TSpeechSetupForm::BtnProbeClick() {
    // Read at the click, so the probe is heard with edits that are not yet confirmed. It takes the
    // public voice, even with a cue voice chosen.
    const SpeechSettings settings = ControlSettings();
    m_speech.SpeakWith(ProbeText, {settings.Voice, settings.Rate, settings.Volume},
                       settings.LeadInMs);
}

// The window puts nothing into force itself: it leaves m_speech as it is and relies on a receiver
// of the signal.
void TSpeechSetupForm::Confirm(const SpeechSettings& edited) {
    emit SettingsConfirmed(edited);
}
