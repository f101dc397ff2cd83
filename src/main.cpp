#include "platform/displaycheck.h"
#include "platform/repeatguardian.h"
#include "platform/terminationsignals.h"
#include "ui/tform1.h"
#include "ui/zeigwortapplication.h"
#include "ui/zeigwortwindows.h"

#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace {
void Complain(const QString& message) {
    std::fprintf(stderr, "zeigwort: %s\n", qPrintable(message.simplified()));
}

QStringList startupMessages;

// While the application object connects to the display, a failure is the user's to read in
// one line, not a crash: the first thing Qt complained about names the cause.
void ExitOnStartupFailure(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
        startupMessages << message;
        return;
    }
    Complain(startupMessages.value(0, message));
    std::_Exit(2);
}
} // namespace

int main(int argc, char* argv[]) {
    if (const QString reason = MissingDisplayReason(); !reason.isEmpty()) {
        Complain(reason);
        return 2;
    }
    StartRepeatGuardian(); // before the application has threads or a display connection
    qInstallMessageHandler(ExitOnStartupFailure);
    ZeigwortApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    for (const QString& message : std::as_const(startupMessages))
        std::fprintf(stderr, "%s\n", qPrintable(message));

    ZeigwortWindows windows;
    OnTerminationRequest([&windows] { windows.CloseProgram(); });
    windows.Form1->show();
    return app.exec();
}
