#pragma once

#include "board/boardhooks.h"
#include "board/itembox.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

// One row of the board: its item boxes on the board's group box, the text each item adds to
// the output, and the highlight within the row.
class TCharZeile {
public:
    TCharZeile(QWidget* box, std::shared_ptr<const BoardHooks> hooks);
    virtual ~TCharZeile();
    TCharZeile(const TCharZeile&) = delete;
    TCharZeile& operator=(const TCharZeile&) = delete;

    void AddItems(const QStringList& texts, bool spaceFlag, WinColor color);
    // Gives the row's boxes new texts, in order, keeping their number, colours and the
    // highlight; boxes without a text left are emptied. Layout then fits the widths to them.
    void ReplaceTexts(const QStringList& texts);
    // Items from SecondLineFrom on stand on a line of their own at secondTop. A row that wraps
    // (wrapWidth > 0) puts a box that would reach past left + wrapWidth on a further line, from
    // its wrapping part on (the whole row, or the items from SecondLineFrom on), and shortens a
    // text too wide for any line; lineTop gives the top of each line, 0 the first. LineCount
    // tells how many lines the last layout took.
    void Layout(qint32 left, qint32 top, qint32 size, qint32 secondTop = 0);
    void Layout(qint32 left, qint32 size, qint32 wrapWidth,
                const std::function<qint32(qint32 line)>& lineTop);
    void Mark(qint32 index, WinColor color);
    void Unmark();
    [[nodiscard]] QString CurrentOutput() const;
    // The whole text given to an item, also when its box shows only the beginning.
    [[nodiscard]] QString Text(qint32 item) const { return m_texts.value(item); }
    void NextItem();
    void PrevItem();
    void SetMouseHandlers(const MouseHandler& down, const MouseHandler& up);

    QWidget* Box;
    qint32 Count = 0;
    std::vector<ItemBox*> Items; // owned: released with the row
    qint32 Marked = 0;
    qint32 Current = 0;
    QStringList Outputs;
    // The first item of a second line of boxes under the first, or -1 for a row on one line.
    qint32 SecondLineFrom = -1;
    // Whether the row may wrap within the board's width (rows the board definition does not
    // describe: they must never reach out of the window).
    bool Wraps = false;
    // At most this many lines for a row that wraps, its texts shortened to fit (0: as many as
    // its texts need).
    qint32 MostLines = 0;
    [[nodiscard]] qint32 LineCount() const {
        if (m_wrappedLines > 0)
            return m_wrappedLines;
        return SecondLineFrom >= 0 && SecondLineFrom < Count ? 2 : 1;
    }

private:
    QStringList m_texts;
    qint32 m_wrappedLines = 0;
    std::shared_ptr<const BoardHooks> m_hooks;
    bool m_spaceFlag = false;
};
