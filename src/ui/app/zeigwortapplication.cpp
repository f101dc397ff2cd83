/*
 * Delivers events inside a try block: a ZeigwortError is shown with its own message, another
 * std::exception with its what() text.
 */
#include "ui/app/zeigwortapplication.h"

#include "core/zeigworterror.h"
#include "ui/widgets/messageboxes.h"

ZeigwortApplication::ZeigwortApplication(int& argc, char** argv)
    : QApplication(argc, argv) {}

bool ZeigwortApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const ZeigwortError& error) {
        ShowErrorReport(activeWindow(), error.Message());
    } catch (const std::exception& error) {
        ShowErrorReport(activeWindow(), QString::fromLocal8Bit(error.what()));
    }
    // Reached only after a report; the event counts as not handled.
    return false;
}
