#include "board/tcharzeile.h"

#include "board/boardlayout.h"
#include "text/selectrule.h"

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
        Items[i]->setText(text);
        Items[i]->setCursorPosition(0);
    }
}

void TCharZeile::Layout(qint32 left, qint32 top, qint32 size, qint32 secondTop) {
    const ItemGeometry geometry(size);
    qint64 x = left;
    for (qint32 i = 0; i < Count; ++i) {
        ItemBox* item = Items[i];
        if (i == SecondLineFrom) {
            x = left;
            top = secondTop;
        }
        QFont font = Box->font();
        font.setPointSize(geometry.RenderedFontSize());
        item->setFont(font);
        // The next box starts after the width this box really took (never below zero).
        const int width = qMax(0, ClampPixels(geometry.Width(item->text().size())));
        item->setGeometry(ClampPixels(x), ClampPixels(top), width, item->sizeHint().height());
        x += width + 10;
    }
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
        m_hooks->HighlightMoved({Items.at(Current)->text()});
}

void TCharZeile::PrevItem() {
    Unmark();
    Current = Current == 0 ? Count - 1 : Current - 1;
    Mark(Current, m_hooks->ActiveColor());
    if (m_hooks->HighlightMoved)
        m_hooks->HighlightMoved({Items.at(Current)->text()});
}

void TCharZeile::SetMouseHandlers(const MouseHandler& down, const MouseHandler& up) {
    for (ItemBox* item : Items)
        item->Handlers().SetMouseHandlers(down, up);
}
