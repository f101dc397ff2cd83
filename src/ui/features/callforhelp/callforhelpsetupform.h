#pragma once

#include "settings/callforhelpsettings.h"
#include "ui/setup/sectionsetupwindow.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "Hilferuf einstellen": the call for help on or off, how long the select input must be held,
// the text said, and the longest call. "Probe" sounds the signal and says the text as the
// controls show them, once. Each showing edits a copy of the settings in force; OK hands them
// back to be put into force, then asks whether to save the section "Hilferuf".
class CallForHelpSetupForm : public SectionSetupWindow<CallForHelpSettings> {
    Q_OBJECT
public:
    using Probe = std::function<void(const CallForHelpSettings&)>;

    CallForHelpSetupForm(Probe probe, InForce inForce, Writer write, QWidget* parent = nullptr);

    [[nodiscard]] CallForHelpSettings ControlSettings() const override;

    QCheckBox* CBEin;
    QLabel* LHaltezeit;
    QSpinBox* SEHaltezeit;
    QLabel* LText;
    QLineEdit* EdText;
    QLabel* LDauer;
    QSpinBox* SEDauer;
    QPushButton* BtnProbe;
    QPushButton* BtnCancel;
    QPushButton* BtnOK;

signals:
    void SettingsConfirmed(const CallForHelpSettings& settings);

protected:
    void ShowInForce(const CallForHelpSettings& inForce) override;
    void Confirm(const CallForHelpSettings& edited) override;

private:
    Probe m_probe;
};
