#pragma once

#include "platform/serial/comport.h"
#include "platform/serial/statustriggers.h"

#include <QList>
#include <QMap>
#include <QQueue>
#include <functional>
#include <optional>

// A serial port for tests. Which ports open, the lines and the answers of single reads are
// scripted; a line change notifies the fired triggers at once, in order, on the calling
// thread, as the system's watcher would on the user-interface thread. A trigger's delay is not
// waited: it is recorded, and what a test wants to happen meanwhile runs in its place.
class FakeComPort : public ComPort {
    Q_OBJECT
public:
    // Port n opens from now on; an opening failure can be given instead.
    void SetOpenable(qint32 number, bool openable = true);
    void SetFailure(qint32 number, ComPortFailure failure, const QString& message);
    void SetCtsAlwaysOn(qint32 number, bool always = true);

    // The lines as they are from now on; notifies the triggers that fire.
    void ChangeLines(quint8 lines);
    // The next reads of one line answer these values, one each, before the lines apply again.
    void ScriptReads(quint8 line, const QList<bool>& answers);
    // The device goes away: the port closes as the system's does when it notices.
    void Unplug();

    // What the program did with the port.
    QList<qint32> opened; // port numbers of successful openings, in order
    QList<qint32> tried;  // port numbers of every opening tried
    bool dtr = false;
    bool rts = false;
    int rtsCalls = 0;
    int reads = 0;
    int rescans = 0;
    QList<int> waits; // the delays of the notifications, in milliseconds, in order
    // Runs where a notification's delay would be waited, with its length.
    std::function<void(int milliseconds)> duringWait;
    [[nodiscard]] quint8 Lines() const { return m_lines; }

    // ComPort
    void SetComNumber(qint32 number) override;
    [[nodiscard]] qint32 ComNumber() const override { return m_number; }
    void SetDevice(qint32 number, const QString& path) override;
    [[nodiscard]] QString DeviceName(qint32 number) const override;
    void RescanDevices() override { ++rescans; }
    [[nodiscard]] bool CtsAlwaysOn(qint32 number) const override;
    void Open() override;
    void Close() override;
    [[nodiscard]] bool IsOpen() const override { return m_open; }
    [[nodiscard]] quint16 AddStatusTrigger() override;
    void SetStatusTrigger(quint16 handle, quint8 mask, bool activate) override;
    void SetStatusTriggerDelay(quint16 handle, int milliseconds) override;
    [[nodiscard]] bool CTS() override { return Read(MsCts); }
    [[nodiscard]] bool DSR() override { return Read(MsDsr); }
    [[nodiscard]] bool DCD() override { return Read(MsDcd); }
    void SetRTS(bool on) override;

private:
    struct Failure {
        ComPortFailure failure;
        QString message;
    };
    bool Read(quint8 line);
    void NotifyFired();

    qint32 m_number = 1;
    bool m_open = false;
    quint8 m_lines = 0;
    QMap<qint32, bool> m_openable;
    QMap<qint32, Failure> m_failures;
    QMap<qint32, bool> m_ctsAlwaysOn;
    QMap<qint32, QString> m_devices;
    QMap<quint8, QQueue<bool>> m_scripted;
    StatusTriggers m_triggers;
    bool m_notifying = false;
};
