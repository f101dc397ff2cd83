#include "ui/widgets/boundedspinedit.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <algorithm>

BoundedSpinEdit::BoundedSpinEdit(int minimum, int maximum, QWidget* parent)
    : QSpinBox(parent) {
    setRange(minimum, maximum);
    setAccelerated(false);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    m_told = Value();
    // The spin box changes its text with the line edit's signals blocked: both are needed.
    connect(lineEdit(), &QLineEdit::textChanged, this, &BoundedSpinEdit::TellValue);
    connect(this, &QSpinBox::valueChanged, this, &BoundedSpinEdit::TellValue);
}

void BoundedSpinEdit::SetValue(qint64 value) {
    setValue(int(std::clamp<qint64>(value, minimum(), maximum())));
    // setValue leaves the text alone when the value does not change.
    lineEdit()->setText(QString::number(this->value()));
    TellValue();
}

void BoundedSpinEdit::TellValue() {
    if (const int shown = Value(); shown != m_told) {
        m_told = shown;
        emit ValueShown(shown);
    }
}

int BoundedSpinEdit::Value() const {
    return Parse(text());
}

int BoundedSpinEdit::Parse(const QString& text) const {
    bool ok = false;
    const qint64 typed = text.trimmed().toLongLong(&ok);
    if (!ok)
        return minimum();
    return int(std::clamp<qint64>(typed, minimum(), maximum()));
}

QValidator::State BoundedSpinEdit::validate(QString& input, int&) const {
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\d*\\s*$"));
    if (!number.match(input).hasMatch())
        return QValidator::Invalid;
    bool ok = false;
    input.trimmed().toLongLong(&ok);
    return ok ? QValidator::Acceptable : QValidator::Intermediate;
}

int BoundedSpinEdit::valueFromText(const QString& text) const {
    return Parse(text);
}

void BoundedSpinEdit::fixup(QString& input) const {
    input = QString::number(Parse(input));
}

void BoundedSpinEdit::focusOutEvent(QFocusEvent* event) {
    SetValue(Value());
    QSpinBox::focusOutEvent(event);
}
