#pragma once

#include <QWidget>
#include <functional>

class QPainter;
class QWheelEvent;

// A plain drawing surface whose owner paints it: each paint event hands a painter on the box
// to the paint handler. The handler paints every pixel, so nothing is drawn underneath first.
class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent);

    std::function<void(QPainter&)> OnPaint;
    std::function<void(QWheelEvent*)> OnMouseWheel;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};
