/*
 * Runs the caller's function when the console sends a control event, handing it from the system's
 * handler thread to the application's thread by a queued call.
 */
#include "terminationsignals.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <windows.h>

namespace {
std::function<void()> terminationHandler;

BOOL WINAPI OnConsoleControl(DWORD) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { terminationHandler(); }, Qt::QueuedConnection);
    return TRUE;
}
} // namespace

void OnTerminationRequest(std::function<void()> handler) {
    const bool installed = bool(terminationHandler);
    terminationHandler = std::move(handler);
    // Registered once; a later call only replaces the function.
    if (!installed)
        SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}
