#pragma once

#include <QWidget>

// The main window's client area: one control along the top at the height it is given, the
// other filling what is left below. Unlike a layout it never lets the top control's height
// grow the window: a board taller than the window is cut off, as is one wider than it.
class ClientArea : public QWidget {
    Q_OBJECT
public:
    explicit ClientArea(QWidget* parent);

    void SetTop(QWidget* top);
    void SetFill(QWidget* fill);
    // A part under the fill, as high as it needs while it is not hidden.
    void SetBottom(QWidget* bottom);
    void Arrange();
    void SetTopHeight(int height);
    [[nodiscard]] int TopHeight() const { return m_topHeight; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_top = nullptr;
    QWidget* m_fill = nullptr;
    QWidget* m_bottom = nullptr;
    int m_topHeight = 0;
};
