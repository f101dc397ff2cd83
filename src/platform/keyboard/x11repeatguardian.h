#pragma once

// The X11 keyboard repeat backend's line to the guardian started by StartRepeatGuardian.
// Both do nothing when no guardian runs.

// The rates in force at start, in X's units, on the display of that name: the guardian puts
// them back should the program end before GuardianRatesRestored.
void GuardianNoteRates(const char* displayName, unsigned delayMs, unsigned intervalMs);
// The program has put the noted rates back itself: the guardian ends without touching them.
void GuardianRatesRestored();
