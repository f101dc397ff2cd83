#include "terminationsignals.h"
#include "tform1.h"
#include "zeigwortapplication.h"
#include "zeigwortwindows.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    // Without a display there is nothing a user could work with: say so plainly.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs("zeigwort: kein Bildschirm gefunden (DISPLAY ist nicht gesetzt).\n", stderr);
        return 2;
    }
    ZeigwortApplication app(argc, argv);
    ZeigwortWindows windows;
    OnTerminationRequest([&windows] { windows.CloseProgram(); });
    windows.Form1->show();
    return app.exec();
}
