#pragma once

#include "platform/desktop/wincolors.h"

#include <QLabel>

// A raised panel with a centred caption and a background colour, which reports a click (a
// left button pressed and released on it). Its tag is an integer that its owner gives it.
class ColorPanel : public QLabel {
    Q_OBJECT
public:
    ColorPanel(const QString& caption, int tag, QWidget* parent = nullptr);

    void SetColor(WinColor color);
    [[nodiscard]] WinColor Color() const { return m_color; }
    [[nodiscard]] int Tag() const { return m_tag; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Paint();

    WinColor m_color = 0;
    int m_tag;
    bool m_pressed = false;
};
