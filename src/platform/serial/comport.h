#pragma once

#include "core/zeigworterror.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// Modem-status line bits as the serial layer reports the lines.
inline constexpr quint8 MsCts = 0x10;
inline constexpr quint8 MsDsr = 0x20;
inline constexpr quint8 MsRing = 0x40;
inline constexpr quint8 MsDcd = 0x80;
// The three lines that carry switches (the ring line carries none).
inline constexpr quint8 MsSwitchLines = MsCts | MsDsr | MsDcd;

// Why a port could not be opened; the message says it to the user.
enum class ComPortFailure { Missing, Permission, InUse, NotSerial, Other };

class ComPortError : public ZeigwortError {
public:
    ComPortError(ComPortFailure failure, QString message)
        : ZeigwortError(std::move(message))
        , m_failure(failure) {}

    [[nodiscard]] ComPortFailure Failure() const noexcept { return m_failure; }

private:
    ComPortFailure m_failure;
};

// A serial port COM1 to COM4 whose modem-status lines CTS, DSR and DCD carry switches. Its
// status triggers watch the lines: an armed trigger fires once when a masked line differs from
// the state it was armed with, and StatusTriggered is then emitted on the user-interface thread
// with the trigger's handle. Triggers fire in the order they were added, one notification at a
// time; a closed port forgets its triggers, and their handles are never given out again while
// the port object lives (until the 16-bit numbers wrap).
class ComPort : public QObject {
    Q_OBJECT
public:
    // While the port is closed, only the number is recorded.
    virtual void SetComNumber(qint32 number) = 0;
    [[nodiscard]] virtual qint32 ComNumber() const = 0;

    // The device that port n opens; empty when there is none. A path given here replaces the
    // one the system's order gives; an empty path takes the system's again.
    virtual void SetDevice(qint32 number, const QString& path) = 0;
    [[nodiscard]] virtual QString DeviceName(qint32 number) const = 0;
    // The system's devices are looked up once, at the first need; this makes the next need look
    // again (an adapter plugged in meanwhile).
    virtual void RescanDevices() = 0;
    // A device whose driver always reports CTS on, so that no switch on CTS can work there.
    [[nodiscard]] virtual bool CtsAlwaysOn(qint32 number) const = 0;

    // Opens the port with 300 baud, 8 data bits, no parity, 2 stop bits, no flow control, DTR
    // and RTS on; throws ComPortError and stays closed when it cannot. Does nothing when open.
    virtual void Open() = 0;
    // Does nothing when closed.
    virtual void Close() = 0;
    [[nodiscard]] virtual bool IsOpen() const = 0;

    // A new, inactive status trigger; throws ComPortError when the port is closed.
    [[nodiscard]] virtual quint16 AddStatusTrigger() = 0;
    // Takes the present state of the masked lines as the trigger's reference and makes it
    // active (or inactive). An unknown handle is ignored.
    virtual void SetStatusTrigger(quint16 handle, quint8 mask, bool activate) = 0;
    // The notification of a fired trigger comes this long after it fired (0 at first, until the
    // port closes). The serial layer waits, not the user-interface thread: the lines are read
    // by the handler after the wait and see every change made meanwhile, and no other
    // notification comes before it. An unknown handle is ignored.
    virtual void SetStatusTriggerDelay(quint16 handle, int milliseconds) = 0;

    // Each read asks the system for the line's present state; false when the port is closed.
    [[nodiscard]] virtual bool CTS() = 0;
    [[nodiscard]] virtual bool DSR() = 0;
    [[nodiscard]] virtual bool DCD() = 0;
    virtual void SetRTS(bool on) = 0;

signals:
    // A status trigger fired. Every listener (connected directly, on the user-interface thread)
    // has returned before the next notification comes: each reads the lines and arms its
    // triggers again knowing that no later change has been reported yet.
    void StatusTriggered(quint16 handle);
    // The port was closed: by Close(), or because its device went away.
    void Closed();

protected:
    void NotifyStatus(quint16 handle) { emit StatusTriggered(handle); }
};

using ComPortFactory = std::function<std::unique_ptr<ComPort>()>;

// The system's serial ports.
[[nodiscard]] std::unique_ptr<ComPort> CreateSystemComPort();
// The same, with the system's device list taken from listDevices instead.
[[nodiscard]] std::unique_ptr<ComPort>
CreateComPortListing(std::function<QStringList()> listDevices);
