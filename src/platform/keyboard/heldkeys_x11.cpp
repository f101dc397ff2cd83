#include "platform/keyboard/heldkeys.h"

#include <QGuiApplication>
#include <QtDebug>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

// Without it the X server sends a release before every repeated press, and Qt tells the pair
// from a real release only when the press has already been read when it handles the release:
// on a busy machine it often has not. With XKB's detectable auto-repeat (a setting of this
// client's connection) the server sends the release only when the key comes up.
bool ReportHeldKeysAsHeld() {
    auto* application = qGuiApp;
    auto* x11 =
        application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return false; // not X11: the platform marks its repeats itself
    Bool granted = False;
    XkbSetDetectableAutoRepeat(x11->display(), True, &granted);
    if (!granted)
        qWarning("The X server does not report held keys as held; a key's auto-repeat may be "
                 "taken for new presses on a busy machine.");
    return granted;
}
