#pragma once

#include "settings/speechsettings.h"
#include "ui/setup/sectionsetupwindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class SpeechFeedback;

// The speech setup: the "Sprechen" item, spoken feedback, how spoken scanning is paced, the
// public voice with its rate, volume and pause before speaking, the cue voice, and a "Probe"
// to hear the public voice. Each showing edits a copy of the settings in force, and tells the
// state of the speech feedback's engine; OK hands the edited settings back to be put into force
// and offers to save them in the section "Sprache".
class TSpeechSetupForm : public SectionSetupWindow<SpeechSettings> {
    Q_OBJECT
public:
    static const QString ProbeText;

    TSpeechSetupForm(SpeechFeedback& speech, InForce inForce, Writer write,
                     QWidget* parent = nullptr);

    void BtnProbeClick();
    [[nodiscard]] SpeechSettings ControlSettings() const override;
    // Status, voices and enabled states follow the engine.
    void UpdateEngineState();

    // Controls
    QCheckBox* CBSprechen;
    QCheckBox* CBAuswahl;
    QCheckBox* CBMarkierung;
    QCheckBox* CBAbwarten;
    QLabel* LAbstand;
    QSpinBox* SEAbstand;
    QCheckBox* CBAnhalten;
    QLabel* LStimme;
    QComboBox* CBStimme;
    QLabel* LTempo;
    QSpinBox* SETempo;
    QLabel* LLautstaerke;
    QSpinBox* SELautstaerke;
    QLabel* LVorlauf;
    QSpinBox* SEVorlauf;
    QCheckBox* CBHinweisStimme;
    QComboBox* CBHinweisAuswahl;
    QLabel* LHinweisTempo;
    QSpinBox* SEHinweisTempo;
    QLabel* LHinweisLautstaerke;
    QSpinBox* SEHinweisLautstaerke;
    QPushButton* BtnProbe;
    QLabel* LStatus;
    QPushButton* BtnCancel;
    QPushButton* BtnOK;

signals:
    // OK: the edited settings are to be put into force, before the question whether to save.
    void SettingsConfirmed(const SpeechSettings& settings);

protected:
    // Also asks for the engine, so that the voices are there and a missing engine is told.
    void ShowInForce(const SpeechSettings& inForce) override;
    void Confirm(const SpeechSettings& edited) override;

private:
    void ShowSettings(const SpeechSettings& settings);
    void FillVoices(QComboBox* box, const QString& chosen);
    void UpdateEnabled();

    SpeechFeedback& m_speech;
};
