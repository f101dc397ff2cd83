/*
 * Opens the program's modal message boxes and derives from the executable's name the title that
 * all but the save question bear. Plain messages and error reports first offer their text to the
 * divert, one function shared by the whole program, and open no box when it takes the text. The
 * two questions do not ask the divert. Each box lives on the stack, and exec() holds the caller
 * until it is closed.
 */
#include "ui/widgets/messageboxes.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

QString ProgramTitle() {
    return ProgramTitleOf(QCoreApplication::applicationFilePath());
}

// Only the last extension is dropped: "/opt/MY.BOARD.exe" gives "MY.BOARD" and then "My.board". An
// empty path gives an empty title.
QString ProgramTitleOf(const QString& executable) {
    const QString name = QFileInfo(executable).completeBaseName();
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

namespace {
// The static is created at the first call, so the divert can be set or asked at any time, whatever
// the order in which other statics are set up.
MessageDivert& Divert() {
    static MessageDivert divert;
    return divert;
}

// An empty function tests as false, so without a divert nothing is called and the box opens.
bool Diverted(const QString& text) {
    return Divert() && Divert()(text);
}
} // namespace

// Replaces the former divert; an empty function ends the diverting.
void SetMessageDivert(MessageDivert divert) {
    Divert() = std::move(divert);
}

void ShowPlainMessage(QWidget* parent, const QString& text) {
    if (Diverted(text))
        return;
    // The program's messages separate their lines by carriage returns, which a label does not
    // break at.
    QString shown = text;
    // Only the box's copy is changed: the divert was given the text with its carriage returns.
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(QMessageBox::NoIcon, ProgramTitle(), shown, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("PlainMessage"));
    box.exec();
}

SaveAnswer AskSaveSetup(QWidget* parent) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Informationen"),
                    QStringLiteral("Setup speichern?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("SaveQuestion"));
    // New texts leave the standard buttons' result codes as they are, so the switch below can
    // still compare with Yes and No.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Nein"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return SaveAnswer::Yes;
    case QMessageBox::No:
        return SaveAnswer::No;
    default:
        return SaveAnswer::Cancel;
    }
}

bool AskYesNo(QWidget* parent, const QString& question) {
    QMessageBox box(QMessageBox::Question, ProgramTitle(), question,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QStringLiteral("YesNoQuestion"));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Nein"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// "Datei fehlt" becomes "Datei fehlt.", and an empty message becomes a lone period.
QString ErrorReportText(const QString& message) {
    return message.endsWith(QLatin1Char('.')) ? message : message + QLatin1Char('.');
}

void ShowErrorReport(QWidget* parent, const QString& message) {
    // The divert gets the text with its period, the same as the box would show.
    if (Diverted(ErrorReportText(message)))
        return;
    QMessageBox box(QMessageBox::Critical, ProgramTitle(), ErrorReportText(message),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorReport"));
    box.exec();
}
