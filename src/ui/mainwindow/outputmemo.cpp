#include "ui/mainwindow/outputmemo.h"

#include <QScrollBar>

OutputMemo::OutputMemo(QWidget* parent)
    : QPlainTextEdit(parent) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::ClickFocus);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    viewport()->setCursor(Qt::ArrowCursor);
    // Lets the scroll range reach one line below the last line's top, so that the last line
    // can stand at the top of the view.
    setCenterOnScroll(true);
    // Whatever else changes the box (emptying it) changes the text.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_writing)
            m_text = toPlainText();
    });
}

int OutputMemo::DisplayedLineCount() const {
    if (document()->isEmpty())
        return 0;
    return document()->lineCount();
}

int OutputMemo::FirstVisibleLine() const {
    return verticalScrollBar()->value();
}

void OutputMemo::ScrollLines(int lines) {
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(qBound(0, bar->value() + lines, qMax(0, DisplayedLineCount() - 1)));
}

void OutputMemo::WriteText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    m_writing = true;
    setPlainText(text);
    m_writing = false;
}
