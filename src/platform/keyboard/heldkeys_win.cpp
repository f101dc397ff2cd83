#include "platform/keyboard/heldkeys.h"

// Windows sends a held key's repeats as further key-down messages marked as repeats, and the
// key-up only when the key is let go.
bool ReportHeldKeysAsHeld() {
    return true;
}
