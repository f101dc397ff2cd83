/*
 * Hands a console control event over to the event loop, where OnWake calls the stored function.
 */
#include "platform/desktop/terminationsignals.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <windows.h>

namespace {
std::function<void()> terminationHandler;
bool consoleHandlerInstalled = false;

void OnWake() {
    if (terminationHandler)
        terminationHandler();
}

BOOL WINAPI OnConsoleControl(DWORD) {
    // Windows calls this on a thread of its own; queued, OnWake runs on the application object's
    // thread.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &OnWake, Qt::QueuedConnection);
    return TRUE;
}
} // namespace

void OnTerminationRequest(std::function<void()> handler) {
    terminationHandler = std::move(handler);
    if (!consoleHandlerInstalled)
        consoleHandlerInstalled = SetConsoleCtrlHandler(OnConsoleControl, TRUE) != 0;
}
