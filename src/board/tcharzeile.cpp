#include "board/tcharzeile.h"

#include "board/boardlayout.h"
#include "text/selectrule.h"
#include "text/shortenedtext.h"

namespace {
constexpr qint64 BoxGap = 10;
// A box shortened to fit a row into its lines shows at least this many characters, "…"
// included: fewer tell nobody which sentence it is.
constexpr qsizetype ShortestFittedText = 8;

// The text a box can show within the width, so that no box reaches past it.
QString TextWithin(const QString& text, const ItemGeometry& geometry, qint32 width) {
    const qint64 cell = geometry.CellWidth();
    if (cell <= 0)
        return text;
    return ShortenedText(text, qsizetype(qMax<qint64>(1, width / cell - 1)));
}

// The line of each box: boxes follow each other with a gap; a new line starts at the fixed
// break, and, from wrapFrom on, where a box would reach past the width.
std::vector<qint32> LinesOf(const std::vector<qint64>& widths, qint32 fixedBreak, qint32 wrapFrom,
                            qint64 wrapWidth) {
    std::vector<qint32> lines;
    qint64 x = 0;
    qint32 line = 0;
    for (qint32 i = 0; i < qint32(widths.size()); ++i) {
        const bool wrapping = wrapWidth > 0 && i >= wrapFrom;
        if (i == fixedBreak || (wrapping && x > 0 && x + widths[i] > wrapWidth)) {
            x = 0;
            ++line;
        }
        lines.push_back(line);
        x += widths[i] + BoxGap;
    }
    return lines;
}
} // namespace

TCharZeile::TCharZeile(QWidget* box, std::shared_ptr<const BoardHooks> hooks)
    : Box(box)
    , m_hooks(std::move(hooks)) {}

TCharZeile::~TCharZeile() {
    for (ItemBox* item : Items)
        delete item;
    Items.clear();
    Outputs.clear();
    Count = 0;
}

void TCharZeile::AddItems(const QStringList& texts, bool spaceFlag, WinColor color) {
    m_spaceFlag = spaceFlag;
    for (const QString& text : texts) {
        ++Count;
        Outputs.append(ItemOutput(text, spaceFlag));
        auto* item = new ItemBox(Box);
        item->SetColor(color);
        item->Tag = color;
        m_texts.append(text);
        item->setText(text);
        item->setCursorPosition(0);
        item->Handlers().SetMouseHandlers(m_hooks->MouseDown, m_hooks->MouseUp);
        item->Handlers().SetContextPopupHandler(m_hooks->ContextPopup);
        item->show();
        Items.push_back(item);
    }
}

void TCharZeile::ReplaceTexts(const QStringList& texts) {
    for (qint32 i = 0; i < Count; ++i) {
        const QString text = i < texts.size() ? texts[i] : QString();
        Outputs[i] = ItemOutput(text, m_spaceFlag);
        m_texts[i] = text;
        Items[i]->setText(text);
        Items[i]->setCursorPosition(0);
    }
}

void TCharZeile::Layout(qint32 left, qint32 top, qint32 size, qint32 secondTop) {
    Layout(left, size, 0, [top, secondTop](qint32 line) { return line == 0 ? top : secondTop; });
}

void TCharZeile::Layout(qint32 left, qint32 size, qint32 wrapWidth,
                        const std::function<qint32(qint32 line)>& lineTop) {
    const ItemGeometry geometry(size);
    const bool wraps = Wraps && wrapWidth > 0;
    const qint32 wrapFrom = SecondLineFrom >= 0 ? SecondLineFrom : 0;
    // What each box shows when its texts are cut at `characters` (where the row wraps).
    const auto shownTexts = [&](qsizetype characters) {
        QStringList texts = m_texts;
        for (qint32 i = wrapFrom; wraps && i < Count; ++i)
            texts[i] = TextWithin(ShortenedText(texts[i], characters), geometry, wrapWidth);
        return texts;
    };
    const auto widths = [&](const QStringList& texts) {
        std::vector<qint64> result;
        for (const QString& text : texts)
            result.push_back(qMax<qint64>(0, ClampPixels(geometry.Width(text.size()))));
        return result;
    };
    const auto linesOf = [&](const QStringList& texts) {
        return LinesOf(widths(texts), SecondLineFrom, wrapFrom, wraps ? wrapWidth : 0);
    };
    qsizetype characters = 0;
    for (const QString& text : m_texts)
        characters = qMax(characters, text.size());
    QStringList texts = shownTexts(characters);
    std::vector<qint32> lines = linesOf(texts);
    // A row that may take only a few lines shortens its longest texts first.
    while (wraps && MostLines > 0 && !lines.empty() && lines.back() >= MostLines &&
           characters > ShortestFittedText) {
        texts = shownTexts(--characters);
        lines = linesOf(texts);
    }

    QFont font = Box->font();
    font.setPointSize(geometry.RenderedFontSize());
    qint64 x = left;
    for (qint32 i = 0; i < Count; ++i) {
        ItemBox* item = Items[i];
        if (item->text() != texts[i]) {
            item->setText(texts[i]);
            item->setCursorPosition(0);
        }
        if (i > 0 && lines[i] != lines[i - 1])
            x = left;
        // The next box starts after the width this box really took (never below zero).
        const int width = qMax(0, ClampPixels(geometry.Width(texts[i].size())));
        item->setFont(font);
        item->setGeometry(ClampPixels(x), lineTop(lines[i]), width, item->sizeHint().height());
        x += width + BoxGap;
    }
    m_wrappedLines = wraps && !lines.empty() ? lines.back() + 1 : 0;
}

void TCharZeile::Mark(qint32 index, WinColor color) {
    Items.at(index)->SetColor(color);
    Marked = index;
}

void TCharZeile::Unmark() {
    ItemBox* item = Items.at(Marked);
    item->SetColor(item->Tag);
}

QString TCharZeile::CurrentOutput() const {
    return Outputs.at(Current);
}

void TCharZeile::NextItem() {
    Unmark();
    Current = (Current + 1) % Count;
    Mark(Current, m_hooks->ActiveColor());
    if (m_hooks->HighlightMoved)
        m_hooks->HighlightMoved({Text(Current)});
}

void TCharZeile::PrevItem() {
    Unmark();
    Current = Current == 0 ? Count - 1 : Current - 1;
    Mark(Current, m_hooks->ActiveColor());
    if (m_hooks->HighlightMoved)
        m_hooks->HighlightMoved({Text(Current)});
}

void TCharZeile::SetMouseHandlers(const MouseHandler& down, const MouseHandler& up) {
    for (ItemBox* item : Items)
        item->Handlers().SetMouseHandlers(down, up);
}
