#pragma once

#include <QString>
#include <QWidget>

class PartnerText;
class QAction;

// The window for the person opposite: the composed text in large type and, above it in smaller
// type, the text last read aloud. It never takes the keyboard focus, is shown without becoming
// the active window and does not keep the program running: the user's keys and switches stay
// with the main window. A carer changes its type with the mouse (its context menu, or the
// wheel with Ctrl held).
class PartnerWindow : public QWidget {
    Q_OBJECT
public:
    explicit PartnerWindow(int pointSize);

    void SetText(const QString& text);
    void SetSpoken(const QString& text);
    void SetPointSize(int pointSize);
    [[nodiscard]] int PointSize() const { return m_pointSize; }

    // Shows it at that place without taking the focus from the window that has it.
    void ShowAt(const QRect& place);

    QAction* Groesser;
    QAction* Kleiner;

signals:
    // Closed by its close box or the window manager.
    void Closed();
    // The carer chose another type size.
    void PointSizeChosen(int pointSize);

protected:
    void closeEvent(QCloseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void StepPointSize(int steps);

    PartnerText* m_text;
    PartnerText* m_spoken;
    int m_pointSize;
    int m_wheelSum = 0;
};
