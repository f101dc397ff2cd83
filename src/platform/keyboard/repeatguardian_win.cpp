#include "platform/keyboard/repeatguardian.h"

void StartRepeatGuardian() {
    // Rates set without updating the user's profile last only until the session ends; a helper
    // that outlives a killed program is not provided here.
}
