#include "features/selectinputs.h"

#include "board/boardaction.h"

namespace {
// CTS and DSR closed together, the serial mode's second select.
constexpr int BothLines = ScanInputCount;
} // namespace

SelectInputs::SelectInputs(std::function<void(bool)> changed)
    : m_changed(std::move(changed)) {}

bool SelectInputs::Selects(InputMode mode, const ScanSettings& scan, ScanInput input,
                           bool elsewhere) {
    switch (mode) {
    case InputMode::Keyboard:
        return input == ScanInput::KeyInsert || input == ScanInput::KeyNumpad0;
    case InputMode::Mouse:
        return input == ScanInput::MouseLeft || input == ScanInput::MouseRight;
    case InputMode::Wheel:
        return InfoOf(input).group == ScanInputGroup::Mouse;
    case InputMode::Scan:
        return elsewhere && InfoOf(input).group != ScanInputGroup::Line && scan.Counts(input);
    case InputMode::Serial:
    case InputMode::Feature:
    case InputMode::None:
        break;
    }
    return false;
}

// A release always counts: an input must be let go however the mode changed meanwhile.
void SelectInputs::Input(InputMode mode, const ScanSettings& scan, ScanInput input, bool down,
                         bool elsewhere) {
    if (!down)
        m_down.erase(int(input));
    else if (Selects(mode, scan, input, elsewhere))
        m_down.insert(int(input));
    Update(mode);
}

// The lines are reported again at every change of any of them; CTS with DSR only ever as
// pressed, and let go when either of the two is reported open.
void SelectInputs::Switch(InputMode mode, qint32 kind, bool pressed) {
    switch (SwitchKind(kind)) {
    case SwitchKind::Dcd:
        if (!pressed)
            m_down.erase(int(ScanInput::LineDcd));
        else if (mode == InputMode::Serial)
            m_down.insert(int(ScanInput::LineDcd));
        break;
    case SwitchKind::CtsAndDsr:
        if (pressed && mode == InputMode::Serial)
            m_down.insert(BothLines);
        break;
    case SwitchKind::Cts:
    case SwitchKind::Dsr:
        if (!pressed)
            m_down.erase(BothLines);
        break;
    }
    Update(mode);
}

void SelectInputs::Reset() {
    m_down.clear();
    Update(InputMode::None);
}

// The mouse mode selects with the two buttons together: one alone is a step.
void SelectInputs::Update(InputMode mode) {
    const bool held = mode == InputMode::Mouse ? m_down.count(int(ScanInput::MouseLeft)) > 0 &&
                                                     m_down.count(int(ScanInput::MouseRight)) > 0
                                               : !m_down.empty();
    if (held == m_held)
        return;
    m_held = held;
    if (m_changed)
        m_changed(held);
}
