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
}

void StatusLightController::SetMonitoring(bool on) {
    if (on == m_on)
        return;
    if (on) {
        m_handle = m_port.AddStatusTrigger();
        m_port.SetStatusTrigger(m_handle, MsCts | MsDsr | MsDcd, true);
        m_passOn = m_port.OnTriggerStatus();
        m_port.SetOnTriggerStatus(
            [this](QObject* sender, quint16 handle) { TriggerStatus(sender, handle); });
        m_on = true;
        PutOut();
        m_cts->SetLit(m_port.CTS());
        m_dsr->SetLit(m_port.DSR());
        m_dcd->SetLit(m_port.DCD());
    } else {
        m_port.SetOnTriggerStatus(m_passOn);
        m_passOn = nullptr;
        m_on = false;
        PutOut();
    }
}

void StatusLightController::TriggerStatus(QObject* sender, quint16 handle) {
    if (handle == m_handle) {
        m_dcd->SetLit(m_port.DCD());
        m_cts->SetLit(m_port.CTS());
        m_dsr->SetLit(m_port.DSR());
        m_port.SetStatusTrigger(m_handle, MsCts | MsDsr | MsDcd, true);
    }
    // A copy: the handler may close the port, which switches this controller off.
    if (ComPort::StatusHandler passOn = m_passOn)
        passOn(sender, handle);
}

void StatusLightController::PutOut() {
    for (StatusLight* light : {m_cts, m_dsr, m_dcd})
        light->SetLit(false);
}
