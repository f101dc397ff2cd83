// Delimited lists: the one place that decides how row texts and the output text are cut into
// items and put back together. Both directions are tied to each other: whatever JoinDelimited
// writes, SplitDelimited must read back as the same list.
#include "text/delimitedlist.h"

namespace {

constexpr QChar kQuote = QChar(u'"');

// Blanks are the control characters and the space. NUL is not among them: texts never hold
// one, and should one arrive it is kept as an ordinary character rather than silently lost.
[[nodiscard]] constexpr bool IsBlank(QChar c) noexcept {
    return c.unicode() >= 1 && c.unicode() <= 32;
}

[[nodiscard]] qsizetype SkipBlanks(QStringView text, qsizetype pos) noexcept {
    while (pos < text.size() && IsBlank(text[pos])) {
        ++pos;
    }
    return pos;
}

// Reads the item whose opening quote is at pos; returns it and leaves pos behind the closing
// quote, or at the end when the quote is never closed.
[[nodiscard]] QString ReadQuoted(QStringView text, qsizetype& pos) {
    QString item;
    ++pos;
    while (pos < text.size()) {
        const QChar c = text[pos];
        if (c == kQuote) {
            if (pos + 1 < text.size() && text[pos + 1] == kQuote) {
                item.append(kQuote);
                pos += 2;
                continue;
            }
            ++pos;
            return item;
        }
        item.append(c);
        ++pos;
    }
    return item;
}

[[nodiscard]] bool NeedsQuotes(const QString& item, QChar delimiter) noexcept {
    for (const QChar c : item) {
        if (IsBlank(c) || c == kQuote || c == delimiter) {
            return true;
        }
    }
    return false;
}

} // namespace

QStringList SplitDelimited(QStringView text, QChar delimiter) {
    QStringList items;
    const qsizetype end = text.size();
    qsizetype pos = SkipBlanks(text, 0);
    while (pos < end) {
        if (text[pos] == kQuote) {
            items.append(ReadQuoted(text, pos));
        } else {
            const qsizetype start = pos;
            while (pos < end && !IsBlank(text[pos]) && text[pos] != delimiter) {
                ++pos;
            }
            items.append(text.sliced(start, pos - start).toString());
        }
        pos = SkipBlanks(text, pos);
        if (pos < end && text[pos] == delimiter) {
            // Only a delimiter that ends the text opens a final empty item; one followed by
            // blanks does not, because the blanks belong to the delimiter.
            if (pos == end - 1) {
                items.append(QString());
            }
            pos = SkipBlanks(text, pos + 1);
        }
    }
    return items;
}

QString JoinDelimited(const QStringList& items, QChar delimiter) {
    // A lone empty item would otherwise vanish into the empty text, which reads back as no
    // items at all.
    if (items.size() == 1 && items.front().isEmpty()) {
        return QString(2, kQuote);
    }
    QString text;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0) {
            text.append(delimiter);
        }
        const QString& item = items[i];
        if (NeedsQuotes(item, delimiter)) {
            text.append(kQuote);
            for (const QChar c : item) {
                if (c == kQuote) {
                    text.append(kQuote);
                }
                text.append(c);
            }
            text.append(kQuote);
        } else {
            text.append(item);
        }
    }
    return text;
}
