// What the speech engine is handed for the output text and for an item.
#include "text/spokentext.h"

#include <QtTest>

// Compares what SpokenOutput makes of a composed text, and SpokenItem of a single item, with the
// expected words. Both tables are read by the slot of the matching name, one run per row.
class TestSpokenText : public QObject {
    Q_OBJECT

private slots:
    void output_data();
    void output();
    void item_data();
    void item();
};

void TestSpokenText::output_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("pending blank") << QStringLiteral("Ich bin_") << QStringLiteral("Ich bin");
    // Two marks in a row become one blank, not two.
    QTest::newRow("inner marks") << QStringLiteral("a_b__c") << QStringLiteral("a b c");
    // Nothing but blanks and marks leaves an empty string, with nothing to say.
    QTest::newRow("only blanks") << QStringLiteral(" _ ") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestSpokenText::output() {
    QFETCH(QString, output);
    QFETCH(QString, spoken);
    QCOMPARE(SpokenOutput(output), spoken);
}

void TestSpokenText::item_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");
    // An item that is only the mark is spoken by name; other texts pass unchanged.
    QTest::newRow("space item") << QStringLiteral("_") << QStringLiteral("Leerzeichen");
    QTest::newRow("word") << QStringLiteral("müde") << QStringLiteral("müde");
    QTest::newRow("control item") << QStringLiteral("Lösche Wort") << QStringLiteral("Lösche Wort");
}

void TestSpokenText::item() {
    QFETCH(QString, text);
    QFETCH(QString, spoken);
    QCOMPARE(SpokenItem(text), spoken);
}

QTEST_GUILESS_MAIN(TestSpokenText)
#include "test_spokentext.moc"
