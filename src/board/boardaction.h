#pragma once

#include <QtGlobal>

// What every input does to the board: one of its five actions. Each input path (mouse, wheel,
// keys, the serial lines, one-switch scanning) turns its events into these, and the main window
// performs them in one place.
enum class BoardAction { NextItem, PrevItem, NextRow, PrevRow, Select };

// The switches wired to the serial port's status lines, numbered as the switch events report
// them: CTS alone, DCD, DSR alone, and CTS and DSR closed together.
enum class SwitchKind : qint32 { Cts = 1, Dcd = 2, Dsr = 3, CtsAndDsr = 4 };
