#pragma once

#include "settings/scansettings.h"
#include "ui/setup/sectionsetupwindow.h"

#include <array>

class QCheckBox;
class QPushButton;
class QSpinBox;

// The window "Automatik einstellen": the step times and dwells, the filters for unsteady hands,
// the rounds and their signal, the speed items of the control row and the inputs that act as
// the one switch, each value with its default beside it. Each showing edits a copy of the
// settings in force; OK hands the edited copy back to be put into force and, when the user
// wants it, saves it in the section "Automatik". The settings in force are kept elsewhere.
class TScanSetupForm : public SectionSetupWindow<ScanSettings> {
    Q_OBJECT
public:
    TScanSetupForm(InForce inForce, Writer write, QWidget* parent = nullptr);

    // The settings as the window shows them: the copy being edited.
    [[nodiscard]] ScanSettings Settings() const { return ControlSettings(); }
    [[nodiscard]] ScanSettings ControlSettings() const override;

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
    // OK: the edited settings are to be put into force, before the question whether to save.
    void SettingsConfirmed(const ScanSettings& settings);

protected:
    void ShowInForce(const ScanSettings& inForce) override;
    void Confirm(const ScanSettings& edited) override;

private:
    void StepTimeChanged(int value);

    ScanSettings m_edited; // the copy the controls started from
    int m_shownStepTime = 0;
};
