#pragma once

#include <QtGlobal>

// How scanning paces itself and which presses count, in milliseconds. The defaults are the
// plain one-switch scan: one step time for rows and items, no extra dwells, no filters.
struct ScanTiming {
    qint32 RowStepMs = 1200;
    qint32 ItemStepMs = 1200;
    qint32 FirstRowDwellMs = 0;  // extra time on row 0, where every round begins
    qint32 FirstItemDwellMs = 0; // extra time on the first item after a row is entered
    qint32 SelectDelayMs = 0;    // the chosen item stays highlighted this long afterwards
    qint32 RowRounds = 3;        // full rounds over the rows without a press, then a pause
    qint32 ItemRounds = 1;       // passes through an entered row before going back to the rows
    bool EndSignal = false;      // a sound when the rounds over the rows end in a pause

    qint32 AcceptanceMs = 0; // a press counts only when held at least this long
    qint32 RepeatLockMs = 0; // presses this soon after an accepted one are ignored
    bool ActOnRelease = false;

    friend bool operator==(const ScanTiming&, const ScanTiming&) = default;
};
