#include "platform/desktop/displaycheck.h"
#include "platform/desktop/terminationsignals.h"
#include "platform/keyboard/repeatguardian.h"
#include "ui/app/programend.h"
#include "ui/app/startchooser.h"
#include "ui/app/zeigwortapplication.h"
#include "ui/app/zeigwortwindows.h"
#include "ui/mainwindow/tform1.h"

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <memory>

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

    std::unique_ptr<ZeigwortWindows> windows;
    std::unique_ptr<StartChooser> chooser;
    ProgramEnd end;
    OnTerminationRequest([&windows, &chooser, &end] {
        // The main window's close puts the keyboard rates back and saves nothing.
        if (windows)
            windows->CloseProgram();
        if (chooser)
            chooser->reject();
        end.Request();
    });
    // Started from the menu in a folder without a board: the examples are offered first.
    if (const QString examples = StartChooser::ExamplesFolder(QApplication::arguments());
        !examples.isEmpty() && StartChooser::Wanted(QDir::currentPath())) {
        if (QList<ExampleBoard> boards = ExampleBoard::InFolder(examples); !boards.isEmpty()) {
            chooser = std::make_unique<StartChooser>(std::move(boards));
            const bool chosen = chooser->Run(QDir::currentPath());
            chooser.reset();
            if (!chosen || end.Requested())
                return 0;
        }
    }
    windows = std::make_unique<ZeigwortWindows>();
    // A message shown while the windows were created, or by the first show, may have been
    // closed by a request to end: the program ends here instead of going on.
    if (!end.Requested())
        windows->Form1->show();
    if (end.Requested()) {
        windows->CloseProgram();
        return 0;
    }
    return app.exec();
}
