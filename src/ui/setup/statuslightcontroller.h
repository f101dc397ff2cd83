#pragma once

#include "platform/serial/comport.h"

#include <QObject>

class StatusLight;

// Makes three lights follow a port's CTS, DSR and DCD lines without debounce. While on, it
// holds the port's status notification with a trigger of its own and passes every
// notification on to the handler it found there; when the port closes it gives the
// notification back and puts the lights out.
class StatusLightController : public QObject {
    Q_OBJECT
public:
    StatusLightController(ComPort& port, StatusLight* cts, StatusLight* dsr, StatusLight* dcd,
                          QObject* parent = nullptr);

    // Switching on needs an open port (it adds a trigger, which throws on a closed one) and
    // does nothing when already on.
    void SetMonitoring(bool on);
    [[nodiscard]] bool Monitoring() const { return m_on; }
    [[nodiscard]] quint16 TriggerHandle() const { return m_handle; }

private:
    void TriggerStatus(QObject* sender, quint16 handle);
    void ShowLines();
    void PutOut();

    ComPort& m_port;
    StatusLight* m_cts;
    StatusLight* m_dsr;
    StatusLight* m_dcd;
    ComPort::StatusHandler m_passOn;
    quint16 m_handle = 0;
    bool m_on = false;
};
