#pragma once

#include "platform/serial/comport.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

class BoundedSpinEdit;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class StatusLight;
class StatusLightController;

// The serial switch input: probes COM1 to COM4 at start, keeps the chosen port open and turns
// the debounced changes of its CTS, DCD and DSR lines into switch events for the main window.
// The window lets the user choose the port and the debounce delay, shows the lines and the
// last reported switches, and saves port and delay.
class TRS232Form : public QDialog {
    Q_OBJECT
public:
    using SettingsPath = std::function<QString()>;
    using SwitchSink = std::function<void(qint32 kind, bool pressed)>;

    // The window works the port given; the settings file and the switch events are the main
    // window's.
    TRS232Form(std::unique_ptr<ComPort> port, SettingsPath iniFileName, SwitchSink switchEvent,
               QWidget* parent = nullptr);
    ~TRS232Form() override;

    // The debounce wait blocks the user-interface thread; tests may watch it instead.
    void SetDebounceWait(std::function<void(int milliseconds)> wait);

    // Handlers and operations
    void FormCreate();
    void RBCom1Click(QRadioButton* sender);
    void CPortTriggerStatus(QObject* sender, quint16 handle);
    void BtnOKClick();
    void LoadPort();
    void SavePort();

    [[nodiscard]] ComPort& CPortRef() { return *CPort; }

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
    std::unique_ptr<ComPort> CPort;
    StatusLightController* StatusCtrl;

    // Fields
    std::array<QRadioButton*, 5> PortButtons{}; // indexed 1 to 4
    quint16 TriggerHandle = 0;
    qint32 Port = 0;
    qint32 HighestPort = 0;

private:
    void CreateControls();
    void ApplyDesignedBounds();
    void ReadDevices();
    void Report(qint32 kind, bool pressed, QLabel* panel, quint32 color);
    void AddMessage(const QString& line);

    SettingsPath m_iniFileName;
    SwitchSink m_switchEvent;
    std::function<void(int)> m_debounceWait;
};
