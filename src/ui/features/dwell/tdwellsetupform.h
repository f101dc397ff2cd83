#pragma once

#include "settings/dwellsettings.h"
#include "ui/setup/sectionsetupwindow.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;

// "Verweilklick einstellen": how long the pointer rests on a box before it is selected, the
// repeat time while it stays (off unless chosen), and how far it may tremble past a box's edge.
// Each showing edits a copy of the settings in force; OK hands them back to be put into force,
// then asks whether to save them in the section "Verweilklick".
class TDwellSetupForm : public SectionSetupWindow<DwellSettings> {
    Q_OBJECT
public:
    TDwellSetupForm(InForce inForce, Writer write, QWidget* parent = nullptr);

    [[nodiscard]] DwellSettings ControlSettings() const override;

    QDoubleSpinBox* SEDwell;
    QCheckBox* CBRepeat;
    QLabel* LRepeat;
    QDoubleSpinBox* SERepeat;
    QSpinBox* SETolerance;
    QPushButton* BtnCancel;
    QPushButton* BtnOK;

signals:
    // OK: the edited settings are to be put into force, before the question whether to save.
    void SettingsConfirmed(const DwellSettings& settings);

protected:
    void ShowInForce(const DwellSettings& inForce) override;
    void Confirm(const DwellSettings& edited) override;

private:
    void UpdateEnabled();
};
