#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A pseudo terminal made by socat, standing in for a serial port, whose modem lines the
// preloaded modem shim answers from a state file. The test process must run with the shim
// preloaded; the constructor points it at this object's state file.
class ModemPty {
public:
    ModemPty();
    ~ModemPty();
    ModemPty(const ModemPty&) = delete;
    ModemPty& operator=(const ModemPty&) = delete;

    // Whether socat is running and the device exists.
    [[nodiscard]] bool IsReady() const { return m_ready; }
    [[nodiscard]] QString Device() const { return m_dir.filePath(QStringLiteral("com")); }
    // A second pseudo terminal whose opening the shim refuses for lack of permission.
    [[nodiscard]] QString DeniedDevice() const { return m_dir.filePath(QStringLiteral("denied")); }

    // The input lines from now on, as words ("CTS DSR DCD"), or "EIO" for a pulled adapter.
    void SetLines(const QByteArray& words);
    // The input lines from the moment the next wait for a change begins, before it takes its
    // starting state: a change that races the waiting, which the wait does not report.
    void SetLinesAsWaitBegins(const QByteArray& words);
    // Whether the race set above has happened.
    [[nodiscard]] bool RaceHappened() const;
    // The threads waiting for a change of the lines now, and the waits begun so far.
    [[nodiscard]] int Waiting() const;
    [[nodiscard]] int WaitsBegun() const;

    // The output lines the program raised, as words ("DTR RTS").
    [[nodiscard]] QByteArray OutputLines() const;

    // Whether the shim is loaded into this process.
    [[nodiscard]] static bool ShimLoaded();
    // Whether the shim lets the program wait for changes (TIOCMIWAIT), as most drivers do; if
    // not, the program must poll.
    [[nodiscard]] static bool WaitForChangeSupported();

private:
    bool StartPair(QProcess& socat, const QString& link);
    [[nodiscard]] QList<int> WaitCounts() const;

    QTemporaryDir m_dir;
    QProcess m_socat;
    QProcess m_deniedSocat;
    bool m_ready = false;
};
