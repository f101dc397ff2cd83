/*
 * Turns text into a signed 32-bit number or reports that it is none. ParseInteger skips leading
 * spaces and one sign, picks hexadecimal or decimal by the prefix, and hands the remaining digits
 * to one of two helpers, which reject an empty rest or a foreign character. Failure travels as an
 * empty optional up to StrToInt, which turns it into an exception.
 */
#include "core/integerrule.h"

#include "core/zeigworterror.h"

namespace {

[[nodiscard]] int HexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

[[nodiscard]] bool IsHexPrefixLetter(QChar c) {
    return c == u'x' || c == u'X';
}

// Leading zeros do not count towards the eight digits, so "$000000001" is 1; the 32 bits are
// negated and reinterpreted modulo 2^32, which makes "$FFFFFFFF" -1 and "-$FFFFFFFF" 1.
[[nodiscard]] std::optional<qint32> ParseHexDigits(QStringView digits, bool negative) {
    if (digits.isEmpty())
        return std::nullopt;
    quint32 value = 0;
    int significant = 0;
    for (const QChar c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        if (significant == 0 && digit == 0)
            continue;
        // Counts from the first nonzero digit, so at most 32 bits are shifted in; "$123456789" has
        // nine and fails.
        if (++significant > 8)
            return std::nullopt;
        value = (value << 4) | quint32(digit);
    }
    if (negative)
        value = 0u - value;
    return static_cast<qint32>(value);
}

[[nodiscard]] std::optional<qint32> ParseDecimalDigits(QStringView digits, bool negative) {
    if (digits.isEmpty())
        return std::nullopt;
    constexpr quint64 limit = quint64(1) << 31; // magnitude of the smallest qint32
    quint64 magnitude = 0;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (u - u'0');
        // Checked after each digit, so the magnitude never grows past ten times the limit plus
        // nine and cannot overflow 64 bits, however long the text.
        if (magnitude > limit)
            return std::nullopt;
    }
    if (negative)
        return static_cast<qint32>(0 - magnitude);
    // 2147483648 fits only with a minus sign, which was handled above.
    if (magnitude == limit)
        return std::nullopt;
    return static_cast<qint32>(magnitude);
}

} // namespace

std::optional<qint32> ParseInteger(QStringView text) {
    // A text of the form "0x..." is read as "$..." before anything else is looked at.
    if (text.size() > 2 && text[0] == u'0' && IsHexPrefixLetter(text[1]))
        return ParseHexDigits(text.mid(2), false);

    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    const QStringView rest = text.mid(i);
    if (rest.isEmpty())
        return std::nullopt;
    if (rest[0] == u'$' || IsHexPrefixLetter(rest[0]))
        return ParseHexDigits(rest.mid(1), negative);
    // Reached with a sign or spaces in front, as in "-0x1F", which gives -31; a bare "0x" also
    // lands here and fails for lack of digits.
    if (rest.size() >= 2 && rest[0] == u'0' && IsHexPrefixLetter(rest[1]))
        return ParseHexDigits(rest.mid(2), negative);
    return ParseDecimalDigits(rest, negative);
}

qint32 StrToInt(const QString& text) {
    if (const auto value = ParseInteger(text))
        return *value;
    throw ConvertError(QStringLiteral("'%1' ist kein g\u00fcltiger Integerwert").arg(text));
}
