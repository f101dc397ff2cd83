#pragma once

#include "board/boardhooks.h"
#include "board/itembox.h"

#include <QStringList>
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
    // Items from SecondLineFrom on stand on a line of their own at secondTop.
    void Layout(qint32 left, qint32 top, qint32 size, qint32 secondTop = 0);
    void Mark(qint32 index, WinColor color);
    void Unmark();
    [[nodiscard]] QString CurrentOutput() const;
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
    [[nodiscard]] qint32 LineCount() const {
        return SecondLineFrom >= 0 && SecondLineFrom < Count ? 2 : 1;
    }

private:
    std::shared_ptr<const BoardHooks> m_hooks;
    bool m_spaceFlag = false;
};
