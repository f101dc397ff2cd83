#pragma once

#include "platform/joystick/joysticksource.h"

#include <QList>

// Joysticks a test plugs in, presses and pulls out. While started it reports at once, as the
// system's source does later; while stopped it only keeps what is connected.
class FakeJoystickSource : public JoystickSource {
    Q_OBJECT
public:
    using JoystickSource::JoystickSource;

    QString Start() override;
    void Stop() override { m_started = false; }
    [[nodiscard]] bool IsStarted() const override { return m_started; }

    // The id given to the device is returned.
    qint32 Plug(const QString& name, const QString& guid, int buttons);
    void Unplug(qint32 id);
    void Press(qint32 id, int button, bool down);

    // What a start says instead of reading, when set.
    QString refusal;
    int starts = 0;

private:
    QList<JoystickDevice> m_devices;
    qint32 m_nextId = 0;
    bool m_started = false;
};
