/*
 * Chooses the sender when Create is called: a real one needs Qt's xcb platform and an X server
 * with XTEST; otherwise the caller gets one that carries the reason.
 */
#include "platform/desktop/textsender.h"
#include "platform/desktop/unavailabletextsender.h"
#include "platform/desktop/x11textsender.h"

#include <QGuiApplication>

#include <X11/Xlib.h>

std::unique_ptr<TextSender> TextSender::Create(QObject* parent) {
    const QString platform = QGuiApplication::platformName();
    if (platform != QStringLiteral("xcb")) {
        return std::make_unique<UnavailableTextSender>(
            platform.startsWith(QStringLiteral("wayland"))
                ? QStringLiteral("Senden ist nur unter X11 möglich; unter Wayland kann Zeigwort "
                                 "nicht in andere Fenster schreiben.")
                : QStringLiteral("Senden ist nur unter X11 möglich."),
            parent);
    }
    // One question on the program's own connection; the sender opens its own only when it
    // is first used.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    int opcode = 0;
    int event = 0;
    int error = 0;
    // Only the presence of the extension counts; the three numbers filled in are not used.
    if (!display || !XQueryExtension(display, "XTEST", &opcode, &event, &error)) {
        return std::make_unique<UnavailableTextSender>(
            QStringLiteral("Der X-Server bietet die Erweiterung XTEST nicht an."), parent);
    }
    // The display's name is copied into the byte array, so that the sender can open its own
    // connection to the same server.
    return std::make_unique<X11TextSender>(QByteArray(DisplayString(display)), parent);
}
