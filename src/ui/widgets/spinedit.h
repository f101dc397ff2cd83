#pragma once

#include <QSpinBox>

// A whole-number box with arrow buttons, as the setup windows' users know it: the buttons step
// within the bounds; only digits, signs, the decimal separator and control characters can be
// typed (anything else is refused with a beep); a value typed beyond a bound stays as typed
// until the box is left or committed, and then shows that bound; a text that is not a whole
// number reads as the minimum. value() is always within the bounds.
class SpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget* parent = nullptr);

    // Takes the typed text as the value and shows it, as leaving the box does.
    void Commit();

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    int valueFromText(const QString& text) const override;
    void fixup(QString& text) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    [[nodiscard]] bool MayType(QChar c) const;
};
