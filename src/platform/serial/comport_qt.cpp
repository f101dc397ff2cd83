/*
 * Opens a real serial port, powers the switches through DTR and RTS and reports line changes on
 * the user-interface thread. Open hands a duplicate handle to the watcher, whose thread queues
 * fired triggers and the loss of the device back to this object. Deliver runs the listeners and
 * then releases the watcher, which waits for that before it looks at the lines again. The session
 * number ties these queued calls to one opening; closing and opening both advance it.
 */
#include "platform/serial/comport.h"
#include "platform/serial/modemwatcher.h"
#include "platform/serial/serialsystem.h"

#include <QSerialPort>
#include <array>
#include <functional>
#include <optional>
#include <utility>

namespace {

// The system's serial ports through QSerialPort, which this object owns on the user-interface
// thread; the lines are watched on a duplicate handle by a ModemWatcher. Every opening starts a
// new session: a notification still on its way from an earlier one is dropped.
class QtComPort : public ComPort {
public:
    explicit QtComPort(std::function<QStringList()> listDevices)
        : m_listDevices(std::move(listDevices)) {
        // Queued, so that the port is not closed from inside its own error signal. Errors during a
        // failed opening are ignored here because the port is not open then; Open reports them
        // itself.
        connect(&m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
            if (e == QSerialPort::ResourceError && IsOpen())
                QMetaObject::invokeMethod(
                    this, [this, session = m_session] { Lose(session); }, Qt::QueuedConnection);
        });
        // Nothing is ever received; whatever a switch box sends is dropped.
        connect(&m_port, &QSerialPort::readyRead, this, [this] { m_port.readAll(); });
    }
    // Stopping the watcher joins its threads, so none of them can call back into an object that is
    // being destroyed. Closed is not emitted on this path.
    ~QtComPort() override {
        m_watcher.Stop();
        m_port.close();
    }

    void SetComNumber(qint32 number) override {
        if (!IsOpen())
            m_number = number;
    }
    [[nodiscard]] qint32 ComNumber() const override { return m_number; }

    // Numbers outside 1 to 4 are ignored. An open port keeps its device; the path counts from the
    // next opening.
    void SetDevice(qint32 number, const QString& path) override {
        if (number >= 1 && number <= qint32(m_devices.size()))
            m_devices[size_t(number - 1)] = path;
    }

    [[nodiscard]] QString DeviceName(qint32 number) const override {
        if (number < 1 || number > qint32(m_devices.size()))
            return {};
        if (const QString& chosen = m_devices[size_t(number - 1)]; !chosen.isEmpty())
            return chosen;
        // The system's list counts from 0, and value() gives an empty string beyond its end: with
        // two devices, COM3 asks for index 2 and has no device.
        return SystemDevices().value(number - 1);
    }

    void RescanDevices() override { m_systemDevices.reset(); }

    [[nodiscard]] bool CtsAlwaysOn(qint32 number) const override {
        const QString device = DeviceName(number);
        return !device.isEmpty() && SerialSystem::CtsAlwaysOn(device);
    }

    void Open() override {
        if (IsOpen())
            return;
        const QString device = DeviceName(m_number);
        if (device.isEmpty())
            throw ComPortError(ComPortFailure::Missing,
                               QStringLiteral("COM%1 ist nicht vorhanden").arg(m_number));
        m_port.clearError();
        m_port.setPortName(device);
        m_port.setBaudRate(300);
        m_port.setDataBits(QSerialPort::Data8);
        m_port.setParity(QSerialPort::NoParity);
        m_port.setStopBits(QSerialPort::TwoStop);
        m_port.setFlowControl(QSerialPort::NoFlowControl);
        if (!m_port.open(QIODevice::ReadWrite)) {
            // Both are saved first, because clearError() resets them.
            const QSerialPort::SerialPortError error = m_port.error();
            const QString reason = m_port.errorString();
            m_port.clearError();
            // The same error code covers missing access rights and a port held by another program;
            // a text from PermissionProblem decides for the former.
            if (error == QSerialPort::PermissionError) {
                if (const QString problem = SerialSystem::PermissionProblem(device);
                    !problem.isEmpty())
                    throw ComPortError(ComPortFailure::Permission, problem);
                throw ComPortError(ComPortFailure::InUse,
                                   QStringLiteral("%1 ist belegt: %2").arg(device, reason));
            }
            throw ComPortError(error == QSerialPort::DeviceNotFoundError ? ComPortFailure::Missing
                                                                         : ComPortFailure::Other,
                               QStringLiteral("%1: %2").arg(device, reason));
        }
        // The switches are fed from DTR and RTS; a device without modem lines (a pseudo
        // terminal, a port the kernel reserved without a UART) is no place for them.
        const bool powered = m_port.setDataTerminalReady(true) && m_port.setRequestToSend(true);
        // The duplicate belongs to this function until Start takes it over; from then on the
        // watcher's Stop closes it. The failure path below must therefore close it itself.
        const qintptr watched = SerialSystem::DuplicateHandle(m_port.handle());
        if (!powered || SerialSystem::ModemLines(m_port.handle()) < 0 || watched < 0) {
            SerialSystem::CloseDuplicate(watched);
            m_port.close();
            m_port.clearError();
            throw ComPortError(ComPortFailure::NotSerial,
                               QStringLiteral("%1 hat keine Modem-Steuerleitungen").arg(device));
        }
        // The first opening gets 1, closing makes it 2 and the next opening 3, so a call queued
        // under 1 never matches again.
        const quint64 session = ++m_session;
        // Both callbacks run on the watcher's thread and do no more than queue a call. Waiting
        // there for the user-interface thread would deadlock with Stop, which joins that thread.
        // The session is captured by value, so m_session itself is touched on the user-interface
        // thread alone.
        m_watcher.Start(
            watched,
            [this, session](quint16 handle) {
                QMetaObject::invokeMethod(
                    this, [this, session, handle] { Deliver(session, handle); },
                    Qt::QueuedConnection);
            },
            [this, session] {
                QMetaObject::invokeMethod(
                    this, [this, session] { Lose(session); }, Qt::QueuedConnection);
            });
    }

