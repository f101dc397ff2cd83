#include "ui/features/callforhelp/helpnotice.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QColor NoticeRed(0xC0, 0x00, 0x00);

QFont Larger(QFont font, double factor) {
    font.setBold(true);
    // The window's font may be set in pixels or in points.
    if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * factor));
    else
        font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}
} // namespace

HelpNotice::HelpNotice(QWidget* parent)
    : QFrame(parent)
    , m_title(new QLabel(QStringLiteral("Hilferuf!"), this))
    , m_text(new QLabel(this))
    , m_end(new QPushButton(QStringLiteral("Hilferuf beenden"), this)) {
    setObjectName(QStringLiteral("HelpNotice"));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, NoticeRed);
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);
    // A click on the red area gives the button the focus, so that a key can end the call.
    setFocusPolicy(Qt::ClickFocus);
    setFocusProxy(m_end);

    m_title->setObjectName(QStringLiteral("HelpNoticeTitle"));
    m_title->setFont(Larger(m_title->font(), 4.0));
    m_title->setAlignment(Qt::AlignCenter);
    m_text->setObjectName(QStringLiteral("HelpNoticeText"));
    m_text->setFont(Larger(m_text->font(), 2.5));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    m_end->setObjectName(QStringLiteral("HelpNoticeEnd"));
    m_end->setFont(Larger(m_end->font(), 2.0));
    m_end->setFocusPolicy(Qt::StrongFocus);
    m_end->setAutoDefault(false);
    connect(m_end, &QPushButton::clicked, this, &HelpNotice::EndAsked);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addStretch(1);
    layout->addWidget(m_title);
    layout->addWidget(m_text);
    layout->addSpacing(24);
    layout->addWidget(m_end, 0, Qt::AlignCenter);
    layout->addStretch(1);
    hide();
    parent->installEventFilter(this);
}

HelpNotice::~HelpNotice() {
    qApp->removeEventFilter(this);
}

// The text composed stays as it is beneath the notice; nothing takes the focus from it.
void HelpNotice::Open(const QString& text) {
    m_text->setText(text);
    FitParent();
    raise();
    show();
    // Installed last, the filter sees the keys before the main window's input modes, which take
    // Enter and Space as switches or consume every key.
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
}

void HelpNotice::Close() {
    qApp->removeEventFilter(this);
    const bool hadFocus = m_end->hasFocus();
    hide();
    if (hadFocus && parentWidget())
        parentWidget()->window()->setFocus();
}

void HelpNotice::FitParent() {
    if (parentWidget())
        setGeometry(parentWidget()->rect());
}

bool HelpNotice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        FitParent();
        return false;
    }
    if (event->type() != QEvent::KeyPress || !isVisible() || !m_end->hasFocus() || watched != m_end)
        return false;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
        emit EndAsked();
        return true;
    default:
        return false;
    }
}
