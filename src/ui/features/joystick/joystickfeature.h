#pragma once

#include "features/feature.h"
#include "features/inputactions.h"
#include "settings/joysticksettings.h"
#include "ui/features/featurecommand.h"

#include <functional>

class JoystickSetupWindow;
class JoystickSource;
class JoystickSwitches;
struct JoystickDevice;

// Switch boxes and game controllers that present themselves as a joystick: the mode
// "Joystick-Tasten" in "Steuerung" (three buttons as the serial mode's three lines), a button
// as the switch of "Automatik (1 Taste)", and "System" › "Joystick-Setup" with its window.
// Settings in the section "Joystick". The devices are read only while one of these needs them.
// A device in use that is pulled out is said once in the window's notice, never in a box (the
// user of a switch could not close it); plugged in again, it works again by itself.
class JoystickFeature : public Feature {
    Q_OBJECT
public:
    using SourceMaker = std::function<JoystickSource*(QObject* parent)>;

    JoystickFeature(FeatureHost& host, QObject* parent);
    // On another source (tests give a fake).
    JoystickFeature(FeatureHost& host, QObject* parent, const SourceMaker& makeSource);
    ~JoystickFeature() override;

    [[nodiscard]] QList<MenuEntry> MenuEntries() override;
    [[nodiscard]] std::optional<ModeEntry> InputModeEntry() override;
    void ModeChosen(bool inForce) override;
    void ReadSettings() override;
    void WindowShown() override;

    // Puts the settings into force: the mode's device and buttons, the scan's switch.
    void ApplySettings(const JoystickSettings& settings);
    [[nodiscard]] const JoystickSettings& Settings() const { return m_settings; }
    [[nodiscard]] JoystickSwitches& Switches() { return *m_switches; }
    [[nodiscard]] JoystickSetupWindow& SetupWindow();
    // The devices that work the mode and the scan's switch now; -1 for none.
    [[nodiscard]] qint32 ModeDevice() const;
    [[nodiscard]] qint32 ScanDevice() const;

    QAction* JoystickSetup1;

private:
    void Button(qint32 id, int button, bool down);
    void DevicesChanged();
    void Unplugged(const JoystickDevice& device);
    void Ready();
    void StartFailed(const QString& message);
    void LetGoOfMode();
    void ReportSelect(bool down);

    JoystickSettings m_settings;
    JoystickSwitches* m_switches;
    bool m_inForce = false;
    // The mode's device as last seen, and what is held on it.
    qint32 m_modeDevice = -1;
    JoystickHeld m_held;
    bool m_selectReported = false;
    bool m_windowShown = false;
    SetupWindowHolder<JoystickSetupWindow> m_setupWindow;
};
