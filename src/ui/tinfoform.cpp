/*
 * Gives the information dialog its object name, title, screen position and size.
 */
#include "ui/tinfoform.h"

TInfoForm::TInfoForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("InfoForm"));
    setWindowTitle(QStringLiteral("Programm-Informationen"));
    move(387, 173);
    resize(625, 439);
}
