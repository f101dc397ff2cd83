/*
 * Stands in for a serial port by keeping lines, openings and failures in memory. ChangeLines
 * replaces the line state and runs the notification loop before it returns, so handlers run inside
 * the caller's call. Armed triggers are compared with that same state, while CTS, DSR and DCD take
 * scripted answers first. Closing clears the triggers, so they must be added again after each
 * opening.
 */
#include "platform/serial/comport_fake.h"

void FakeComPort::SetOpenable(qint32 number, bool openable) {
    m_openable[number] = openable;
    // A failure set earlier would otherwise still win, as Open looks at the failures first.
    m_failures.remove(number);
}

void FakeComPort::SetFailure(qint32 number, ComPortFailure failure, const QString& message) {
    m_openable[number] = false;
    m_failures[number] = {failure, message};
}

void FakeComPort::SetCtsAlwaysOn(qint32 number, bool always) {
    m_ctsAlwaysOn[number] = always;
}

// Takes the whole line state, not a difference: 0x10 after 0x30 leaves CTS on and switches DSR
// off. Called from within a handler it just stores the lines, and the loop already running picks
// them up.
void FakeComPort::ChangeLines(quint8 lines) {
    m_lines = lines;
    NotifyFired();
}

void FakeComPort::ScriptReads(quint8 line, const QList<bool>& answers) {
    for (bool answer : answers)
        m_scripted[line].enqueue(answer);
}

void FakeComPort::Unplug() {
    Close();
}

void FakeComPort::SetComNumber(qint32 number) {
    if (!m_open)
        m_number = number;
}

void FakeComPort::SetDevice(qint32 number, const QString& path) {
    m_devices[number] = path;
}

QString FakeComPort::DeviceName(qint32 number) const {
    return m_devices.value(number, QStringLiteral("/dev/fake%1").arg(number));
}

bool FakeComPort::CtsAlwaysOn(qint32 number) const {
    return m_ctsAlwaysOn.value(number, false);
}

void FakeComPort::Open() {
    if (m_open)
        return;
    tried << m_number;
    if (m_failures.contains(m_number)) {
        const Failure& failure = m_failures[m_number];
        throw ComPortError(failure.failure, failure.message);
    }
    if (!m_openable.value(m_number, false))
        throw ComPortError(ComPortFailure::Missing,
                           QStringLiteral("COM%1 ist nicht vorhanden").arg(m_number));
    m_open = true;
    dtr = true;
    rts = true;
    opened << m_number;
}

void FakeComPort::Close() {
    if (!m_open)
        return;
    m_open = false;
    dtr = false;
    rts = false;
    m_triggers.Clear();
    // Emitted last, so that a listener finds the port closed and may open it again.
    emit Closed();
}

quint16 FakeComPort::AddStatusTrigger() {
    if (!m_open)
        throw ComPortError(ComPortFailure::Other,
                           QStringLiteral("COM%1 ist nicht geöffnet").arg(m_number));
    return m_triggers.Add();
}

void FakeComPort::SetStatusTrigger(quint16 handle, quint8 mask, bool activate) {
    // The reference is the real line state; scripted answers are neither used nor consumed here.
    if (m_open)
        m_triggers.Arm(handle, mask, m_lines, activate);
}

void FakeComPort::SetStatusTriggerDelay(quint16 handle, int milliseconds) {
    if (m_open)
        m_triggers.SetDelay(handle, milliseconds);
}

void FakeComPort::SetRTS(bool on) {
    ++rtsCalls;
    if (m_open)
        rts = on;
}

// Counts the read even when closed, but a closed port leaves the scripted answers queued.
bool FakeComPort::Read(quint8 line) {
    ++reads;
    if (!m_open)
        return false;
    if (QQueue<bool>& answers = m_scripted[line]; !answers.isEmpty())
        return answers.dequeue();
    return m_lines & line;
}

void FakeComPort::NotifyFired() {
    // One handler call at a time, as the system's watcher waits for each to return.
    if (m_notifying)
        return;
    m_notifying = true;
    while (m_open) {
        const std::optional<quint16> fired = m_triggers.TakeFired(m_lines);
        if (!fired)
            break;
        if (const int delay = m_triggers.Delay(*fired); delay > 0) {
            waits << delay;
            if (duringWait)
                duringWait(delay);
            // The callback may have closed the port; the notification is then dropped, though its
            // delay stays recorded.
            if (!m_open)
                break;
        }
        NotifyStatus(*fired);
    }
    m_notifying = false;
}
