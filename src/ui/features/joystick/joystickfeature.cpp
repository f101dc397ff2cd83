#include "ui/features/joystick/joystickfeature.h"

#include "features/joystickswitches.h"
#include "features/scanmode.h"
#include "platform/joystick/joysticksource.h"
#include "settings/settingsstore.h"
#include "ui/features/joystick/joysticksetupwindow.h"

namespace {
const QString NoJoystickText = QStringLiteral("Kein Joystick angeschlossen.");
} // namespace

JoystickFeature::JoystickFeature(FeatureHost& host, QObject* parent)
    : JoystickFeature(host, parent, [](QObject* owner) { return NewSystemJoystickSource(owner); }) {
}

JoystickFeature::JoystickFeature(FeatureHost& host, QObject* parent, const SourceMaker& makeSource)
    : Feature(host, parent)
    , m_switches(new JoystickSwitches(makeSource(nullptr), this))
    , m_setupWindow([this] {
        auto window = std::make_unique<JoystickSetupWindow>(
            *m_switches, [this] { return m_settings; },
            [this](const JoystickSettings& value) { Host().SettingsFile().Write(value); });
        connect(window.get(), &JoystickSetupWindow::SettingsConfirmed, this,
                &JoystickFeature::ApplySettings);
        return window;
    }) {
    connect(m_switches, &JoystickSwitches::ButtonChanged, this, &JoystickFeature::Button);
    connect(m_switches, &JoystickSwitches::DevicesChanged, this, &JoystickFeature::DevicesChanged);
    connect(m_switches, &JoystickSwitches::Unplugged, this, &JoystickFeature::Unplugged);
    connect(m_switches, &JoystickSwitches::Ready, this, &JoystickFeature::Ready);
    connect(m_switches, &JoystickSwitches::StartFailed, this, &JoystickFeature::StartFailed);
    JoystickSetup1 =
        NewFeatureCommand(this, host, QStringLiteral("JoystickSetup1"),
                          QStringLiteral("Joystick-Setup"), [this] { m_setupWindow.Show(); });
}

JoystickFeature::~JoystickFeature() = default;

QList<MenuEntry> JoystickFeature::MenuEntries() {
    return {{JoystickSetup1, MenuPlace::System}};
}

std::optional<ModeEntry> JoystickFeature::InputModeEntry() {
    return ModeEntry{QStringLiteral("Joystick1"), QStringLiteral("Joystick-Tasten"),
                     QStringLiteral("Joystick-Tasten-Bedienung")};
}

JoystickSetupWindow& JoystickFeature::SetupWindow() {
    return m_setupWindow.Get();
}

void JoystickFeature::ReadSettings() {
    m_settings = Host().SettingsFile().Read<JoystickSettings>();
}

// A button chosen as the scan's switch is read from the first picture on, not before: the
// start pays nothing for it.
void JoystickFeature::WindowShown() {
    m_windowShown = true;
    m_switches->Want(JoystickSwitches::Need::ScanSwitch, m_settings.ScanButton > 0);
}

void JoystickFeature::ApplySettings(const JoystickSettings& settings) {
    LetGoOfMode();
    // The old switch is let go in the scan: a press of the new one must count.
    if (m_settings.ScanButton > 0)
        Host().Scanning().OtherSwitch(0, false);
    m_settings = settings;
    m_modeDevice = ModeDevice();
    if (m_windowShown)
        m_switches->Want(JoystickSwitches::Need::ScanSwitch, m_settings.ScanButton > 0);
}

void JoystickFeature::ModeChosen(bool inForce) {
    LetGoOfMode();
    m_inForce = inForce;
    m_switches->Want(JoystickSwitches::Need::Mode, inForce);
    m_modeDevice = ModeDevice();
    // The devices are known at once when they were read already; otherwise once they are.
    if (inForce && m_switches->IsReady() && m_modeDevice < 0)
        Host().ShowNotice(NoJoystickText);
}

qint32 JoystickFeature::ModeDevice() const {
    const QList<JoystickDevice>& devices = m_switches->Devices();
    const int index =
        JoystickSwitches::Choose(devices, m_settings.DeviceName, m_settings.DeviceGuid);
    return index < 0 ? -1 : devices[index].id;
}

qint32 JoystickFeature::ScanDevice() const {
    if (m_settings.ScanButton <= 0)
        return -1;
    const QList<JoystickDevice>& devices = m_switches->Devices();
    const int index =
        JoystickSwitches::Choose(devices, m_settings.ScanDeviceName, m_settings.ScanDeviceGuid);
    return index < 0 ? -1 : devices[index].id;
}

void JoystickFeature::Button(qint32 id, int button, bool down) {
    if (m_settings.ScanButton > 0 && button == m_settings.ScanButton && id == ScanDevice()) {
        // Presses count only while scanning runs; a release always lets go.
        ScanMode& scan = Host().Scanning();
        if (!down || scan.IsRunning())
            scan.OtherSwitch(0, down);
    }
    if (!m_inForce || id != m_modeDevice)
        return;
    const JoystickStep step = JoystickButtonStep(m_settings, m_held, button, down);
    m_held = step.Held;
    const bool selectHeld = JoystickSelectHeld(m_held);
    if (selectHeld && !m_selectReported)
        ReportSelect(true);
    if (step.Action)
        Host().Perform(*step.Action);
    if (!selectHeld && m_selectReported)
        ReportSelect(false);
}

void JoystickFeature::ReportSelect(bool down) {
    m_selectReported = down;
    Host().ReportSelectInput(down);
}

// Whatever was held in the mode is let go: the mode ends, or its device changes.
void JoystickFeature::LetGoOfMode() {
    m_held = {};
    if (m_selectReported)
        ReportSelect(false);
}

// Another device may now be the mode's: one remembered came back, or the one in use went.
void JoystickFeature::DevicesChanged() {
    const qint32 device = ModeDevice();
    if (device == m_modeDevice)
        return;
    LetGoOfMode();
    m_modeDevice = device;
}

// Said once for each time a device in use goes; the notice stays until a carer dismisses it.
void JoystickFeature::Unplugged(const JoystickDevice& device) {
    const bool inMode = m_inForce && device.id == m_modeDevice;
    const bool inScan =
        m_settings.ScanButton > 0 && Host().Scanning().IsRunning() && device.id == ScanDevice();
    if (!inMode && !inScan)
        return;
    Host().ShowNotice(QStringLiteral("Der Joystick \u201E%1\u201C wurde abgezogen. Wird er wieder "
                                     "angeschlossen, geht es von selbst weiter.")
                          .arg(device.name));
}

void JoystickFeature::Ready() {
    if (m_inForce && m_modeDevice < 0)
        Host().ShowNotice(NoJoystickText);
}

// Said in the window where the user needs the joysticks; the setup window says it itself.
void JoystickFeature::StartFailed(const QString& message) {
    if (m_inForce || m_settings.ScanButton > 0)
        Host().ShowNotice(message);
}
