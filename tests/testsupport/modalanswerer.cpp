/*
 * Looks for an active modal window every 5 ms, notes what it shows and closes it. A modal window
 * runs an event loop of its own, so the timer also fires while the tested code is blocked in
 * exec().
 */
#include "testsupport/modalanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>

ModalAnswerer::ModalAnswerer(QMessageBox::StandardButton answer)
    : m_answer(answer) {
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::Poll);
    m_timer.start(5);
}

void ModalAnswerer::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    Seen record;
    record.objectName = modal->objectName();
    record.title = modal->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        record.text = box->text();
        record.icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            record.buttons << button->text();
        seen.append(record);
        // Null if the box lacks that button; rejecting then keeps the test from hanging.
        if (QAbstractButton* button = box->button(m_answer))
            button->click();
        else
            box->reject();
        return;
    }
    seen.append(record);
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
}
