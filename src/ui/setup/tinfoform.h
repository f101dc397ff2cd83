#pragma once

#include "ui/setup/setupwindow.h"

#include <QImage>

class PaintBox;
class QPainter;
class QScrollBar;
class QWheelEvent;

// The window that shows the program information picture, larger than the window, with two
// scroll bars to pan over it. The window never grows larger than the picture: widened or
// heightened beyond it, it snaps back. Created once; between showings it is only hidden, so
// it keeps its size, its scroll positions and the loaded picture.
class TInfoForm : public SetupWindow {
    Q_OBJECT
public:
    explicit TInfoForm(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate();
    void FormResize();
    void PBPaint(QPainter& canvas);
    void PBMouseWheel(QWheelEvent* event);
    void SBXChange();
    void ArrangeControls();

    PaintBox* PB;
    QScrollBar* SBX;
    QScrollBar* SBY;
    // Decoded at the window's first painting and kept as decoded, 16 colours in one byte a
    // pixel: a screen-format pixmap would take four times the memory and a conversion, and
    // the window may never be opened.
    QImage Picture;
    bool m_pictureLoaded = false;
    QSize m_pictureSize; // known before the picture is loaded
};
