/*
 * Shows modal message boxes titled with the running program's own name, which is derived from its
 * executable path.
 */
#include "ui/messageboxes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

QString ProgramTitle() {
    return ProgramTitleOf(QCoreApplication::applicationFilePath());
}

QString ProgramTitleOf(const QString& executable) {
    const QString name = QFileInfo(executable).completeBaseName();
    if (name.isEmpty())
        return name;
    // The first character keeps its case and the rest is lowered: "/opt/ZEIGWORT.EXE" gives
    // "ZEIGWORT", then "Zeigwort".
    return name.left(1) + name.mid(1).toLower();
}

void ShowPlainMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, ProgramTitle(), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("PlainMessage"));
    box.exec();
}

QString ErrorReportText(const QString& message) {
    // "Fehler" becomes "Fehler.", while a message already ending in a full stop stays as it is.
    return message.endsWith(QLatin1Char('.')) ? message : message + QLatin1Char('.');
}

void ShowErrorReport(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Critical, ProgramTitle(), ErrorReportText(message),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorReport"));
    box.exec();
}
