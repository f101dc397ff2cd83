#pragma once

#include "board/boardbox.h"

#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

class ScanClock;
class ScanTimer;

// Dwell selection on a clock: the box under the pointer is selected once the pointer has rested
// on it for the dwell time. Moves within the box keep the time running (what counts as the box
// is the caller's affair); leaving it starts the time afresh on the next box. After a selection
// the same box is selected again only once the pointer has left it and come back, or, with a
// repeat time, each time that has run while the pointer stays. The box shows the time running,
// in steps, and only while it runs.
class DwellSelector {
public:
    using SelectHandler = std::function<void(const BoardBox& box)>;
    // The box that shows a time running and how much of it has run (0 to 1); none: no box.
    using ProgressHandler = std::function<void(const std::optional<BoardBox>& box, double part)>;

    // Often enough for a fill that looks smooth, seldom enough to cost next to nothing.
    static constexpr qint64 StepMs = 40;

    DwellSelector(ScanClock& clock, SelectHandler select, ProgressHandler progress);
    ~DwellSelector();
    DwellSelector(const DwellSelector&) = delete;
    DwellSelector& operator=(const DwellSelector&) = delete;

    // The times from the next start of a time on.
    void SetTimes(qint64 dwellMs, qint64 repeatMs);
    // The box under the pointer after a move; none off the boxes.
    void PointerAt(const std::optional<BoardBox>& box);
    // Forgets the box: nothing runs and no box shows a time until the pointer is on a box again.
    void Stop();

    [[nodiscard]] const std::optional<BoardBox>& Box() const { return m_box; }
    [[nodiscard]] bool Running() const;

private:
    void Start(qint64 ms);
    void Step();
    void Selected();

    ScanClock& m_clock;
    std::unique_ptr<ScanTimer> m_timer;
    SelectHandler m_select;
    ProgressHandler m_progress;
    qint64 m_dwellMs = 1000;
    qint64 m_repeatMs = 0;
    std::optional<BoardBox> m_box;
    qint64 m_start = 0;
    qint64 m_due = 0;
};
