#pragma once

#include "features/inputmodes.h"
#include "settings/scaninput.h"
#include "settings/scansettings.h"

#include <QtGlobal>

#include <functional>
#include <set>

// Whether the input that selects in the program's own modes is held down, told each time that
// changes: Einfg or keypad 0 in the keyboard mode, both main buttons together in the mouse
// mode, any input button in the wheel mode, DCD or CTS with DSR in the serial mode. In
// one-switch scanning the scan itself tells of the chosen switches in the main window; here only
// those pressed in another of the program's windows count. A press of an input that is down
// already (a key's repeat, a line reported again) changes nothing.
class SelectInputs {
public:
    explicit SelectInputs(std::function<void(bool)> changed);

    // A key or mouse button of the inputs went down or up; elsewhere: in a window other than the
    // main window.
    void Input(InputMode mode, const ScanSettings& scan, ScanInput input, bool down,
               bool elsewhere);
    // A switch event of the serial lines, of a kind that SwitchKind names.
    void Switch(InputMode mode, qint32 kind, bool pressed);
    // Another mode was chosen: what was held is let go where this can no longer hear it.
    void Reset();

    [[nodiscard]] bool Held() const { return m_held; }

private:
    [[nodiscard]] static bool Selects(InputMode mode, const ScanSettings& scan, ScanInput input,
                                      bool elsewhere);
    void Update(InputMode mode);

    std::function<void(bool)> m_changed;
    // The inputs down now that select in the mode in force; CTS with DSR counts as one of its
    // own, after the table's inputs.
    std::set<int> m_down;
    bool m_held = false;
};
