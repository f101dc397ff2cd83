#include "ui/widgets/spinedit.h"

#include "core/integerrule.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

SpinEdit::SpinEdit(QWidget* parent)
    : QSpinBox(parent) {
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

bool SpinEdit::MayType(QChar c) const {
    return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-') ||
           c == locale().decimalPoint().front() || c.unicode() < 0x20;
}

QValidator::State SpinEdit::validate(QString& text, int&) const {
    for (QChar c : std::as_const(text)) {
        if (!MayType(c))
            return QValidator::Invalid;
    }
    // Whatever may be typed is taken; valueFromText decides what it is worth.
    return QValidator::Acceptable;
}

int SpinEdit::valueFromText(const QString& text) const {
    // Digits only, so the integer rule reads exactly the decimal numbers.
    return ParseInteger(text).value_or(minimum());
}

void SpinEdit::fixup(QString& text) const {
    text = textFromValue(std::clamp(valueFromText(text), minimum(), maximum()));
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    if (text.size() == 1 && text.front().isPrint() && !MayType(text.front())) {
        QApplication::beep();
        event->accept();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

void SpinEdit::focusOutEvent(QFocusEvent* event) {
    QSpinBox::focusOutEvent(event);
    Commit();
}

void SpinEdit::Commit() {
    setValue(valueFromText(lineEdit()->text()));
    // setValue leaves the text alone when the bounded value is the one it already holds.
    lineEdit()->setText(textFromValue(value()));
}
