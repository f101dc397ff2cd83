#pragma once

#include "scan/scansettings.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QPushButton;
class QSpinBox;
class TForm1;

// The window "Automatik einstellen": the step times and dwells, the filters for unsteady hands,
// the rounds and their signal, the speed items of the control row and the inputs that act as
// the one switch, each value with its default beside it. It holds the settings in force, read
// from the section "Automatik" when it is created; OK puts the shown ones into force and, when
// the user wants it, saves them.
class TScanSetupForm : public QDialog {
    Q_OBJECT
public:
    explicit TScanSetupForm(TForm1& form1, QWidget* parent = nullptr);

    [[nodiscard]] const ScanSettings& Settings() const { return m_settings; }
    // Settings put into force elsewhere ("Schneller", "Langsamer"): a later save keeps them.
    void TakeSettings(const ScanSettings& settings) { m_settings = settings; }

    void BtnOKClick();

    QSpinBox* SEStepTime;
    QSpinBox* SEItemStepTime;
    QSpinBox* SEFirstRowDwell;
    QSpinBox* SEFirstItemDwell;
    QSpinBox* SESelectDelay;
    QSpinBox* SEAcceptance;
    QSpinBox* SERepeatLock;
    QCheckBox* CBRelease;
    QSpinBox* SERounds;
    QSpinBox* SEItemRounds;
    QCheckBox* CBEndSignal;
    QCheckBox* CBTempoItems;
    std::array<QCheckBox*, ScanInputCount> InputChecks{};
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadScanSettings();
    void SaveScanSettings();
    void ShowSettings(const ScanSettings& settings);
    [[nodiscard]] ScanSettings ShownSettings() const;
    void StepTimeChanged(int value);

    TForm1& m_form1;
    ScanSettings m_settings;
    int m_shownStepTime = 0;
};
