#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QTimer>

// Answers the modal windows that a test makes the program open: each one is recorded and then
// closed, a message box by the button given, any other window by rejecting it. It looks for
// them from a timer, so it also answers windows opened inside the code under test.
class ModalAnswerer : public QObject {
    Q_OBJECT
public:
    struct Seen {
        QString objectName;
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
    };

    explicit ModalAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok);

    QList<Seen> seen;

private:
    void Poll();

    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
};
