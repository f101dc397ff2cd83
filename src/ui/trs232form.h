#pragma once

#include <QDialog>

// The serial switch input: the port whose status lines carry the external switches.
class TRS232Form : public QDialog {
    Q_OBJECT
public:
    explicit TRS232Form(QWidget* parent = nullptr);

    // The highest port number that could be opened at start; 0 when none could.
    qint32 HighestPort = 0;
};