    void Close() override {
        if (!IsOpen())
            return;
        // Makes calls that are already queued stale, including a second report of the same loss.
        ++m_session;
        m_watcher.Stop();
        m_port.close();
        m_port.clearError();
        // Comes after everything is shut down, since a listener may open the port again at once.
        emit Closed();
    }

    [[nodiscard]] bool IsOpen() const override { return m_port.isOpen(); }

    [[nodiscard]] quint16 AddStatusTrigger() override {
        if (!IsOpen())
            throw ComPortError(ComPortFailure::Other,
                               QStringLiteral("COM%1 ist nicht geöffnet").arg(m_number));
        return m_watcher.AddTrigger();
    }

    void SetStatusTrigger(quint16 handle, quint8 mask, bool activate) override {
        // Lines() is evaluated before ArmTrigger takes the watcher's lock, so the system read does
        // not hold up its threads. The watcher compares this reading with its own last one and
        // looks again soon if the masked lines differ.
        if (IsOpen())
            m_watcher.ArmTrigger(handle, mask, Lines(), activate);
    }

    void SetStatusTriggerDelay(quint16 handle, int milliseconds) override {
        if (IsOpen())
            m_watcher.SetTriggerDelay(handle, milliseconds);
    }

    [[nodiscard]] bool CTS() override { return Lines() & MsCts; }
    [[nodiscard]] bool DSR() override { return Lines() & MsDsr; }
    [[nodiscard]] bool DCD() override { return Lines() & MsDcd; }

    void SetRTS(bool on) override {
        if (IsOpen())
            m_port.setRequestToSend(on);
    }

private:
    // Each look at the system's devices scans /dev and /sys; once is enough until asked again.
    [[nodiscard]] const QStringList& SystemDevices() const {
        // Tests whether a list was fetched, not whether it has entries: an empty list is kept too,
        // until RescanDevices drops it.
        if (!m_systemDevices)
            m_systemDevices = m_listDevices();
        return *m_systemDevices;
    }

    // A closed port or a failed read gives all lines off. Without the check, a result of -1 would
    // become 0xFF and show every switch as on.
    [[nodiscard]] quint8 Lines() const {
        if (!IsOpen())
            return 0;
        const int lines = SerialSystem::ModemLines(m_port.handle());
        return lines < 0 ? 0 : quint8(lines);
    }

    // Runs on the user-interface thread from the event queue. A notification from an earlier
    // opening is dropped without releasing anything, because that opening's watcher has already
    // been stopped.
    void Deliver(quint64 session, quint16 handle) {
        if (session != m_session)
            return;
        // The watcher waits for this, whatever the handler does; after a reopening the
        // waiting watcher is gone and the new one must not be released by mistake.
        struct Returned {
            QtComPort* port;
            quint64 session;
            ~Returned() {
                // If the handler closed the port, the session has moved on and Stop has already
                // ended the watcher's wait.
                if (session == port->m_session)
                    port->m_watcher.HandlerReturned();
            }
        } returned{this, session};
        NotifyStatus(handle);
    }

    // The port's error signal and the watcher may both report one loss. The first call closes the
    // port and advances the session, so the second does nothing and Closed is emitted once.
    void Lose(quint64 session) {
        if (session == m_session)
            Close();
    }

    QSerialPort m_port;
    ModemWatcher m_watcher;
    qint32 m_number = 1;
    // Index n - 1 holds the path chosen for COMn; an empty entry means the system's device.
    std::array<QString, 4> m_devices;
    std::function<QStringList()> m_listDevices;
    // Mutable because the const lookups fill it at the first need.
    mutable std::optional<QStringList> m_systemDevices;
    quint64 m_session = 0;
};

} // namespace

std::unique_ptr<ComPort> CreateSystemComPort() {
    // The function is passed on, not called: no devices are looked up until a port's name is
    // needed.
    return CreateComPortListing(SerialSystem::Devices);
}

std::unique_ptr<ComPort> CreateComPortListing(std::function<QStringList()> listDevices) {
    return std::make_unique<QtComPort>(std::move(listDevices));
}
