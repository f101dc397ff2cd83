#include "platform/desktop/displaycheck.h"

QString MissingDisplayReason() {
    return {}; // a Windows session always has its desktop
}
