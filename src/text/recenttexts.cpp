/*
 * Keeps the list free of empty texts and duplicates and within m_limit, on both ways in: Add and
 * Assign.
 */
#include "text/recenttexts.h"

#include <QSet>
#include <QtGlobal>

RecentTexts::RecentTexts(int limit)
    : m_limit(qMax(0, limit)) {}

bool RecentTexts::Add(const QString& text) {
    if (text.isEmpty() || m_limit == 0)
        return false;
    if (!m_texts.isEmpty() && m_texts.first() == text)
        return false;
    // Removing before prepending makes a repeat a move: a, b, c with c added becomes c, a, b.
    m_texts.removeAll(text);
    m_texts.prepend(text);
    while (m_texts.size() > m_limit)
        m_texts.removeLast();
    return true;
}

void RecentTexts::Assign(const QStringList& texts) {
    m_texts.clear();
    QSet<QString> seen;
    for (const QString& text : texts) {
        // Checked before appending, so a limit of 0 keeps nothing.
        if (m_texts.size() >= m_limit)
            break;
        if (text.isEmpty() || seen.contains(text))
            continue;
        seen.insert(text);
        m_texts.append(text);
    }
}

void RecentTexts::Clear() {
    m_texts.clear();
}

QString RecentTexts::First() const {
    return m_texts.isEmpty() ? QString() : m_texts.first();
}
