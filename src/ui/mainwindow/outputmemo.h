#pragma once

#include <QPlainTextEdit>

// The output text box: read-only for the user, word-wrapped, with a vertical scroll bar.
// Its view can scroll until the last displayed line stands at the top, so the newest words
// always stand where the carer looks first. It keeps the output text exactly as written: the
// text the box shows is not the same (its plain text turns a no-break space into a blank).
class OutputMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit OutputMemo(QWidget* parent);

    // Number of displayed (wrapped) lines; 0 for an empty text.
    [[nodiscard]] int DisplayedLineCount() const;
    // Index of the displayed line at the top of the view.
    [[nodiscard]] int FirstVisibleLine() const;
    // Scrolls by a number of displayed lines, stopping when the last line is at the top.
    void ScrollLines(int lines);
    // Writes a text; a text equal to the shown one leaves the box and its view alone.
    void WriteText(const QString& text);
    // The text as last written, character for character.
    [[nodiscard]] const QString& Text() const { return m_text; }

private:
    QString m_text;
    bool m_writing = false;
};
