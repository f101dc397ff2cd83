/*
 * Starts and stops a joystick source according to who needs it, and mirrors its devices and held
 * buttons. Source signals pass through Added, Removed and Button, which drop repeated or unknown
 * reports before updating the lists and emitting this class's own signals. Stopping or failing
 * empties the mirror through Forget.
 */
#include "features/joystickswitches.h"

JoystickSwitches::JoystickSwitches(JoystickSource* source, QObject* parent)
    : QObject(parent)
    , m_source(source) {
    // Ownership passes to this object, so the source is deleted with its children; the destructor
    // stops it before that.
    m_source->setParent(this);
    connect(m_source, &JoystickSource::DeviceAdded, this, &JoystickSwitches::Added);
    connect(m_source, &JoystickSource::DeviceRemoved, this, &JoystickSwitches::Removed);
    connect(m_source, &JoystickSource::ButtonChanged, this, &JoystickSwitches::Button);
    connect(m_source, &JoystickSource::Ready, this, [this] {
        m_ready = true;
        emit Ready();
    });
    connect(m_source, &JoystickSource::Failed, this, [this](const QString& message) {
        // The needs stay recorded after a failure, so a later Want may try to start again.
        m_source->Stop();
        Forget();
        emit StartFailed(message);
    });
}

JoystickSwitches::~JoystickSwitches() {
    m_source->Stop();
}

// Each need is one bit, so asking twice for the same need still takes only one withdrawal.
void JoystickSwitches::Want(Need need, bool wanted) {
    if (wanted)
        m_needs |= Bit(need);
    else
        m_needs &= ~Bit(need);
    if (m_needs != 0 && !m_source->IsStarted()) {
        if (const QString problem = m_source->Start(); !problem.isEmpty())
            emit StartFailed(problem);
    } else if (m_needs == 0 && m_source->IsStarted()) {
        m_source->Stop();
        Forget();
    }
}

// Everything is emptied before the signal, so a slot that looks at the devices finds none. Buttons
// still held get no ButtonChanged of their own here.
void JoystickSwitches::Forget() {
    m_ready = false;
    m_down.clear();
    if (m_devices.isEmpty())
        return;
    m_devices.clear();
    emit DevicesChanged();
}

const JoystickDevice* JoystickSwitches::Device(qint32 id) const {
    for (const JoystickDevice& device : m_devices) {
        if (device.id == id)
            return &device;
    }
    return nullptr;
}

bool JoystickSwitches::IsDown(qint32 id, int button) const {
    // An unknown id yields an empty set, and value() adds no entry for it.
    return m_down.value(id).contains(button);
}

int JoystickSwitches::Choose(const QList<JoystickDevice>& connected, const QString& name,
                             const QString& guid) {
    if (connected.isEmpty())
        return -1;
    // Gives the first match in connection order, so of two identical devices the earlier one is
    // taken.
    const auto find = [&](auto alike) -> int {
        for (int index = 0; index < connected.size(); ++index) {
            if (alike(connected[index]))
                return index;
        }
        return -1;
    };
    const bool byGuid = !guid.isEmpty();
    const bool byName = !name.isEmpty();
    int found = -1;
    if (byGuid && byName)
        found = find([&](const auto& d) { return d.guid == guid && d.name == name; });
    if (found < 0 && byGuid)
        found = find([&](const auto& d) { return d.guid == guid; });
    if (found < 0 && byName)
        found = find([&](const auto& d) { return d.name == name; });
    return found < 0 ? 0 : found;
}

void JoystickSwitches::Added(const JoystickDevice& device) {
    if (Device(device.id))
        return;
    m_devices.append(device);
    emit DevicesChanged();
}

void JoystickSwitches::Removed(qint32 id) {
    const JoystickDevice* found = Device(id);
    if (!found)
        return;
    // A copy, because the pointer leads into the list from which the device is removed below.
    const JoystickDevice device = *found;
    // Whatever was held on it is let go where it cannot be seen any more.
    const QSet<int> held = m_down.take(id);
    for (int button : held)
        emit ButtonChanged(id, button, false);
    emit Unplugged(device);
    m_devices.removeIf([id](const JoystickDevice& d) { return d.id == id; });
    emit DevicesChanged();
}

void JoystickSwitches::Button(qint32 id, int button, bool down) {
    if (!Device(id))
        return;
    // Creates the set on a device's first report; the check above keeps unknown ids from getting
    // one.
    QSet<int>& held = m_down[id];
    if (down == held.contains(button))
        return;
    if (down)
        held.insert(button);
    else
        held.remove(button);
    emit ButtonChanged(id, button, down);
}
