#include "ui/setup/tinfoform.h"

#include "ui/widgets/paintbox.h"

#include <QImageReader>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
constexpr int DesignedLeft = 387;
constexpr int DesignedTop = 173;
// The client area; the window manager's frame comes on top of it.
constexpr int DesignedClientWidth = 617;
constexpr int DesignedClientHeight = 412;
constexpr int BarThickness = 16;
// The scroll bars step one pixel; over the picture one wheel notch moves two lines of text.
constexpr int WheelNotch = 120;
constexpr int PixelsPerNotch = 40;
constexpr QLatin1StringView PictureResource(":/INFO");

void SetUpBar(QScrollBar* bar) {
    bar->setRange(0, 0);
    bar->setSingleStep(1);
    bar->setPageStep(1);
}
} // namespace

TInfoForm::TInfoForm(QWidget* parent)
    : SetupWindow(QStringLiteral("InfoForm"), QStringLiteral("Programm-Informationen"), parent,
                  Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    // Designed by its client area, not its outer bounds: the picture decides the window's size.
    move(DesignedLeft, DesignedTop);
    resize(DesignedClientWidth, DesignedClientHeight);

    PB = new PaintBox(this);
    PB->setObjectName(QStringLiteral("PB"));
    PB->OnPaint = [this](QPainter& canvas) { PBPaint(canvas); };
    PB->OnMouseWheel = [this](QWheelEvent* event) { PBMouseWheel(event); };

    SBX = new QScrollBar(Qt::Horizontal, this);
    SBX->setObjectName(QStringLiteral("SBX"));
    SBY = new QScrollBar(Qt::Vertical, this);
    SBY->setObjectName(QStringLiteral("SBY"));
    for (QScrollBar* bar : {SBX, SBY}) {
        SetUpBar(bar);
        connect(bar, &QScrollBar::valueChanged, this, &TInfoForm::SBXChange);
    }

    FormCreate();
}

// Qt paints every widget into the window's off-screen backing store and copies that to the
// screen, so panning does not flicker without further double buffering here.
void TInfoForm::FormCreate() {
    // Only the size for now, from the picture's header: the picture itself is decoded when the
    // window is first painted, not at the program's start.
    m_pictureSize = QImageReader(QString(PictureResource)).size();
    ArrangeControls();
    FormResize();
}

void TInfoForm::resizeEvent(QResizeEvent* event) {
    SetupWindow::resizeEvent(event);
    ArrangeControls();
    FormResize();
}

void TInfoForm::ArrangeControls() {
    const int w = width();
    const int h = height();
    SBX->setGeometry(0, h - BarThickness, w, BarThickness);
    SBY->setGeometry(w - BarThickness, 0, BarThickness, h - BarThickness);
    PB->setGeometry(0, 0, w - BarThickness, h - BarThickness);
}

// A scroll range where the picture is larger than the visible area; where it is not, the
// window shrinks to fit the picture exactly. Setting a smaller maximum pulls a position
// beyond it back, which repaints through SBXChange. Shrinking the window here resizes it
// again, and that second pass finds the picture fitting and changes nothing.
void TInfoForm::FormResize() {
    const int pictureWidth = qMax(0, m_pictureSize.width());
    const int pictureHeight = qMax(0, m_pictureSize.height());

    if (pictureWidth > width() - BarThickness) {
        SBX->setMaximum(pictureWidth - width() + BarThickness);
    } else {
        SBX->setMaximum(0);
        resize(pictureWidth + BarThickness, height());
    }

    if (pictureHeight > height() - BarThickness) {
        SBY->setMaximum(pictureHeight - height() + BarThickness);
    } else {
        SBY->setMaximum(0);
        resize(width(), pictureHeight + BarThickness);
    }

    PB->update();
}

// One block copy from the picture, pixel for pixel. Only a picture that failed to load leaves
// part of the box uncovered; that part gets the window colour instead of stale pixels.
void TInfoForm::PBPaint(QPainter& canvas) {
    if (!m_pictureLoaded) {
        Picture = QImage(QString(PictureResource));
        m_pictureLoaded = true;
    }
    const QRect source(SBX->value(), SBY->value(), PB->width(), PB->height());
    const QRect covered = source.intersected(Picture.rect());
    if (covered != source)
        canvas.fillRect(PB->rect(), palette().window());
    canvas.drawImage(covered.topLeft() - source.topLeft(), Picture, covered);
}

void TInfoForm::PBMouseWheel(QWheelEvent* event) {
    QPoint notches = event->angleDelta();
    if (event->modifiers() & Qt::ShiftModifier)
        notches = QPoint(notches.y(), notches.x());
    SBX->setValue(SBX->value() - notches.x() * PixelsPerNotch / WheelNotch);
    SBY->setValue(SBY->value() - notches.y() * PixelsPerNotch / WheelNotch);
    event->accept();
}

void TInfoForm::SBXChange() {
    PB->update();
}
