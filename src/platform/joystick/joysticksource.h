#pragma once

#include "platform/joystick/joystickdevice.h"

#include <QObject>
#include <QString>

// The joysticks and gamepads connected, and their buttons. Nothing is read (no library opened,
// no device touched) before Start(); its signals come on the thread that made the source.
class JoystickSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Begins reporting: every device connected now is added, then Ready(), then every change.
    // Returns why it cannot (in German); empty when it runs. Started again, it does nothing.
    virtual QString Start() = 0;
    // Stops reading and lets every device go, without reporting them removed.
    virtual void Stop() = 0;
    [[nodiscard]] virtual bool IsStarted() const = 0;

signals:
    void DeviceAdded(const JoystickDevice& device);
    void DeviceRemoved(qint32 id);
    // Buttons numbered from 1.
    void ButtonChanged(qint32 id, int button, bool down);
    // The devices connected at the start have all been added.
    void Ready();
    // Reading stopped by itself (the library could not start): why, in German.
    void Failed(const QString& message);
};

// The source of this platform: SDL's joystick subsystem, opened when first started.
[[nodiscard]] JoystickSource* NewSystemJoystickSource(QObject* parent = nullptr);
