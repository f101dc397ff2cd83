#include "features/dwellselector.h"

#include "scan/scanclock.h"

DwellSelector::DwellSelector(ScanClock& clock, SelectHandler select, ProgressHandler progress)
    : m_clock(clock)
    , m_timer(clock.NewTimer())
    , m_select(std::move(select))
    , m_progress(std::move(progress)) {
    m_timer->SetHandler([this] { Step(); });
}

DwellSelector::~DwellSelector() = default;

void DwellSelector::SetTimes(qint64 dwellMs, qint64 repeatMs) {
    m_dwellMs = qMax<qint64>(1, dwellMs);
    m_repeatMs = qMax<qint64>(0, repeatMs);
}

bool DwellSelector::Running() const {
    return m_timer->IsActive();
}

// The same box again is a move within it: whatever runs goes on, and a box selected waits
// until the pointer leaves it.
void DwellSelector::PointerAt(const std::optional<BoardBox>& box) {
    if (box == m_box)
        return;
    m_box = box;
    if (m_box) {
        Start(m_dwellMs);
    } else {
        m_timer->Stop();
        m_progress(std::nullopt, 0);
    }
}

void DwellSelector::Stop() {
    const bool shown = m_box.has_value();
    m_box.reset();
    m_timer->Stop();
    if (shown)
        m_progress(std::nullopt, 0);
}

void DwellSelector::Start(qint64 ms) {
    m_start = m_clock.NowMs();
    m_due = m_start + ms;
    m_progress(m_box, 0);
    m_timer->Start(qMin(StepMs, ms));
}

// Each step lands on the due time at the latest, so the select comes when it is due, not at the
// next step after it.
void DwellSelector::Step() {
    if (!m_box)
        return;
    const qint64 now = m_clock.NowMs();
    if (now >= m_due) {
        Selected();
        return;
    }
    m_progress(m_box, double(now - m_start) / double(m_due - m_start));
    m_timer->Start(qMin(StepMs, m_due - now));
}

// What the select does may move the pointer's box on (or stop all): then that stands.
void DwellSelector::Selected() {
    const BoardBox box = *m_box;
    m_select(box);
    if (m_box != box)
        return;
    if (m_repeatMs > 0) {
        Start(m_repeatMs);
    } else {
        m_timer->Stop();
        m_progress(std::nullopt, 0);
    }
}
