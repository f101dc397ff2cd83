#include "ui/features/callforhelp/callforhelpfeature.h"

#include "features/scanmode.h"
#include "platform/sound/alarmtone.h"
#include "platform/sound/signalsound.h"
#include "settings/settingsstore.h"
#include "ui/features/callforhelp/callforhelpsetupform.h"
#include "ui/features/callforhelp/helpnotice.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>

namespace {
constexpr int MsPerSecond = 1000;
constexpr int MsPerMinute = 60 * MsPerSecond;
} // namespace

CallForHelpFeature::CallForHelpFeature(FeatureHost& host, QObject* parent)
    : Feature(host, parent)
    , m_setupWindow([this] {
        auto window = std::make_unique<CallForHelpSetupForm>(
            [this](const CallForHelpSettings& edited) { Probe(edited); },
            [this] { return m_settings; },
            [this](const CallForHelpSettings& value) { Host().SettingsFile().Write(value); });
        connect(window.get(), &CallForHelpSetupForm::SettingsConfirmed, this,
                &CallForHelpFeature::ApplySettings);
        return window;
    }) {
    m_hold.setSingleShot(true);
    m_speak.setSingleShot(true);
    m_longest.setSingleShot(true);
    connect(&m_hold, &QTimer::timeout, this, &CallForHelpFeature::StartCall);
    connect(&m_signal, &QTimer::timeout, this, &CallForHelpFeature::Signal);
    connect(&m_speak, &QTimer::timeout, this, &CallForHelpFeature::Speak);
    connect(&m_longest, &QTimer::timeout, this, &CallForHelpFeature::EndCall);
    HilferufSetup1 =
        NewFeatureCommand(this, host, QStringLiteral("HilferufSetup1"),
                          QStringLiteral("Hilferuf-Setup"), [this] { m_setupWindow.Show(); });
}

CallForHelpFeature::~CallForHelpFeature() = default;

QList<MenuEntry> CallForHelpFeature::MenuEntries() {
    return {{HilferufSetup1, MenuPlace::System}};
}

void CallForHelpFeature::ReadSettings() {
    if (QFileInfo::exists(Host().SettingsFile().Path()))
        m_settings = Host().SettingsFile().Read<CallForHelpSettings>();
}

void CallForHelpFeature::ApplySettings(const CallForHelpSettings& settings) {
    m_settings = settings;
    if (!m_settings.On)
        m_hold.stop();
}

CallForHelpSetupForm& CallForHelpFeature::SetupWindow() {
    return m_setupWindow.Get();
}

// Only a hold that begins while no call goes on counts; a press let go before the time is an
// ordinary press and nothing more.
void CallForHelpFeature::SelectInputChanged(bool down) {
    if (!down) {
        m_hold.stop();
        return;
    }
    if (m_settings.On && !m_calling)
        m_hold.start(m_settings.HoldSeconds * MsPerSecond);
}

// The scan engine is about to be replaced: it no longer holds this call's suspension.
void CallForHelpFeature::ScanClockChanging() {
    if (m_scanSuspended) {
        Host().Scanning().Engine().Resume();
        m_scanSuspended = false;
    }
}

void CallForHelpFeature::StartCall() {
    if (m_calling)
        return;
    m_calling = true;
    // With "Loslassen" the held press would act on its release: that release ends the call's
    // hold, not a choice on the board.
    ScanMode& scanning = Host().Scanning();
    scanning.DropPendingPress();
    if (scanning.IsRunning()) {
        scanning.Engine().Suspend();
        m_scanSuspended = true;
    }
    MakeNotice().Open(m_settings.Text);
    Signal();
    m_signal.start(SignalEveryMs);
    m_longest.start(m_longestCallMs > 0 ? m_longestCallMs : m_settings.CallMinutes * MsPerMinute);
}

void CallForHelpFeature::EndCall() {
    if (!m_calling)
        return;
    m_calling = false;
    m_signal.stop();
    m_speak.stop();
    m_longest.stop();
    m_hold.stop();
    if (m_notice)
        m_notice->Close();
    if (m_scanSuspended) {
        m_scanSuspended = false;
        Host().Scanning().Engine().Resume();
    }
}

void CallForHelpFeature::Signal() {
    ++m_signals;
    Sound().Play();
    m_speak.start(SpeakAfterSignalMs);
}

// Without working speech the signal alone goes on.
void CallForHelpFeature::Speak() {
    if (Host().SpeakAloud(m_settings.Text))
        ++m_spoken;
}

// "Probe": one signal and the text as the window shows it, without a call.
void CallForHelpFeature::Probe(const CallForHelpSettings& settings) {
    ++m_signals;
    Sound().Play();
    QTimer::singleShot(SpeakAfterSignalMs, this, [this, text = settings.Text] {
        if (Host().SpeakAloud(text))
            ++m_spoken;
    });
}

void CallForHelpFeature::UseSound(std::unique_ptr<SignalSound> sound) {
    m_sound = std::move(sound);
}

// Where no sound server answers, the system's beep is all there is.
SignalSound& CallForHelpFeature::Sound() {
    if (!m_sound) {
        m_sound = NewSignalSound([] { QApplication::beep(); }, AlarmTone::Samples(), "Hilferuf");
    }
    return *m_sound;
}

// Over the main window's client area, menu bar left free: the carer's way to the menus stays.
HelpNotice& CallForHelpFeature::MakeNotice() {
    if (!m_notice) {
        QWidget* window = Host().Window();
        auto* main = qobject_cast<QMainWindow*>(window);
        QWidget* area = main && main->centralWidget() ? main->centralWidget() : window;
        m_notice = new HelpNotice(area);
        connect(m_notice, &HelpNotice::EndAsked, this, &CallForHelpFeature::EndCall);
    }
    return *m_notice;
}
