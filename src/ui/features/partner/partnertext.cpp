/*
 * Lays the text out afresh for each use and draws it from the bottom up. Painting and LinePlaces
 * share LaidOut, so the places reported are those of the drawn lines.
 */
#include "ui/features/partner/partnertext.h"

#include <QPainter>
#include <QTextLayout>

namespace {
constexpr int Margin = 8;
} // namespace

PartnerText::PartnerText(QWidget* parent)
    : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setForegroundRole(QPalette::Text);
}

PartnerText::~PartnerText() = default;

void PartnerText::SetText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    update();
}

// Each paragraph is a layout of its own; the whole stands on the bottom of the widget, so the
// lines that do not fit are the first ones.
PartnerText::Layout PartnerText::LaidOut() const {
    const QRect area = rect().adjusted(Margin, Margin, -Margin, -Margin);
    Layout result;
    qreal height = 0;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Empty parts are kept, so a blank line or a final line break takes a line's height.
    for (const QString& paragraph : m_text.split(QLatin1Char('\n'))) {
        auto layout = std::make_unique<QTextLayout>(paragraph, font());
        layout->setTextOption(option);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            // The margins can leave nothing: a widget 10 wide gives 10 - 16 = -6, and the line
            // gets 1.
            line.setLineWidth(qMax(1, area.width()));
            // The height runs on across paragraphs, so one origin serves them all.
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout->endLayout();
        result.paragraphs.push_back(std::move(layout));
    }
    // QRect's bottom() is the last row inside, hence the 1. In a widget 200 high it is 191: a text
    // 100 high starts at 92, one 300 high at -108, its beginning cut off.
    result.origin = QPointF(area.left(), area.bottom() + 1 - height);
    return result;
}

QList<QRect> PartnerText::LinePlaces() const {
    QList<QRect> places;
    // An empty text would still be laid out as one empty line.
    if (m_text.isEmpty())
        return places;
    const Layout layout = LaidOut();
    for (const auto& paragraph : layout.paragraphs) {
        for (int index = 0; index < paragraph->lineCount(); ++index) {
            const QTextLine line = paragraph->lineAt(index);
            places << QRectF(line.position() + layout.origin,
                             QSizeF(line.naturalTextWidth(), line.height()))
                          .toAlignedRect();
        }
    }
    return places;
}

void PartnerText::paintEvent(QPaintEvent*) {
    if (m_text.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const Layout layout = LaidOut();
    for (const auto& paragraph : layout.paragraphs)
        paragraph->draw(&painter, layout.origin);
}
