#pragma once

#include <QObject>

class QWidget;

// Keeps a modal window from staying minimised. It asks for a title bar without a minimise box,
// but some window managers (openbox among them) ignore that request: minimised, the window
// would vanish while it still blocks the main window, which then takes no input at all.
class MinimizeGuard : public QObject {
    Q_OBJECT
public:
    explicit MinimizeGuard(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
};
