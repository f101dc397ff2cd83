#pragma once

#include <QSpinBox>

// A number field that takes any whole number while it is typed and brings it into its range
// when a value is set and when it loses the keyboard focus. Value() reads the text shown: a
// text that is no whole number reads as the minimum, and a number outside the range as the
// nearest bound, so that a value half typed never escapes the range.
class BoundedSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    BoundedSpinEdit(int minimum, int maximum, QWidget* parent = nullptr);

    void SetValue(qint64 value);
    [[nodiscard]] int Value() const;

signals:
    // What Value() reads has changed: by a value set, a step, or a key typed.
    void ValueShown(int value);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;
    void fixup(QString& input) const override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    [[nodiscard]] int Parse(const QString& text) const;
    void TellValue();

    int m_told = 0;
};
