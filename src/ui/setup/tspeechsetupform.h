#pragma once

#include "settings/speechsettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TForm1;

// The speech setup: the "Sprechen" item, spoken feedback, how spoken scanning is paced, the
// public voice with its rate, volume and pause before speaking, the cue voice, and a "Probe"
// to hear the public voice. It shows what the main window uses; OK puts the window's values into
// force and offers to save them in the section "Sprache".
class TSpeechSetupForm : public QDialog {
    Q_OBJECT
public:
    static const QString ProbeText;

    explicit TSpeechSetupForm(TForm1& form1, QWidget* parent = nullptr);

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

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowSettings(const SpeechSettings& settings);
    void FillVoices(QComboBox* box, const QString& chosen);
    void UpdateEnabled();

    TForm1& m_form1;
    bool m_shownOnce = false;
};
