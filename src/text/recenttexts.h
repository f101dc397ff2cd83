#pragma once

#include <QString>
#include <QStringList>

// A list of texts, the most recent first, each at most once, and never longer than its limit:
// adding a text puts it first (moving it there when it is in the list already) and drops the
// oldest beyond the limit.
class RecentTexts {
public:
    explicit RecentTexts(int limit);

    // Puts the text first; an empty text is not added. True when the list changed.
    bool Add(const QString& text);
    // Replaces the whole list, keeping its order: empty texts and later duplicates are dropped,
    // and the list is cut at the limit.
    void Assign(const QStringList& texts);
    void Clear();

    [[nodiscard]] const QStringList& Texts() const { return m_texts; }
    [[nodiscard]] bool IsEmpty() const { return m_texts.isEmpty(); }
    // The most recent text, empty when there is none.
    [[nodiscard]] QString First() const;
    [[nodiscard]] int Limit() const { return m_limit; }

private:
    int m_limit;
    QStringList m_texts;
};
