#include "ui/app/programend.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

namespace {
// The code after a closed window may open the next one; it is closed at its first moment.
constexpr int CloseAgainMs = 10;
} // namespace

ProgramEnd::ProgramEnd(QObject* parent)
    : QObject(parent) {
    m_closer.setInterval(CloseAgainMs);
    connect(&m_closer, &QTimer::timeout, this, [] {
        CloseModalWindows();
        QCoreApplication::exit(0);
    });
}

void ProgramEnd::Request() {
    m_requested = true;
    CloseModalWindows();
    // Leaves every running event loop; one started before the application's own loop runs
    // returns at once.
    QCoreApplication::exit(0);
    m_closer.start();
}

void ProgramEnd::CloseModalWindows() {
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    QList<QPointer<QDialog>> shown;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog && dialog->isVisible())
            shown << dialog;
    }
    for (const QPointer<QDialog>& dialog : std::as_const(shown)) {
        if (dialog)
            dialog->reject(); // a message box without an escape button ignores close()
    }
    if (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
}
