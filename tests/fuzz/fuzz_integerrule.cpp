// Fuzzes the integer rule against a second, independently written reading of it, and checks
// that every integer written the way the settings file writes it reads back as itself.
#include "core/integerrule.h"

#include "fuzzcheck.h"

#include <QString>

#include <cstdint>
#include <cstring>
#include <optional>

namespace {

[[nodiscard]] int DigitValue(char16_t c, bool hex) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (hex && c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (hex && c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The rule step by step, written apart from the program's own: "0x"/"0X" at the very start of a
// text longer than two characters become "$"; spaces; one sign; a hexadecimal prefix with up to
// eight significant digits, or decimal digits within the 32-bit range; nothing after the last
// digit.
[[nodiscard]] std::optional<qint32> Reference(QString text) {
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
        text = QLatin1Char('$') + text.mid(2);
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    bool hex = false;
    if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' &&
               (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    if (i == text.size())
        return std::nullopt;
    __int128 value = 0;
    int significant = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i].unicode(), hex);
        if (digit < 0)
            return std::nullopt;
        if (value != 0 || digit != 0)
            ++significant;
        if (significant > 20)
            return std::nullopt; // beyond any valid number either way
        value = value * (hex ? 16 : 10) + digit;
    }
    if (hex) {
        if (significant > 8)
            return std::nullopt;
        auto bits = std::uint32_t(value);
        if (negative)
            bits = ~bits + 1u;
        return std::int32_t(bits);
    }
    if (negative)
        value = -value;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return qint32(value);
}

[[nodiscard]] QString TextOf(const std::uint8_t* data, std::size_t size) {
    // Mostly Latin-1, so that the fuzzer reaches digits, signs and prefixes easily; inputs that
    // start with 0xFF are taken as UTF-16 to reach every other character too.
    if (size > 0 && data[0] == 0xFF) {
        QString text;
        for (std::size_t i = 1; i + 1 < size; i += 2)
            text.append(QChar(char16_t(data[i] | (data[i + 1] << 8))));
        return text;
    }
    return QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = TextOf(data, size);
    const std::optional<qint32> parsed = ParseInteger(text);
    FUZZ_CHECK(parsed == Reference(text));

    if (parsed) {
        // Spaces in front never change a value, and neither does the settings file's own
        // spelling of it.
        FUZZ_CHECK(ParseInteger(QLatin1Char(' ') + text) == parsed);
        FUZZ_CHECK(ParseInteger(QString::number(*parsed)) == parsed);
    }

    // Any four bytes are a value the settings file may have to store: decimal and every
    // hexadecimal spelling read back as that value.
    if (size >= 4) {
        std::int32_t value = 0;
        std::memcpy(&value, data, sizeof value);
        const QString hex = QString::number(std::uint32_t(value), 16);
        FUZZ_CHECK(ParseInteger(QString::number(value)) == value);
        FUZZ_CHECK(ParseInteger(QLatin1Char('$') + hex) == value);
        FUZZ_CHECK(ParseInteger(QLatin1String("0x") + hex.toUpper()) == value);
        FUZZ_CHECK(ParseInteger(QLatin1Char('X') + hex) == value);
        if (value != INT32_MIN)
            FUZZ_CHECK(ParseInteger(QLatin1String("-$") + hex) == -value);
    }
    return 0;
}
