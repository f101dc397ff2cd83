#pragma once

#include "scan/scansettings.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QPushButton;
class QSpinBox;
class TForm1;

// The window "Automatik einstellen": step time, rounds before pausing, the longer dwell on the
// first item, the two filters for unsteady hands and the inputs that act as the one switch.
// It holds the settings in force, read from the section "Automatik" when it is created; OK puts
// the shown ones into force and, when the user wants it, saves them.
class TScanSetupForm : public QDialog {
    Q_OBJECT
public:
    explicit TScanSetupForm(TForm1& form1, QWidget* parent = nullptr);

    [[nodiscard]] const ScanSettings& Settings() const { return m_settings; }

    void BtnOKClick();

    QSpinBox* SEStepTime;
    QSpinBox* SERounds;
    QSpinBox* SEFirstItemDwell;
    QSpinBox* SEAcceptance;
    QSpinBox* SERepeatLock;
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

    TForm1& m_form1;
    ScanSettings m_settings;
};
