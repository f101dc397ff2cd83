#include "scan/scanengine.h"

namespace {
// A step of no time would step again at once, forever.
constexpr qint64 ShortestStepMs = 1;
} // namespace

ScanEngine::ScanEngine(ScanBoard& board, ScanClock& clock)
    : m_board(board)
    , m_clock(clock)
    , m_filter(clock)
    , m_stepTimer(clock.NewTimer()) {
    m_stepTimer->SetHandler([this] { StepDue(); });
    m_filter.SetHandlers([this] { Press(); }, [this] { PressSettled(); });
    SetSettings(m_settings);
}

ScanEngine::~ScanEngine() = default;

void ScanEngine::SetSettings(const ScanSettings& settings) {
    m_settings = settings;
    m_filter.SetTimes(settings.AcceptanceMs, settings.RepeatLockMs, settings.ActOnRelease);
}

void ScanEngine::Start() {
    m_level = Level::Rows;
    m_stepDue = false;
    m_shown = 0;
    m_item = 0;
    m_row = 0;
    if (m_board.RowCount() <= 0) {
        // Nothing to scan until the board is built.
        m_stepTimer->Stop();
        return;
    }
    ShowRow(0);
    Schedule(qint64(m_settings.StepTimeMs) + m_settings.FirstRowDwellMs, false);
}

void ScanEngine::Stop() {
    m_level = Level::Off;
    m_stepDue = false;
    m_stepTimer->Stop();
    m_filter.Cancel();
}

void ScanEngine::BoardRebuilt() {
    if (!Running())
        return;
    // A press begun on the old board must not act on the new one.
    m_filter.Cancel();
    Start();
}

void ScanEngine::SwitchDown(int input) {
    if (Running() && !IsSuspended())
        m_filter.Down(input);
}

void ScanEngine::SwitchUp(int input) {
    m_filter.Up(input);
}

void ScanEngine::DropPendingPress() {
    if (!m_filter.Pending())
        return;
    m_filter.Cancel();
    PressSettled();
}

void ScanEngine::Suspend() {
    ++m_suspensions;
    m_stepDue = false;
    m_stepTimer->Stop();
    m_filter.Cancel();
}

void ScanEngine::Resume() {
    if (m_suspensions == 0 || --m_suspensions > 0)
        return;
    ShowAgain();
}

void ScanEngine::RestartStep() {
    if (IsSuspended())
        return;
    m_stepDue = false;
    ShowAgain();
}

void ScanEngine::ShowAgain() {
    switch (m_level) {
    case Level::Rows:
        if (m_board.RowCount() > 0) {
            m_board.HighlightRow(m_row);
            Schedule(m_settings.StepTimeMs, false);
        }
        break;
    case Level::Items:
        m_board.HighlightItem(m_row, m_item);
        Schedule(m_settings.ItemStepTimeMs, false);
        break;
    case Level::Selected:
        Schedule(m_settings.SelectDelayMs, false);
        break;
    case Level::Paused:
    case Level::Off:
        break;
    }
}

void ScanEngine::HoldStep(bool hold) {
    m_held = hold;
    if (!hold && m_stepDue && !m_filter.Pending()) {
        m_stepDue = false;
        Step(false);
    }
}

void ScanEngine::ShowRow(int row) {
    m_row = row;
    ++m_shown;
    m_board.HighlightRow(row);
}

void ScanEngine::ShowItem(int item) {
    m_item = item;
    ++m_shown;
    m_board.HighlightItem(m_row, item);
}

// A step that follows the one before is timed from when that one was due, not from when the
// timer woke up, so that wake-up delays do not add up over a round. After a stall longer than
// a step (a modal window, a busy machine) timing starts afresh instead of catching up in a burst.
void ScanEngine::Schedule(qint64 durationMs, bool followsStep) {
    durationMs = qMax(ShortestStepMs, durationMs);
    const qint64 now = m_clock.NowMs();
    qint64 start = now;
    if (followsStep && m_dueAt <= now && now - m_dueAt < durationMs)
        start = m_dueAt;
    m_dueAt = start + durationMs;
    if (IsSuspended())
        return;
    m_stepTimer->Start(m_dueAt - now);
}

void ScanEngine::StepDue() {
    if (m_filter.Pending() || m_held) {
        m_stepDue = true;
        return;
    }
    Step(true);
}

void ScanEngine::Step(bool onTime) {
    switch (m_level) {
    case Level::Rows:
        StepRows(onTime);
        break;
    case Level::Items:
        StepItems(onTime);
        break;
    case Level::Selected:
        Start();
        break;
    case Level::Paused:
    case Level::Off:
        break;
    }
}

void ScanEngine::StepRows(bool onTime) {
    const int rows = m_board.RowCount();
    if (rows <= 0)
        return;
    if (m_shown >= qint64(qMax(1, m_settings.Rounds)) * rows) {
        m_level = Level::Paused;
        m_board.Paused();
        if (m_settings.EndSignal && m_endSound)
            m_endSound->Play();
        return;
    }
    ShowRow((m_row + 1) % rows);
    const qint64 dwell = m_row == 0 ? m_settings.FirstRowDwellMs : 0;
    Schedule(qint64(m_settings.StepTimeMs) + dwell, onTime);
}

void ScanEngine::StepItems(bool onTime) {
    const int items = m_board.ItemCount(m_row);
    if (items <= 0 || m_shown >= qint64(qMax(1, m_settings.ItemRounds)) * items) {
        // Entered by mistake: back to the rows, on the same row.
        m_level = Level::Rows;
        m_shown = 0;
        ShowRow(qMin(m_row, m_board.RowCount() - 1));
        const qint64 dwell = m_row == 0 ? m_settings.FirstRowDwellMs : 0;
        Schedule(qint64(m_settings.StepTimeMs) + dwell, onTime);
        return;
    }
    ShowItem((m_item + 1) % items);
    Schedule(m_settings.ItemStepTimeMs, onTime);
}

void ScanEngine::Press() {
    m_stepDue = false;
    switch (m_level) {
    case Level::Rows: {
        if (m_board.ItemCount(m_row) <= 0)
            return;
        m_level = Level::Items;
        m_shown = 0;
        ShowItem(0);
        Schedule(qint64(m_settings.ItemStepTimeMs) + m_settings.FirstItemDwellMs, false);
        break;
    }
    case Level::Items:
        m_board.Select(m_row, m_item);
        if (m_level != Level::Items)
            return; // the selection stopped scanning
        if (m_settings.SelectDelayMs > 0) {
            m_level = Level::Selected;
            Schedule(m_settings.SelectDelayMs, false);
        } else {
            Start();
        }
        break;
    case Level::Paused:
        Start();
        break;
    case Level::Selected:
    case Level::Off:
        break;
    }
}

// A press that held the highlight in place ended without counting: the step it held back is
// taken now.
void ScanEngine::PressSettled() {
    if (m_stepDue && !m_held) {
        m_stepDue = false;
        Step(false);
    }
}
