/*
 * Plays a joystick source from memory: signals go out inside the call that causes them and only
 * while started, so a device plugged in earlier is announced by the next Start().
 */
#include "platform/joystick/fakejoysticksource.h"

QString FakeJoystickSource::Start() {
    // A refused or repeated start announces nothing and is not counted in starts.
    if (!refusal.isEmpty())
        return refusal;
    if (m_started)
        return {};
    m_started = true;
    ++starts;
    for (const JoystickDevice& device : m_devices)
        emit DeviceAdded(device);
    emit Ready();
    return {};
}

qint32 FakeJoystickSource::Plug(const QString& name, const QString& guid, int buttons) {
    const JoystickDevice device{m_nextId++, name, guid, buttons};
    m_devices.append(device);
    if (m_started)
        emit DeviceAdded(device);
    return device.id;
}

void FakeJoystickSource::Unplug(qint32 id) {
    const auto removed = m_devices.removeIf([id](const auto& device) { return device.id == id; });
    if (removed > 0 && m_started)
        emit DeviceRemoved(id);
}

void FakeJoystickSource::Press(qint32 id, int button, bool down) {
    if (m_started)
        emit ButtonChanged(id, button, down);
}
