#include "features/scanmode.h"

#include "features/inputactions.h"
#include "platform/keyboard/virtualkeys.h"

#include <QKeyEvent>

ScanMode::ScanMode(std::unique_ptr<ScanClock> clock, BoardScanTarget::BoardSource board,
                   std::function<WinColor()> activeColor, std::function<void()> select)
    : m_clock(std::move(clock))
    , m_target(std::move(board), std::move(activeColor), std::move(select))
    , m_engine(std::make_unique<ScanEngine>(m_target, *m_clock)) {}

ScanMode::~ScanMode() = default;

void ScanMode::SetEndSound(std::unique_ptr<SignalSound> sound) {
    m_endSound = std::move(sound);
    m_engine->SetEndSound(m_endSound.get());
}

// The engine runs on the clock's timers: it goes with the clock it was made on.
void ScanMode::UseClock(std::unique_ptr<ScanClock> clock) {
    Stop();
    const ScanSettings settings = Settings();
    m_engine.reset();
    m_clock = std::move(clock);
    m_engine = std::make_unique<ScanEngine>(m_target, *m_clock);
    m_engine->SetSettings(settings);
    m_engine->SetEndSound(m_endSound.get());
    m_held = HeldInputs();
}

void ScanMode::Start() {
    m_engine->Start();
}

void ScanMode::Stop() {
    // Leaving the mode, a switch held now is let go where the mode no longer hears it.
    if (!m_selectHeld.empty()) {
        m_selectHeld.clear();
        if (m_selectHook)
            m_selectHook(false);
    }
    if (!IsRunning())
        return;
    m_engine->Stop();
    m_target.Finish();
}

bool ScanMode::IsRunning() const {
    return m_engine->CurrentLevel() != ScanEngine::Level::Off;
}

void ScanMode::BoardRebuilt() {
    m_target.Forget();
    m_engine->BoardRebuilt();
}

// Every switch input comes through here, so that an input held down is one press until it is
// let go, however the device reports the hold.
void ScanMode::Input(ScanInput input, bool down) {
    Input(int(input), Settings().Counts(input), down);
}

void ScanMode::Input(int input, bool counts, bool down) {
    if (down ? !m_held.Press(input) : !m_held.Release(input))
        return;
    // A release always reaches the filter: an input turned off while held must still let go.
    if (!down) {
        m_engine->SwitchUp(input);
        ReportSelectInput(input, false);
        return;
    }
    if (counts) {
        m_engine->SwitchDown(input);
        ReportSelectInput(input, true);
    }
}

// After the press has acted, so that what the hold starts comes after the press's own work.
void ScanMode::ReportSelectInput(int input, bool down) {
    const bool before = !m_selectHeld.empty();
    if (down)
        m_selectHeld.insert(input);
    else
        m_selectHeld.erase(input);
    const bool now = !m_selectHeld.empty();
    if (now != before && m_selectHook)
        m_selectHook(now);
}

void ScanMode::MouseButton(Qt::MouseButton button, bool down) {
    switch (button) {
    case Qt::LeftButton:
        Input(ScanInput::MouseLeft, down);
        break;
    case Qt::RightButton:
        Input(ScanInput::MouseRight, down);
        break;
    case Qt::MiddleButton:
        Input(ScanInput::MouseMiddle, down);
        break;
    default:
        break;
    }
}

bool ScanMode::Key(const QKeyEvent& event, bool down) {
    ScanInput input;
    switch (VirtualKeyCode(event)) {
    case VkSpace:
        input = ScanInput::KeySpace;
        break;
    case VkReturn:
        input = ScanInput::KeyEnter;
        break;
    case VkInsert:
        // Keypad 0 with Num Lock off arrives as Insert; it is still the keypad key.
        input = event.modifiers().testFlag(Qt::KeypadModifier) ? ScanInput::KeyNumpad0
                                                               : ScanInput::KeyInsert;
        break;
    case VkNumpad0:
        input = ScanInput::KeyNumpad0;
        break;
    default:
        return false;
    }
    // A repeat the platform marks as one is left out here already: a release so marked must not
    // end the hold. Repeats that come unmarked are presses of a key that is down (see Input).
    if (!event.isAutoRepeat())
        Input(input, down);
    return true;
}

void ScanMode::KeyboardLost() {
    for (ScanInput input : AllScanInputs) {
        if (InfoOf(input).group == ScanInputGroup::Key && m_held.IsDown(int(input)))
            Input(input, false);
    }
}

void ScanMode::SwitchEvent(qint32 kind, bool pressed) {
    for (ScanInput input : SwitchScanInputs(kind))
        Input(input, pressed);
}

void ScanMode::OtherSwitch(int number, bool down) {
    Input(ScanInputCount + number, true, down);
}
