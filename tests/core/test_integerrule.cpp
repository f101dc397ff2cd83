/*
 * Runs a table of texts through ParseInteger, and a few through StrToInt. Each parse row holds a
 * text, whether it must be accepted, and the value then expected, so a new spelling needs only a
 * new row. The rows fix the accepted shape: blanks, one optional sign, an optional hexadecimal
 * prefix, then digits up to the very end of the text. The StrToInt tests pin its results and the
 * exact wording of its ConvertError.
 */
#include "core/integerrule.h"
#include "core/zeigworterror.h"

#include <QTest>

#include <limits>

// The integer rule through ParseInteger, and StrToInt's error for texts that fail it.
class TestIntegerRule : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void strToIntReturnsTheValue();
    void strToIntThrowsForMalformedText_data();
    void strToIntThrowsForMalformedText();
};

void TestIntegerRule::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");

    const auto ok = [](const char* name, const QString& text, int value) {
        QTest::newRow(name) << text << true << value;
    };
    // The 0 only fills the value column: parse() never compares it when valid is false.
    const auto bad = [](const char* name, const QString& text) {
        QTest::newRow(name) << text << false << 0;
    };

    // Every spelling of twelve the rule allows.
    ok("decimal", QStringLiteral("12"), 12);
    ok("plus sign", QStringLiteral("+12"), 12);
    // A leading zero does not switch to octal, which would make this 10.
    ok("leading zero", QStringLiteral("012"), 12);
    ok("dollar", QStringLiteral("$0C"), 12);
    ok("dollar lower case", QStringLiteral("$0c"), 12);
    ok("0x", QStringLiteral("0x0C"), 12);
    ok("0X", QStringLiteral("0X0C"), 12);
    ok("x", QStringLiteral("x0C"), 12);
    ok("X", QStringLiteral("X0C"), 12);
    ok("leading blanks", QStringLiteral("   12"), 12);
    ok("blanks then 0x", QStringLiteral(" 0x0C"), 12);
    ok("plus then x", QStringLiteral("+x0C"), 12);
    ok("minus decimal", QStringLiteral("-12"), -12);
    ok("blanks then minus", QStringLiteral("  -12"), -12);
    ok("minus dollar", QStringLiteral("-$0C"), -12);
    ok("minus 0x", QStringLiteral("-0x0C"), -12);
    ok("zero", QStringLiteral("0"), 0);
    ok("minus zero", QStringLiteral("-0"), 0);
    ok("hex zero", QStringLiteral("$0"), 0);
    ok("0x zero", QStringLiteral("0x0"), 0);
    ok("0x one digit", QStringLiteral("0x5"), 5);

    // Decimal range edges.
    ok("largest", QStringLiteral("2147483647"), 2147483647);
    // The negative side reaches one further than the positive. The digits 2147483648 are accepted
    // here only because of the minus, so they cannot be range-checked before the sign is taken
    // into account.
    ok("smallest", QStringLiteral("-2147483648"), std::numeric_limits<qint32>::min());
    ok("many leading zeros", QStringLiteral("0000000000002147483647"), 2147483647);
    bad("one above largest", QStringLiteral("2147483648"));
    bad("plus one above largest", QStringLiteral("+2147483648"));
    bad("one below smallest", QStringLiteral("-2147483649"));
    // This exceeds even 64 bits, so adding up digits in a wider integer and checking the range at
    // the end would not be enough.
    bad("far too large", QStringLiteral("99999999999999999999999"));

    // Hexadecimal: 32 bits taken as a signed value, at most eight significant digits.
    ok("all ones", QStringLiteral("$FFFFFFFF"), -1);
    ok("largest hex", QStringLiteral("$7FFFFFFF"), 2147483647);
    ok("sign bit", QStringLiteral("$80000000"), std::numeric_limits<qint32>::min());
    // 0xFF000005 is 4278190085 unsigned; less 4294967296 that gives -16777211.
    ok("system colour", QStringLiteral("$FF000005"), -16777211);
    ok("system colour 0x", QStringLiteral("0xFF000005"), -16777211);
    // The minus applies after the 32 bits are read as signed: $FFFFFFFF is -1, so its negation is
    // 1.
    ok("negated all ones", QStringLiteral("-$FFFFFFFF"), 1);
    // Negating the smallest value has no 32-bit result and must wrap back to itself. A plain
    // signed negation would be undefined behaviour in C++.
    ok("negated sign bit", QStringLiteral("-$80000000"), std::numeric_limits<qint32>::min());
    ok("leading zeros beyond eight digits", QStringLiteral("$000000001"), 1);
    ok("sixteen digits, eight significant", QStringLiteral("$00000000FFFFFFFF"), -1);
    // Nine significant digits need at least 33 bits. The limit counts from the first nonzero
    // digit, so the longer texts above still pass.
    bad("nine significant digits", QStringLiteral("$100000000"));
    bad("nine digits via 0x", QStringLiteral("0x123456789"));

    // Failures.
    bad("empty", QString());
    bad("blanks only", QStringLiteral("   "));
    bad("letter after digits", QStringLiteral("12a"));
    bad("decimal point", QStringLiteral("1.5"));
    bad("word", QStringLiteral("zw\u00f6lf"));
    bad("trailing blank", QStringLiteral("12 "));
    bad("blank inside", QStringLiteral("1 2"));
    bad("two signs", QStringLiteral("+-1"));
    bad("two minus signs", QStringLiteral("--1"));
    bad("sign only", QStringLiteral("-"));
    bad("blank after sign", QStringLiteral("- 1"));
    bad("dollar only", QStringLiteral("$"));
    bad("x only", QStringLiteral("x"));
    bad("0x only", QStringLiteral("0x"));
    bad("0x then blank", QStringLiteral("0x "));
    bad("minus 0x without digits", QStringLiteral("-0x"));
    bad("sign after prefix", QStringLiteral("$-1"));
    bad("sign after 0x", QStringLiteral("0x-1"));
    bad("blank after prefix", QStringLiteral("$ 1"));
    bad("not a hex digit", QStringLiteral("$G"));
    bad("0x then not a hex digit", QStringLiteral("0xG"));
    bad("double prefix", QStringLiteral("0x0x1"));
    // Only the space character may lead, so general whitespace trimming would accept too much.
    bad("tab is no blank", QStringLiteral("\t12"));
    // In a regular expression "$" also matches before a final line break, so a pattern ending in
    // it would let this text through.
    bad("line break after number", QStringLiteral("12\n"));
    // QChar::isDigit is true for these and for the Arabic-Indic digits below, so digits have to be
    // compared with '0' to '9'.
    bad("full-width digits", QStringLiteral("\uff11\uff12"));
    bad("arabic-indic digits", QStringLiteral("\u0661\u0662"));
}

