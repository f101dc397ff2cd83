#pragma once

#include "platform/serial/comport.h"

#include <QObject>

class StatusLight;

// Makes three lights follow a port's CTS, DSR and DCD lines without debounce. While on, it
// keeps a status trigger of its own on the port; when the port closes it goes off and puts the
// lights out.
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
    void TriggerStatus(quint16 handle);
    void PutOut();

    ComPort& m_port;
    StatusLight* m_cts;
    StatusLight* m_dsr;
    StatusLight* m_dcd;
    quint16 m_handle = 0;
    bool m_on = false;
};
