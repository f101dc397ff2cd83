#pragma once

#include <QString>
#include <QStringList>

// What the operating system tells about its serial devices, below the port object.
namespace SerialSystem {

// The serial devices in a stable order: COM n is the n-th. On Linux the real UARTs ttyS* by
// number (ports the kernel found no UART behind are left out), then ttyUSB*, then ttyACM*,
// without the kernel's serial console; on Windows COM1 to COM4.
[[nodiscard]] QStringList Devices();

// The modem-status lines of an open device as MsCts | MsDsr | MsDcd (and MsRing); -1 when the
// system refuses to tell (a device that went away, or one without modem lines).
[[nodiscard]] int ModemLines(qintptr handle);

// A second handle on an open device for another thread, and its release; -1 when none.
[[nodiscard]] qintptr DuplicateHandle(qintptr handle);
void CloseDuplicate(qintptr handle);

// When a device exists but the user may not open it: what to do about it, in German. Empty
// when that is not the reason.
[[nodiscard]] QString PermissionProblem(const QString& device);

// Whether the device's driver reports CTS as always on (USB modems of the cdc-acm class).
[[nodiscard]] bool CtsAlwaysOn(const QString& device);

} // namespace SerialSystem
