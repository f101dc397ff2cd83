#pragma once

#include "platform/joystick/joysticksource.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>

// The joysticks and gamepads as the program sees them: read only while something needs them
// (the mode "Joystick-Tasten", the setup window, a button chosen as the switch of one-switch
// scanning), so that nothing is opened or polled otherwise. Keeps the connected devices in the
// order they came and the buttons held on each.
class JoystickSwitches : public QObject {
    Q_OBJECT
public:
    enum class Need { Mode, Window, ScanSwitch };

    // Takes the source over.
    explicit JoystickSwitches(JoystickSource* source, QObject* parent = nullptr);
    ~JoystickSwitches() override;

    // Reading starts with the first need and stops with the last; a start that fails is said
    // through StartFailed each time a need starts it.
    void Want(Need need, bool wanted);
    [[nodiscard]] bool Wanted(Need need) const { return (m_needs & Bit(need)) != 0; }
    [[nodiscard]] bool IsReading() const { return m_source->IsStarted(); }
    // The devices connected at the start are known.
    [[nodiscard]] bool IsReady() const { return m_ready; }

    [[nodiscard]] const QList<JoystickDevice>& Devices() const { return m_devices; }
    [[nodiscard]] const JoystickDevice* Device(qint32 id) const;
    [[nodiscard]] bool IsDown(qint32 id, int button) const;
    [[nodiscard]] JoystickSource& Source() { return *m_source; }

    // The device remembered by name and GUID among those connected: both alike first, then
    // the GUID (a driver may name a box differently), then the name (a box's GUID may change
    // with its firmware), else the first connected. -1 with none connected.
    [[nodiscard]] static int Choose(const QList<JoystickDevice>& connected, const QString& name,
                                    const QString& guid);

signals:
    void DevicesChanged();
    void Ready();
    void ButtonChanged(qint32 id, int button, bool down);
    // A device is going while being read: its held buttons were let go, and it is still among
    // the devices until DevicesChanged follows.
    void Unplugged(const JoystickDevice& device);
    void StartFailed(const QString& message);

private:
    void Added(const JoystickDevice& device);
    void Removed(qint32 id);
    void Button(qint32 id, int button, bool down);
    void Forget();
    static unsigned Bit(Need need) { return 1U << unsigned(need); }

    JoystickSource* m_source;
    unsigned m_needs = 0;
    QList<JoystickDevice> m_devices;
    QHash<qint32, QSet<int>> m_down;
    bool m_ready = false;
};
