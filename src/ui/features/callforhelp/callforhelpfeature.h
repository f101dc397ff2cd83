#pragma once

#include "features/feature.h"
#include "settings/callforhelpsettings.h"
#include "ui/features/featurecommand.h"

#include <QTimer>

#include <memory>

class CallForHelpSetupForm;
class HelpNotice;
class QAction;
class SignalSound;

// The call for help ("Hilferuf"): the select input of the mode in force, held down for the set
// time, calls for help — a loud signal every few seconds, the text spoken between the signals
// when speech works, a large red notice in the main window — until a carer ends it or the
// longest call is over. The press itself acts as it always does; only holding on calls. Scanning
// waits while the call goes on, and the composed text stays as it is. "System" ›
// "Hilferuf-Setup" opens its window. Off until a carer turns it on.
class CallForHelpFeature : public Feature {
    Q_OBJECT
public:
    // The signal sounds this often while the call goes on; the text is said after each signal.
    static constexpr int SignalEveryMs = 5000;
    static constexpr int SpeakAfterSignalMs = 1500;

    CallForHelpFeature(FeatureHost& host, QObject* parent);
    ~CallForHelpFeature() override;

    [[nodiscard]] QList<MenuEntry> MenuEntries() override;
    void ReadSettings() override;
    void SelectInputChanged(bool down) override;
    void ScanClockChanging() override;

    [[nodiscard]] const CallForHelpSettings& Settings() const { return m_settings; }
    void ApplySettings(const CallForHelpSettings& settings);
    [[nodiscard]] CallForHelpSetupForm& SetupWindow();

    void StartCall();
    void EndCall();
    [[nodiscard]] bool Calling() const { return m_calling; }
    // The signals sounded and the texts handed to speech since the program started.
    [[nodiscard]] int Signals() const { return m_signals; }
    [[nodiscard]] int Spoken() const { return m_spoken; }
    // The notice, made with the first call.
    [[nodiscard]] HelpNotice* Notice() const { return m_notice; }
    // The signal goes to another sound (tests listen to a fake).
    void UseSound(std::unique_ptr<SignalSound> sound);
    // The longest call in ms instead of the settings' minutes (tests wait no minutes).
    void UseLongestCallMs(int ms) { m_longestCallMs = ms; }

    QAction* HilferufSetup1;

private:
    void Signal();
    void Speak();
    void Probe(const CallForHelpSettings& settings);
    [[nodiscard]] SignalSound& Sound();
    [[nodiscard]] HelpNotice& MakeNotice();

    CallForHelpSettings m_settings;
    QTimer m_hold;
    QTimer m_signal;
    QTimer m_speak;
    QTimer m_longest;
    int m_longestCallMs = 0;
    bool m_calling = false;
    // Scanning waits while this call goes on, on the engine that was in force when it began.
    bool m_scanSuspended = false;
    int m_signals = 0;
    int m_spoken = 0;
    std::unique_ptr<SignalSound> m_sound;
    HelpNotice* m_notice = nullptr;
    SetupWindowHolder<CallForHelpSetupForm> m_setupWindow;
};
