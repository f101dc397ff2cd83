/*
 * Answers the same questions through the Win32 calls, with -1, the value of INVALID_HANDLE_VALUE,
 * standing for no handle. The device list and the last two answers are fixed and ask the system
 * nothing.
 */
#include "platform/serial/comport.h"
#include "platform/serial/serialsystem.h"

#include <windows.h>

namespace SerialSystem {

QStringList Devices() {
    return {QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"),
            QStringLiteral("COM4")};
}

int ModemLines(qintptr handle) {
    DWORD status = 0;
    if (handle == -1 || !::GetCommModemStatus(reinterpret_cast<HANDLE>(handle), &status))
        return -1;
    // MS_CTS_ON, MS_DSR_ON, MS_RING_ON and MS_RLSD_ON are the bits the layer reports.
    return int(status & (MsCts | MsDsr | MsRing | MsDcd));
}

qintptr DuplicateHandle(qintptr handle) {
    HANDLE copy = nullptr;
    // DUPLICATE_SAME_ACCESS makes the access argument 0 irrelevant.
    if (!::DuplicateHandle(::GetCurrentProcess(), reinterpret_cast<HANDLE>(handle),
                           ::GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS))
        return -1;
    return reinterpret_cast<qintptr>(copy);
}

void CloseDuplicate(qintptr handle) {
    if (handle != -1)
        ::CloseHandle(reinterpret_cast<HANDLE>(handle));
}

QString PermissionProblem(const QString&) {
    return {};
}

bool CtsAlwaysOn(const QString&) {
    return false;
}

} // namespace SerialSystem
