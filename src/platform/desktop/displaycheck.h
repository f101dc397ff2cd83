#pragma once

#include <QString>

// Why no window could be shown, in one line for the user, or an empty text when a display
// is there to try. Checked before the application object exists.
[[nodiscard]] QString MissingDisplayReason();
