#pragma once

#include <QLineEdit>
#include <functional>

// A one-character text box for a colour digit. Every character that reaches it from the user,
// typed or pasted (keys, context menu, middle button, drag and drop), first passes its key
// filter, which may drop it, and then the typing limit of one character: a character is
// refused unless the box would hold at most one character afterwards. Text put in by the
// program is shown whole.
class ColorDigitBox : public QLineEdit {
    Q_OBJECT
public:
    // Sets key to QChar() to drop it.
    using KeyFilter = std::function<void(QChar& key)>;

    explicit ColorDigitBox(QWidget* parent = nullptr);

    void SetKeyFilter(KeyFilter filter) { m_filter = std::move(filter); }
    // Inserts a text as if its characters were typed one after another.
    void TypeText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    [[nodiscard]] bool Accepts(QChar key) const;
    void PasteFrom(bool selection);

    KeyFilter m_filter;
};
