#include "platform/displaycheck.h"

QString MissingDisplayReason() {
    return {}; // a Windows session always has its desktop
}
