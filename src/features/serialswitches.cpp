/*
 * Turns serial status lines into switch events. A notification from the port enters at
 * TriggerStatus, which lets ReportSwitches read the lines and emit either Switched or, for a
 * bounce, Message. Probe and Select work on the same ComPort object, and Probe moves it through
 * the port numbers, so Select has to come after Probe for the chosen port to be the one in use.
 * The debounce delay may be set at any time, because it is kept in m_settings and handed to the
 * port once a trigger exists.
 */
#include "features/serialswitches.h"

SerialSwitches::SerialSwitches(std::unique_ptr<ComPort> port, QObject* parent)
    : QObject(parent)
    , m_port(std::move(port)) {
    connect(m_port.get(), &ComPort::StatusTriggered, this, &SerialSwitches::TriggerStatus);
}

SerialSwitches::~SerialSwitches() {
    m_port->Close();
}

void SerialSwitches::UseSettings(const SerialSettings& settings) {
    UseDevices(settings.Devices);
    SetDelay(settings.Prellzeit);
}

void SerialSwitches::SetDelay(int milliseconds) {
    m_settings.Prellzeit = SerialSettings::BoundDelay(milliseconds);
    ApplyDelay();
}

void SerialSwitches::ApplyDelay() {
    // Handle 0 means no trigger has been added yet; the stored delay then waits until Select calls
    // this again.
    if (m_triggerHandle != 0)
        m_port->SetStatusTriggerDelay(m_triggerHandle, m_settings.Prellzeit);
}

void SerialSwitches::UseDevices(const SerialSettings::DeviceList& devices) {
    for (qint32 n = 1; n <= SerialSettings::PortCount; ++n) {
        // The list counts from 0, so COM1 is entry 0, while m_probed uses the port number itself.
        // An empty entry leaves the earlier device name in place.
        if (const QString& device = devices[size_t(n - 1)]; !device.isEmpty()) {
            m_port->SetDevice(n, device);
            m_settings.Devices[size_t(n - 1)] = device;
        }
    }
}

qint32 SerialSwitches::Probe() {
    qint32 highest = 0;
    for (qint32 n = 1; n <= SerialSettings::PortCount; ++n) {
        PortProbe& probed = m_probed[size_t(n)];
        // Cleared first, so that a port failing now does not keep the result of an earlier probe.
        probed = {};
        try {
            m_port->SetComNumber(n);
            m_port->Open();
            m_port->Close();
            // Reached only if nothing above threw. If just COM1 and COM3 open, highest goes from 1
            // to 3 and 3 is returned.
            probed.opens = true;
            highest = n;
        } catch (const ComPortError& error) {
            // A port the user may not open looks absent unless it is said why.
            if (error.Failure() == ComPortFailure::Permission) {
                probed.refusal = error.Message();
                emit Message(QStringLiteral("COM%1: ").arg(n) + error.Message());
            }
        } catch (const std::exception&) {
        }
    }
    return highest;
}

const SerialSwitches::PortProbe& SerialSwitches::Probed(qint32 number) const {
    static const PortProbe none;
    // Out-of-range numbers get the static empty result, so the returned reference stays valid.
    return number >= 1 && number <= SerialSettings::PortCount ? m_probed[size_t(number)] : none;
}

void SerialSwitches::RescanDevices() {
    m_port->RescanDevices();
}

bool SerialSwitches::Select(qint32 number) {
    try {
        m_port->Close();
        // Stored before opening, so Settings().Port names the requested port even when false is
        // returned.
        m_settings.Port = number;
        m_port->SetComNumber(number);
        m_port->Open();
        m_triggerHandle = m_port->AddStatusTrigger();
        // Before arming, so that the first notification is already delayed.
        ApplyDelay();
        m_port->SetStatusTrigger(m_triggerHandle, MsSwitchLines, true);
        emit Armed();
        m_port->SetRTS(true);
        if (m_port->CtsAlwaysOn(number))
            emit Message(QStringLiteral("COM%1 (%2) meldet CTS immer als an: ein Taster an CTS "
                                        "(„Rechts“) kann hier nicht funktionieren.")
                             .arg(number)
                             .arg(m_port->DeviceName(number)));
        return true;
    } catch (const std::exception&) {
        // A port that does not open leaves the switches silent; the user sees the dark lights.
        return false;
    }
}

void SerialSwitches::TriggerStatus(quint16 handle) {
    // Re-armed on every notification, also when the work below fails: otherwise the switches
    // would stay silent for the rest of the run.
    struct Rearm {
        SerialSwitches* switches;
        ~Rearm() {
            switches->m_port->SetStatusTrigger(switches->m_triggerHandle, MsSwitchLines, true);
        }
    } rearm{this};
    if (handle != m_triggerHandle)
        return;
    ReportSwitches();
}

// Every read asks the system afresh, so that a line still bouncing reads differently the
// second time; no read is reused.
void SerialSwitches::ReportSwitches() {
    ComPort& port = *m_port;
    if (port.CTS() && port.DSR()) {
        // If DSR has dropped by this second read, only the bounce message goes out and DCD is not
        // read at all.
        if (port.CTS() && port.DSR())
            emit Switched(SwitchKind::CtsAndDsr, true);
        else
            emit Message(QStringLiteral("Prellen CTS"));
        return;
    }
    struct Line {
        bool (ComPort::*read)();
        SwitchKind kind;
        const char* name;
    };
    static constexpr Line lines[] = {{&ComPort::CTS, SwitchKind::Cts, "CTS"},
                                     {&ComPort::DCD, SwitchKind::Dcd, "DCD"},
                                     {&ComPort::DSR, SwitchKind::Dsr, "DSR"}};
    for (const Line& line : lines) {
        // One off reading is enough for a release, while a press needs two on readings. No earlier
        // state is kept, so a line that stays off is reported as released on each pass.
        if (!(port.*line.read)())
            emit Switched(line.kind, false);
        else if ((port.*line.read)())
            emit Switched(line.kind, true);
        else
            emit Message(QStringLiteral("Prellen ") + QLatin1String(line.name));
    }
}
