#include "ui/widgets/boundedspinedit.h"

#include <QLineEdit>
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

namespace {
bool IsBlank(QChar c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Blanks, an optional sign, digits, blanks: checked by hand, as a regular expression would load
// and compile its engine when the first spin box is filled at start.
bool LooksLikeNumber(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && IsBlank(text[i]))
        ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    while (i < n && IsDigit(text[i]))
        ++i;
    while (i < n && IsBlank(text[i]))
        ++i;
    return i == n;
}
} // namespace

QValidator::State BoundedSpinEdit::validate(QString& input, int&) const {
    if (!LooksLikeNumber(input))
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
