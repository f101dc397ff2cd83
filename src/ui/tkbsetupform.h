#pragma once

#include <QDialog>

// The keyboard repeat setup: the system's repeat rates while the program runs.
class TKBSetupForm : public QDialog {
    Q_OBJECT
public:
    explicit TKBSetupForm(QWidget* parent = nullptr);

    // Puts back the rates that were in force when the program started.
    void RestoreRates();
};
