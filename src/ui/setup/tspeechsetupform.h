#pragma once

#include "settings/speechsettings.h"
#include "ui/setup/setupwindow.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class SpeechFeedback;

// The speech setup: the "Sprechen" item, spoken feedback, how spoken scanning is paced, the
// public voice with its rate, volume and pause before speaking, the cue voice, and a "Probe"
// to hear the public voice. Each showing edits a copy of the settings the speech feedback uses,
// and tells the state of its engine; OK hands the edited settings back to be put into force and
// offers to save them in the section "Sprache".
class TSpeechSetupForm : public SetupWindow {
    Q_OBJECT
public:
    static const QString ProbeText;

    TSpeechSetupForm(SpeechFeedback& speech, SettingsPath iniFileName, QWidget* parent = nullptr);

    void FormShow();
    void BtnOKClick();
    void BtnProbeClick();
    void SaveSpeech();
    // The settings as the controls show them.
    [[nodiscard]] SpeechSettings ControlSettings() const;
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
    void showEvent(QShowEvent* event) override;

private:
    void ShowSettings(const SpeechSettings& settings);
    void FillVoices(QComboBox* box, const QString& chosen);
    void UpdateEnabled();

    SpeechFeedback& m_speech;
    SettingsPath m_iniFileName;
};
