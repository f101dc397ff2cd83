#pragma once

#include "platform/sound/signalsound.h"
#include "scan/scanboard.h"
#include "scan/scanclock.h"
#include "scan/switchfilter.h"
#include "settings/scansettings.h"

#include <memory>

// Row-item scanning with one switch: the highlight steps over the rows by itself; a press
// enters the highlighted row and the highlight steps over its items; the next press selects
// and scanning starts again at the top. An entered row is left after its passes without a
// press, and after the set rounds over the rows without a press scanning pauses until the next
// press, with a sound when that is chosen. What the board shows and does is the board's; this
// class only decides when and what.
class ScanEngine {
public:
    enum class Level {
        Off,      // not scanning
        Rows,     // a whole row is highlighted
        Items,    // an item of the entered row is highlighted
        Selected, // the chosen item stays highlighted for the delay after a selection
        Paused,   // stopped after its rounds; the next press starts again at the top
    };

    ScanEngine(ScanBoard& board, ScanClock& clock);
    ~ScanEngine();
    ScanEngine(const ScanEngine&) = delete;
    ScanEngine& operator=(const ScanEngine&) = delete;

    // The times, rounds, end signal and filters to scan by; the inputs that count are chosen
    // before a press reaches the engine. Takes effect from the next step on.
    void SetSettings(const ScanSettings& settings);
    [[nodiscard]] const ScanSettings& Settings() const { return m_settings; }
    // The sound for the pause after the rounds; none when null. Not owned.
    void SetEndSound(SignalSound* sound) { m_endSound = sound; }

    // Starts at the top: row 0 highlighted, a new round.
    void Start();
    void Stop();
    // The board was built anew: whatever was highlighted is gone; starts again at the top.
    void BoardRebuilt();

    // The raw switch inputs; the filters decide which presses count.
    void SwitchDown(int input);
    void SwitchUp(int input);
    // A press that may still count (held, with "Loslassen" waiting for its release) is forgotten:
    // its release does nothing, and a step it held back is taken. A press that counted already
    // stays as it was.
    void DropPendingPress();

    // While suspended (the composed text is being spoken, or sent to another program) nothing
    // steps and presses are ignored; resuming shows the highlight again and gives it a full step.
    // Each Suspend() is ended by one Resume(): scanning goes on once every holder has let go.
    void Suspend();
    void Resume();

    // While held (a spoken cue for the highlight is still running) a due step waits; it is taken
    // as soon as the hold ends.
    void HoldStep(bool hold);
    // Shows the highlight again and gives it a full step, as on resuming: for a highlight whose
    // cue had to wait.
    void RestartStep();

    [[nodiscard]] Level CurrentLevel() const { return m_level; }
    [[nodiscard]] int Row() const { return m_row; }
    [[nodiscard]] int Item() const { return m_item; }
    [[nodiscard]] bool IsSuspended() const { return m_suspensions > 0; }

private:
    void ShowRow(int row);
    void ShowItem(int item);
    void ShowAgain();
    void Schedule(qint64 durationMs, bool followsStep);
    void StepDue();
    void Step(bool onTime);
    void StepRows(bool onTime);
    void StepItems(bool onTime);
    void Press();
    void PressSettled();
    [[nodiscard]] bool Running() const { return m_level != Level::Off; }

    ScanBoard& m_board;
    ScanClock& m_clock;
    ScanSettings m_settings;
    SwitchFilter m_filter;
    std::unique_ptr<ScanTimer> m_stepTimer;
    SignalSound* m_endSound = nullptr;

    Level m_level = Level::Off;
    int m_row = 0;
    int m_item = 0;
    qint64 m_shown = 0;     // highlights shown at the current level since the last press
    qint64 m_dueAt = 0;     // when the current step should end, on the clock's time base
    bool m_stepDue = false; // a step fell due while a press or a cue held it back
    bool m_held = false;
    int m_suspensions = 0;
};
