// Fuzzes the delimited-list rules: split after join gives every list back, for lists taken
// from the input and for the lists that splitting the input itself produces.
#include "text/delimitedlist.h"

#include "fuzzcheck.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace {

constexpr QChar kQuote = QChar(u'"');

// The rows use ";" and the output text "_"; any other character that is neither a blank nor
// the quote character must serve as well.
[[nodiscard]] QChar DelimiterOf(std::uint8_t selector) {
    if (selector % 4 == 0)
        return QChar(u';');
    if (selector % 4 == 1)
        return QChar(u'_');
    const QChar c = QChar(char16_t(selector));
    return (c.unicode() >= 1 && c.unicode() <= 32) || c == kQuote ? QChar(u'|') : c;
}

// Latin-1 keeps blanks, quotes and delimiters frequent; an odd second byte switches to UTF-16
// to reach every other code unit, surrogate halves included.
[[nodiscard]] QString TextOf(const std::uint8_t* data, std::size_t size, bool utf16) {
    if (!utf16)
        return QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    QString text;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text.append(QChar(char16_t(data[i] | (data[i + 1] << 8))));
    return text;
}

[[nodiscard]] bool IsBlank(QChar c) {
    return c.unicode() >= 1 && c.unicode() <= 32;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const QChar delimiter = DelimiterOf(data[0]);
    const QString text = TextOf(data + 2, size - 2, (data[1] & 1) != 0);

    // The input as a text: whatever splitting makes of it joins to a text that splits the same.
    const QStringList split = SplitDelimited(text, delimiter);
    const QString joined = JoinDelimited(split, delimiter);
    FUZZ_CHECK(SplitDelimited(joined, delimiter) == split);
    // Only a text that is empty or blanks alone holds no item.
    bool allBlank = true;
    for (const QChar c : text)
        allBlank = allBlank && IsBlank(c);
    FUZZ_CHECK(split.isEmpty() == allBlank);

    // The input as a list: items separated by NUL, which neither rule treats specially, or by
    // line breaks when there is none.
    QStringList items;
    if (text.contains(QChar(u'\0')))
        items = text.split(QChar(u'\0'));
    else
        items = text.split(QChar(u'\n'));
    const QString itemsJoined = JoinDelimited(items, delimiter);
    FUZZ_CHECK(SplitDelimited(itemsJoined, delimiter) == items);
    // An item is quoted exactly when it has to be, so a list of plain items joins to the same
    // text as a plain join would.
    bool plain = !items.isEmpty() && !(items.size() == 1 && items.front().isEmpty());
    for (const QString& item : items) {
        for (const QChar c : item)
            plain = plain && !IsBlank(c) && c != kQuote && c != delimiter;
    }
    if (plain)
        FUZZ_CHECK(itemsJoined == items.join(delimiter));
    return 0;
}
