#include "ui/features/partner/partnerwindow.h"

#include "settings/partnersettings.h"
#include "ui/features/partner/partnertext.h"

#include <QAction>
#include <QCloseEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {
constexpr int PointSizeStep = 8;
constexpr int WheelNotch = 120;
// The text read aloud takes a quarter of the height, in type of half the size.
constexpr int SpokenStretch = 1;
constexpr int TextStretch = 3;
} // namespace

PartnerWindow::PartnerWindow(int pointSize)
    : QWidget(nullptr, Qt::Window | Qt::WindowDoesNotAcceptFocus)
    , m_text(new PartnerText(this))
    , m_spoken(new PartnerText(this))
    , m_pointSize(0) {
    setObjectName(QStringLiteral("Partnerfenster"));
    setWindowTitle(QStringLiteral("Zeigwort – Partnerfenster"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Closing the main window ends the program whether this one is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    m_text->setObjectName(QStringLiteral("PartnerText"));
    m_spoken->setObjectName(QStringLiteral("PartnerGesagt"));
    QPalette spokenColours = m_spoken->palette();
    spokenColours.setColor(QPalette::Text, spokenColours.color(QPalette::PlaceholderText));
    m_spoken->setPalette(spokenColours);
    m_spoken->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_spoken, SpokenStretch);
    layout->addWidget(m_text, TextStretch);

    Groesser = new QAction(QStringLiteral("Größer"), this);
    Groesser->setObjectName(QStringLiteral("PartnerGroesser"));
    Kleiner = new QAction(QStringLiteral("Kleiner"), this);
    Kleiner->setObjectName(QStringLiteral("PartnerKleiner"));
    connect(Groesser, &QAction::triggered, this, [this] { StepPointSize(+1); });
    connect(Kleiner, &QAction::triggered, this, [this] { StepPointSize(-1); });
    addActions({Groesser, Kleiner});
    setContextMenuPolicy(Qt::ActionsContextMenu);
    SetPointSize(pointSize);
}

void PartnerWindow::SetText(const QString& text) {
    m_text->SetText(text);
}

// Shown once something was read aloud; until then the composed text has the whole window.
void PartnerWindow::SetSpoken(const QString& text) {
    m_spoken->SetText(text);
    m_spoken->setVisible(!text.isEmpty());
}

void PartnerWindow::SetPointSize(int pointSize) {
    pointSize =
        qBound(PartnerSettings::SmallestPointSize, pointSize, PartnerSettings::LargestPointSize);
    if (pointSize == m_pointSize)
        return;
    m_pointSize = pointSize;
    QFont large = font();
    large.setPointSize(pointSize);
    m_text->setFont(large);
    QFont half = font();
    half.setPointSize(qMax(PartnerSettings::SmallestPointSize, pointSize / 2));
    m_spoken->setFont(half);
    Groesser->setEnabled(pointSize < PartnerSettings::LargestPointSize);
    Kleiner->setEnabled(pointSize > PartnerSettings::SmallestPointSize);
}

// The place is the window's outer bounds, frame included, as move() takes them: its title bar
// must not stand above the screen, nor its frame over the main window's.
void PartnerWindow::ShowAt(const QRect& place) {
    resize(place.size());
    move(place.topLeft());
    show();
    // A window manager may put a window it maps where it likes, also after it was asked: asked
    // again while the window is young, it follows.
    auto* keep = new QTimer(this);
    keep->setInterval(150);
    connect(keep, &QTimer::timeout, this,
            [this, keep, corner = place.topLeft(), tries = 0]() mutable {
                if (frameGeometry().topLeft() != corner)
                    move(corner);
                if (++tries >= 20)
                    keep->deleteLater();
            });
    keep->start();
}

void PartnerWindow::StepPointSize(int steps) {
    const int before = m_pointSize;
    SetPointSize(m_pointSize + steps * PointSizeStep);
    if (m_pointSize != before)
        emit PointSizeChosen(m_pointSize);
}

void PartnerWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit Closed();
}

void PartnerWindow::wheelEvent(QWheelEvent* event) {
    if (!event->modifiers().testFlag(Qt::ControlModifier)) {
        QWidget::wheelEvent(event);
        return;
    }
    m_wheelSum += event->angleDelta().y();
    while (qAbs(m_wheelSum) >= WheelNotch) {
        const int step = m_wheelSum > 0 ? 1 : -1;
        m_wheelSum -= step * WheelNotch;
        StepPointSize(step);
    }
    event->accept();
}
