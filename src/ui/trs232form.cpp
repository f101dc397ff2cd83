/*
 * Gives the serial port setup dialog its object name, title, position and size.
 */
#include "ui/trs232form.h"

TRS232Form::TRS232Form(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("RS232Form"));
    setWindowTitle(QStringLiteral("RS232-Setup"));
    move(210, 113);
    resize(230, 395);
}
