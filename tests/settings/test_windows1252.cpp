/*
 * Decodes and encodes each byte around the 0x80 block against a table written out by hand, then
 * all 256 bytes in one string, and last some text the code page cannot hold. QtTest calls a test
 * function once for each row its _data function adds.
 */
#include "settings/windows1252.h"

#include <QTest>

// The Windows-1252 table, in particular its 0x80-0x9F block, in both directions.
class TestWindows1252 : public QObject {
    Q_OBJECT

private slots:
    void highBlock_data();
    void highBlock();
    void everyByteRoundTrips();
    void charactersOutsideTheCodePage_data();
    void charactersOutsideTheCodePage();
};

void TestWindows1252::highBlock_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("character");

    // Index i belongs to byte 0x80 + i, so index 0 expects the euro sign. The bytes 0x81, 0x8D,
    // 0x8F, 0x90 and 0x9D have no character of their own and must decode to the same number.
    const char16_t expected[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    for (int i = 0; i < 32; ++i) {
        QTest::addRow("0x%02X", 0x80 + i) << 0x80 + i << int(expected[i]);
    }
    // The neighbours of the block are plain Latin-1.
    QTest::newRow("0x7F") << 0x7F << 0x7F;
    QTest::newRow("0xA0") << 0xA0 << 0xA0;
    QTest::newRow("0xFC") << 0xFC << 0xFC;
}

void TestWindows1252::highBlock() {
    QFETCH(int, byte);
    QFETCH(int, character);

    const QByteArray bytes(1, char(byte));
    const QString text = Windows1252::Decode(bytes);
    QCOMPARE(text.size(), 1);
    QCOMPARE(int(text[0].unicode()), character);

    QVERIFY(Windows1252::CanEncode(text));
    // Starts non-empty to show that encoding appends and keeps what was there.
    QByteArray encoded("x");
    Windows1252::AppendEncoded(text, encoded);
    QCOMPARE(encoded, QByteArray("x") + bytes);
}

void TestWindows1252::everyByteRoundTrips() {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = Windows1252::Decode(all);
    QCOMPARE(text.size(), 256);
    QByteArray back;
    Windows1252::AppendEncoded(text, back);
    QCOMPARE(back, all);
}

void TestWindows1252::charactersOutsideTheCodePage_data() {
    QTest::addColumn<QString>("text");

    // Byte 0x80 means U+20AC, so U+0080 has no byte left. The encodable "a" before it must not
    // make the text pass.
    QTest::newRow("C1 control the code page uses for the euro sign") << QStringLiteral("a\u0080");
    QTest::newRow("Polish L") << QStringLiteral("\u0141\u00f3d\u017a");
    QTest::newRow("emoji") << QStringLiteral("\U0001F600");
    QTest::newRow("cyrillic") << QStringLiteral("\u0416");
}

void TestWindows1252::charactersOutsideTheCodePage() {
    QFETCH(QString, text);

    QVERIFY(!Windows1252::CanEncode(text));
    QByteArray encoded;
    Windows1252::AppendEncoded(text, encoded);
    // One byte per UTF-16 unit, replaced or not: the emoji is a surrogate pair and gives two
    // bytes.
    QCOMPARE(encoded.size(), text.size());
    QVERIFY(encoded.contains('?'));
}

QTEST_APPLESS_MAIN(TestWindows1252)
#include "test_windows1252.moc"
