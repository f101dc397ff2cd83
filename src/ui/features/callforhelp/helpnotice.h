#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

// The call for help as the main window shows it: a large red notice over the window's client
// area with the text said and "Hilferuf beenden", which a carer presses with the mouse, or with
// Enter, Space or Escape once the notice has the keyboard focus. It never takes the focus by
// itself: the user's switch key must not end the call it started.
class HelpNotice : public QFrame {
    Q_OBJECT
public:
    explicit HelpNotice(QWidget* parent);
    ~HelpNotice() override;

    void Open(const QString& text);
    void Close();
    [[nodiscard]] QPushButton* EndButton() const { return m_end; }

signals:
    // A carer ended the call.
    void EndAsked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitParent();

    QLabel* m_title;
    QLabel* m_text;
    QPushButton* m_end;
};
