#pragma once

#include "board/boardaction.h"
#include "platform/serial/comport.h"
#include "settings/serialsettings.h"

#include <QObject>
#include <array>
#include <memory>

// The serial switch input, from program start to program end, whether or not its window is
// ever shown: finds which of COM1 to COM4 open, keeps the chosen one open with a status trigger
// on CTS, DCD and DSR, and turns each of the trigger's notifications, after the debounce delay
// and a second read of each line, into switch events. The port holds each notification back
// for the delay: the user-interface thread goes on meanwhile, and the port's next notification
// cannot come before the lines were read again.
class SerialSwitches : public QObject {
    Q_OBJECT
public:
    // What the start-up probe found for one port.
    struct PortProbe {
        bool opens = false;
        // Why the user may not open it, when that is the reason; a port that is merely missing
        // or in use has none.
        QString refusal;
    };

    explicit SerialSwitches(std::unique_ptr<ComPort> port, QObject* parent = nullptr);
    ~SerialSwitches() override;
    SerialSwitches(const SerialSwitches&) = delete;
    SerialSwitches& operator=(const SerialSwitches&) = delete;

    [[nodiscard]] ComPort& Port() { return *m_port; }

    // The settings in force: their delay from the next notification on, their devices as by
    // UseDevices(). The port in force is the one Select() chose last.
    void UseSettings(const SerialSettings& settings);
    [[nodiscard]] const SerialSettings& Settings() const { return m_settings; }
    // The delay alone, brought into range: the window's field is in force as it is typed.
    void SetDelay(int milliseconds);

    // Devices named for COM1 to COM4 replace the system's for their port; empty ones do not.
    void UseDevices(const SerialSettings::DeviceList& devices);
    // Opens and closes COM1 to COM4 in turn and returns the highest that opened, 0 for none.
    // A refusal for lack of permission is also said as a message.
    qint32 Probe();
    [[nodiscard]] const PortProbe& Probed(qint32 number) const;

    // Makes the system's devices be looked up afresh: an adapter may have been plugged in.
    void RescanDevices();
    // Closes the port and opens the one numbered, adds a status trigger and arms it. A port
    // that does not open (or any other failure on the way) leaves the switches silent and the
    // earlier trigger handle in place; nothing is said. Returns whether the trigger is armed.
    bool Select(qint32 number);
    [[nodiscard]] bool IsOpen() const { return m_port->IsOpen(); }
    // The handle of the switch trigger on the open port; 0 until one was added.
    [[nodiscard]] quint16 TriggerHandle() const { return m_triggerHandle; }

    // One status notification of the port, the switch trigger's coming after the delay. Only
    // the switch trigger's own is acted on, but the switch trigger is armed again after every
    // one, whoever's it was: a trigger left unarmed would silence the switches for the rest of
    // the run.
    void TriggerStatus(quint16 handle);

signals:
    // The port selected is open and its switch trigger armed: others may now add triggers of
    // their own, which are notified after the switch trigger.
    void Armed();
    // A debounced switch: pressed or released; CtsAndDsr is only ever reported pressed.
    void Switched(SwitchKind kind, bool pressed);
    // A line for the user: a bounce, a port the user may not open, a port where CTS cannot work.
    void Message(const QString& line);

private:
    void ReportSwitches();
    void ApplyDelay();

    std::unique_ptr<ComPort> m_port;
    SerialSettings m_settings;
    std::array<PortProbe, SerialSettings::PortCount + 1> m_probed{}; // indexed 1 to 4
    quint16 m_triggerHandle = 0;
};
