#pragma once

#include <QFrame>
#include <QStringList>

class QLabel;
class QToolButton;

// Messages shown in the window itself instead of a box: a person who works one switch cannot
// close a message box, and a box would stop the board. The notice shows every message given
// since it was last dismissed, each once, the newest last, and stays until a carer dismisses it
// with the mouse ("×"). It never takes the keyboard focus.
class ProblemNotice : public QFrame {
    Q_OBJECT
public:
    explicit ProblemNotice(QWidget* parent);

    void Add(const QString& message);
    void Dismiss();
    [[nodiscard]] const QStringList& Messages() const { return m_messages; }

signals:
    // Shown or dismissed: the window arranges its parts anew.
    void VisibilityChanged();

private:
    QStringList m_messages;
    QLabel* m_text;
    QToolButton* m_close;
};
