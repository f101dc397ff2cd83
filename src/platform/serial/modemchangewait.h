#pragma once

#include <QtGlobal>
#include <chrono>
#include <thread>

// Lets a watching thread sleep until an input line (CTS, DSR, DCD) changes, where the driver can
// say so (TIOCMIWAIT: 8250/16550 UARTs, ftdi, pl2303, ch341, cdc-acm), instead of asking for the
// lines again and again. Made and used on the waiting thread. A wait ends at a change, after the
// time given, or at once when another thread calls Interrupt(). Like the drivers' own request it
// tells only of changes after it began: the caller reads the lines itself before and after.
class ModemChangeWait {
public:
    enum class Outcome {
        Changed,     // a watched line changed
        Ended,       // the time was up, or another thread interrupted the wait
        Unsupported, // the driver cannot wait for changes: poll this port
        Failed,      // the device refused (went away): read the lines to know
    };

    explicit ModemChangeWait(qintptr handle);
    ~ModemChangeWait();
    ModemChangeWait(const ModemChangeWait&) = delete;
    ModemChangeWait& operator=(const ModemChangeWait&) = delete;

    [[nodiscard]] Outcome Wait(std::chrono::milliseconds longest);

    // Ends a wait under way on that thread, or one just beginning. Since the interrupt may come
    // just before the thread begins to wait, a caller that must be sure repeats it until the
    // thread has answered.
    static void Interrupt(std::thread& waiting);

private:
    qintptr m_handle;
    bool m_supported = false;
    void* m_timer = nullptr;
};
