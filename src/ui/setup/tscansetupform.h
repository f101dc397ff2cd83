#pragma once

#include "settings/scansettings.h"
#include "ui/setup/setupwindow.h"

#include <array>
#include <functional>

class QCheckBox;
class QPushButton;
class QSpinBox;

// The window "Automatik einstellen": the step times and dwells, the filters for unsteady hands,
// the rounds and their signal, the speed items of the control row and the inputs that act as
// the one switch, each value with its default beside it. Each showing edits a copy of the
// settings in force; OK hands the edited copy back to be put into force and, when the user
// wants it, saves it in the section "Automatik". The settings in force are kept elsewhere.
class TScanSetupForm : public SetupWindow {
    Q_OBJECT
public:
    using SettingsSource = std::function<ScanSettings()>;

    TScanSetupForm(SettingsPath iniFileName, SettingsSource inForce, QWidget* parent = nullptr);

    // The settings as the window shows them: the copy being edited.
    [[nodiscard]] ScanSettings Settings() const;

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

signals:
    // OK was confirmed: the edited settings are to be put into force, before they are saved.
    void SettingsConfirmed(const ScanSettings& settings);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SaveScanSettings(const ScanSettings& settings) const;
    void ShowSettings(const ScanSettings& settings);
    void StepTimeChanged(int value);

    SettingsPath m_iniFileName;
    SettingsSource m_inForce;
    ScanSettings m_edited; // the copy the controls started from
    int m_shownStepTime = 0;
};
