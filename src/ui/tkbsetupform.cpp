#include "ui/tkbsetupform.h"

TKBSetupForm::TKBSetupForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("KBSetupForm"));
    setWindowTitle(QStringLiteral("Tastatur einstellen"));
    move(289, 129);
    resize(247, 271);
}

void TKBSetupForm::RestoreRates() {
    // No rates are changed yet, so there is nothing to put back.
}
