#include "platform/desktop/displaycheck.h"

QString MissingDisplayReason() {
    // An explicitly chosen platform (offscreen, vnc, ...) needs no display of its own.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    return QStringLiteral("kein Bildschirm gefunden (DISPLAY ist nicht gesetzt)");
}
