/*
 * Copies the port's line states to the lights, once when monitoring starts and then at each report
 * of its own trigger. The port's Closed signal ends monitoring.
 */
#include "ui/setup/statuslightcontroller.h"

#include "ui/widgets/statuslight.h"

StatusLightController::StatusLightController(ComPort& port, StatusLight* cts, StatusLight* dsr,
                                             StatusLight* dcd, QObject* parent)
    : QObject(parent)
    , m_port(port)
    , m_cts(cts)
    , m_dsr(dsr)
    , m_dcd(dcd) {
    connect(&m_port, &ComPort::Closed, this, [this] { SetMonitoring(false); });
    connect(&m_port, &ComPort::StatusTriggered, this, &StatusLightController::TriggerStatus);
}

void StatusLightController::SetMonitoring(bool on) {
    if (on == m_on)
        return;
    if (on) {
        // May throw on a closed port; m_on is set only afterwards, so monitoring then stays off.
        m_handle = m_port.AddStatusTrigger();
        m_port.SetStatusTrigger(m_handle, MsSwitchLines, true);
        m_on = true;
        PutOut();
        m_cts->SetLit(m_port.CTS());
        m_dsr->SetLit(m_port.DSR());
        m_dcd->SetLit(m_port.DCD());
    } else {
        m_on = false;
        PutOut();
    }
}

void StatusLightController::TriggerStatus(quint16 handle) {
    // The port's signal carries a handle, and reports for other triggers are ignored.
    if (!m_on || handle != m_handle)
        return;
    m_dcd->SetLit(m_port.DCD());
    m_cts->SetLit(m_port.CTS());
    m_dsr->SetLit(m_port.DSR());
    // Armed again after each handled report, so that the next line change is reported too.
    m_port.SetStatusTrigger(m_handle, MsSwitchLines, true);
}

void StatusLightController::PutOut() {
    for (StatusLight* light : {m_cts, m_dsr, m_dcd})
        light->SetLit(false);
}
