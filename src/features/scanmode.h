#pragma once

#include "board/boardscantarget.h"
#include "scan/heldinputs.h"
#include "scan/scanengine.h"
#include "settings/scansettings.h"

#include <functional>
#include <memory>
#include <set>

class QKeyEvent;

// The mode "Automatik (1 Taste)" at work: the scan over the main window's board, and the
// inputs the user chose as the switch (mouse buttons, keys, serial lines) fed into it.
class ScanMode {
public:
    ScanMode(std::unique_ptr<ScanClock> clock, BoardScanTarget::BoardSource board,
             std::function<WinColor()> activeColor, std::function<void()> select);
    ~ScanMode();
    ScanMode(const ScanMode&) = delete;
    ScanMode& operator=(const ScanMode&) = delete;

    void Start();
    void Stop();
    void BoardRebuilt();
    [[nodiscard]] bool IsRunning() const;

    // The scan settings in force, held here alone: the engine scans by them and the inputs
    // they name act as the switch.
    void SetSettings(const ScanSettings& settings) { m_engine->SetSettings(settings); }
    [[nodiscard]] const ScanSettings& Settings() const { return m_engine->Settings(); }
    // The sound at the pause after the rounds, when chosen.
    void SetEndSound(std::unique_ptr<SignalSound> sound);
    // Scans on another clock (tests move a clock by hand), with the settings and the sound in
    // force; the scan stops first.
    void UseClock(std::unique_ptr<ScanClock> clock);

    void MouseButton(Qt::MouseButton button, bool down);
    // Whether the key is one of the switch keys, chosen or not.
    bool Key(const QKeyEvent& event, bool down);
    // The program no longer has the keyboard: a switch key held now is let go where this
    // program cannot see it, so it counts as let go here.
    void KeyboardLost();
    // A switch event of the serial lines, of a kind that SwitchKind names.
    void SwitchEvent(qint32 kind, bool pressed);
    // A switch chosen outside the section "Automatik" (a joystick's button, numbered from 0):
    // it counts whenever it is fed, and the acceptance time, repeat lock, "Loslassen" and the
    // held-input rule apply to it as to every input.
    void OtherSwitch(int number, bool down);

    // Told when the chosen switch goes down (the first of the chosen inputs held) and up (the
    // last let go): each physical hold once, whatever the device repeats meanwhile.
    void SetSelectInputHook(std::function<void(bool)> hook) { m_selectHook = std::move(hook); }
    // The press held now must not act on its release (it was meant for something else).
    void DropPendingPress() { m_engine->DropPendingPress(); }

    [[nodiscard]] const ScanEngine& Engine() const { return *m_engine; }
    // For what paces scanning from outside: spoken cues hold a step, spoken text suspends.
    [[nodiscard]] ScanEngine& Engine() { return *m_engine; }
    [[nodiscard]] ScanClock& Clock() { return *m_clock; }
    void SetHighlightHook(HighlightHook hook) { m_target.SetHighlightHook(std::move(hook)); }

private:
    void Input(ScanInput input, bool down);
    void ReportSelectInput(int input, bool down);
    // Inputs beyond ScanInput's are the other switches'.
    void Input(int input, bool counts, bool down);

    std::unique_ptr<ScanClock> m_clock;
    BoardScanTarget m_target;
    std::unique_ptr<ScanEngine> m_engine;
    std::unique_ptr<SignalSound> m_endSound;
    HeldInputs m_held;
    std::function<void(bool)> m_selectHook;
    // The chosen inputs held now, as they were chosen when pressed.
    std::set<int> m_selectHeld;
};