void TestIntegerRule::parse() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);

    const std::optional<qint32> result = ParseInteger(text);
    // Must come before the value is read: a failed QCOMPARE leaves the function, so an empty
    // result is not dereferenced below.
    QCOMPARE(result.has_value(), valid);
    if (valid)
        QCOMPARE(*result, value);
}

void TestIntegerRule::strToIntReturnsTheValue() {
    QCOMPARE(StrToInt(QStringLiteral("0x50")), 80);
    QCOMPARE(StrToInt(QStringLiteral("-16777211")), -16777211);
}

void TestIntegerRule::strToIntThrowsForMalformedText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("letters") << QStringLiteral("12a")
                             << QStringLiteral("'12a' ist kein g\u00fcltiger Integerwert");
    QTest::newRow("empty") << QString() << QStringLiteral("'' ist kein g\u00fcltiger Integerwert");
    // The text's own %1 must reach the message unchanged and not be taken for a placeholder.
    QTest::newRow("umlaut and percent")
        << QStringLiteral("zw\u00f6lf %1")
        << QStringLiteral("'zw\u00f6lf %1' ist kein g\u00fcltiger Integerwert");
}

void TestIntegerRule::strToIntThrowsForMalformedText() {
    QFETCH(QString, text);
    QFETCH(QString, message);

    try {
        (void)StrToInt(text);
        // Reached only when StrToInt returns; without it a missing exception would pass unnoticed.
        QFAIL("no ConvertError thrown");
    } catch (const ConvertError& error) {
        QCOMPARE(error.Message(), message);
        // what() has to carry the message as UTF-8, or the umlauts would not survive the
        // conversion back.
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
}

QTEST_APPLESS_MAIN(TestIntegerRule)
#include "test_integerrule.moc"
