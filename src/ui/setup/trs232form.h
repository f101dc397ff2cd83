#pragma once

#include "board/boardaction.h"
#include "platform/serial/comport.h"
#include "ui/setup/setupwindow.h"

#include <array>

class BoundedSpinEdit;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class SerialSwitches;
class StatusLight;
class StatusLightController;

// The window of the serial switch input: its creation probes the ports and selects the saved
// one through the switch session, which then works on whether or not the window is shown. The
// window lets the user choose the port and the debounce delay, shows the lines and the last
// reported switches, and saves port and delay.
class TRS232Form : public SetupWindow {
    Q_OBJECT
public:
    // The session's delay is this window's field from now on, handed over at every change;
    // the settings file is the main window's.
    TRS232Form(SerialSwitches& switches, SettingsPath iniFileName, QWidget* parent = nullptr);
    ~TRS232Form() override;

    // Handlers and operations
    void FormCreate();
    void RBCom1Click(QRadioButton* sender);
    // The session's handling of a status notification; the port's notifications reach the
    // session without it.
    void CPortTriggerStatus(QObject* sender, quint16 handle);
    void BtnOKClick();
    void LoadPort();
    void SavePort();

    [[nodiscard]] ComPort& CPortRef() { return *CPort; }
    [[nodiscard]] SerialSwitches& Switches() { return m_switches; }

    // Controls
    QGroupBox* GroupBox1;
    QRadioButton* RBCom1;
    QRadioButton* RBCom2;
    QRadioButton* RBCom3;
    QRadioButton* RBCom4;
    QLabel* Label3;
    BoundedSpinEdit* SEPrellen;
    QLabel* Label4;
    QLabel* Label2;
    QLabel* Label1;
    StatusLight* ApdStatusLight3;
    StatusLight* ApdStatusLight2;
    StatusLight* ApdStatusLight1;
    QLabel* Panel3;
    QLabel* Panel1;
    QLabel* Panel2;
    QPlainTextEdit* Memo1;
    QPushButton* BtnOK;
    ComPort* CPort; // the session's
    StatusLightController* StatusCtrl;

    // Fields
    std::array<QRadioButton*, 5> PortButtons{}; // indexed 1 to 4
    quint16 TriggerHandle = 0;                  // the session's, as of its last selection
    qint32 Port = 0;                            // the port chosen, also when it did not open
    qint32 HighestPort = 0;                     // what the probe at creation found

private:
    void CreateControls();
    void ReadDevices();
    void WritePort();
    void ShowSwitch(SwitchKind kind, bool pressed);
    void AddMessage(const QString& line);

    SerialSwitches& m_switches;
    SettingsPath m_iniFileName;
};
