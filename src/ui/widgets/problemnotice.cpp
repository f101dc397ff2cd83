#include "ui/widgets/problemnotice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

ProblemNotice::ProblemNotice(QWidget* parent)
    : QFrame(parent)
    , m_text(new QLabel(this))
    , m_close(new QToolButton(this)) {
    setObjectName(QStringLiteral("ProblemNotice"));
    setFrameShape(QFrame::Box);
    setFocusPolicy(Qt::NoFocus);
    // Pale yellow with dark text: seen at a glance, and told apart from every board colour.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xFF, 0xF3, 0xB0));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);

    m_text->setObjectName(QStringLiteral("ProblemNoticeText"));
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setFocusPolicy(Qt::NoFocus);
    QFont font = m_text->font();
    font.setBold(true);
    m_text->setFont(font);

    m_close->setObjectName(QStringLiteral("ProblemNoticeClose"));
    m_close->setText(QStringLiteral("\u00D7"));
    m_close->setToolTip(QStringLiteral("Meldung schließen"));
    m_close->setAutoRaise(true);
    m_close->setFocusPolicy(Qt::NoFocus);
    connect(m_close, &QToolButton::clicked, this, &ProblemNotice::Dismiss);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 3, 3);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_close, 0, Qt::AlignTop);
    hide();
}

void ProblemNotice::Add(const QString& message) {
    // The program's messages separate their lines by carriage returns.
    QString text = message;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A message said again moves to the end rather than fill the window.
    m_messages.removeAll(text);
    m_messages << text;
    m_text->setText(m_messages.join(QLatin1Char('\n')));
    show();
    // Shown now, or grown by a line.
    emit VisibilityChanged();
}

void ProblemNotice::Dismiss() {
    m_messages.clear();
    m_text->clear();
    hide();
    emit VisibilityChanged();
}
