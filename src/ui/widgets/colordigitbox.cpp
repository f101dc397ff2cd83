/*
 * Leads the user's input through a key filter and a limit of one character. Pasted, dropped and
 * committed input method text goes to TypeText, which takes it character by character. A key press
 * is checked in keyPressEvent and, when accepted, left to QLineEdit. Text set by the program with
 * setText passes neither check.
 */
#include "ui/widgets/colordigitbox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

namespace {
constexpr int TypingLimit = 1;
} // namespace

ColorDigitBox::ColorDigitBox(QWidget* parent)
    : QLineEdit(parent) {
    setInputMethodHints(Qt::ImhDigitsOnly);
}

bool ColorDigitBox::Accepts(QChar key) const {
    // Control characters (backspace among them) are not text; they keep their editing roles.
    if (key.unicode() < 32 || key.unicode() == 127)
        return true;
    // Selected text counts as gone, because inserting replaces it. With one character in the box,
    // 1 - 1 + 1 = 1 is accepted when it is selected, and 1 - 0 + 1 = 2 is refused when it is not.
    return text().size() - selectedText().size() + 1 <= TypingLimit;
}

void ColorDigitBox::TypeText(const QString& typed) {
    for (QChar key : typed) {
        if (m_filter)
            m_filter(key);
        // Accepts lets control characters through for the sake of key presses, so they are sorted
        // out here, where they would be inserted as text. The limit is tested anew for each
        // character: of "12" put into an empty box, only the 1 stays if the filter passes both.
        if (key.isNull() || key.unicode() < 32 || key.unicode() == 127 || !Accepts(key))
            continue;
        insert(QString(key));
    }
}

void ColorDigitBox::keyPressEvent(QKeyEvent* event) {
    // Caught before QLineEdit sees it, as its own paste would insert the text without the filter.
    if (event->matches(QKeySequence::Paste)) {
        PasteFrom(false);
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Delete is a key, not a character, even where the event carries one for it.
    if (typed.size() == 1 && typed.front().unicode() != 127) {
        QChar key = typed.front();
        if (m_filter)
            m_filter(key);
        if (key.isNull() || !Accepts(key)) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void ColorDigitBox::PasteFrom(bool selection) {
    if (isReadOnly())
        return;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    TypeText(clipboard->text(selection ? QClipboard::Selection : QClipboard::Clipboard));
}

void ColorDigitBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu->actions()) {
        if (action->objectName() != QLatin1String("edit-paste") &&
            !action->text().startsWith(pasteText))
            continue;
        // Cuts the entry's link to QLineEdit's own paste; otherwise both pastes would run.
        action->disconnect();
        connect(action, &QAction::triggered, this, [this] { PasteFrom(false); });
    }
    menu->popup(event->globalPos());
}

void ColorDigitBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        // The selection paste of X11 goes through the same filter as typing.
        deselect();
        // With the selection dropped first, a full box refuses the paste instead of having its
        // character replaced.
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        PasteFrom(true);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void ColorDigitBox::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasText() || isReadOnly()) {
        event->ignore();
        return;
    }
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    TypeText(event->mimeData()->text());
    // Reporting a copy keeps the source of the drag from removing its text, even when characters
    // were refused here.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ColorDigitBox::inputMethodEvent(QInputMethodEvent* event) {
    // Only committed text counts as typed; a composition in progress is not shown.
    const QString committed = event->commitString();
    event->accept();
    if (!committed.isEmpty())
        TypeText(committed);
}
