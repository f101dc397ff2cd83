#pragma once

#include <QDialog>

// The window that shows the program information picture.
class TInfoForm : public QDialog {
    Q_OBJECT
public:
    explicit TInfoForm(QWidget* parent = nullptr);
};
