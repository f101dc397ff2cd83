// The output text as it leaves the program: every pending blank mark a blank, and for keeping,
// no ordinary blanks at the ends.
#include "text/takentext.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Checks three ways of turning text into what is handed on. TextToTake changes each mark into a
// blank and keeps everything else, TextToKeep also removes ordinary blanks at both ends, and
// OneLineText flattens line breaks and tabs. The first two are compared in the same rows, so each
// row shows where they differ.
const QString NoBreakSpace = QStringLiteral("\u00A0");
} // namespace

class TestTakenText : public QObject {
    Q_OBJECT

private slots:
    void taken_data();
    void taken();
    void oneLine_data();
    void oneLine();
};

void TestTakenText::taken_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("take");
    QTest::addColumn<QString>("keep");
    QTest::newRow("empty") << QString() << QString() << QString();
    // The mark is a blank when taken, but for keeping it is an end blank and goes.
    QTest::newRow("the mark alone") << u"_"_s << u" "_s << QString();
    QTest::newRow("blanks alone") << u"   "_s << u"   "_s << QString();
    QTest::newRow("words, mark at the end")
        << u"Ich bin müde_"_s << u"Ich bin müde "_s << u"Ich bin müde"_s;
    QTest::newRow("no mark") << u"Hallo du"_s << u"Hallo du"_s << u"Hallo du"_s;
    QTest::newRow("every mark a blank") << u"a_b_c_"_s << u"a b c "_s << u"a b c"_s;
    QTest::newRow("blanks at the start") << u"  Hallo"_s << u"  Hallo"_s << u"Hallo"_s;
    // The blank and the mark at the end give two blanks when taken. For keeping, the ends are cut
    // but the two blanks between a and b stay.
    QTest::newRow("blanks inside stay") << u" a  b _"_s << u" a  b  "_s << u"a  b"_s;
    // Only ordinary blanks may be cut. QString::trimmed() would remove this character too, and the
    // tab in a later row.
    QTest::newRow("no-break space at the ends stays")
        << NoBreakSpace + u"a"_s + NoBreakSpace + u"_"_s
        << NoBreakSpace + u"a"_s + NoBreakSpace + u" "_s << NoBreakSpace + u"a"_s + NoBreakSpace;
    QTest::newRow("no-break space alone") << NoBreakSpace << NoBreakSpace << NoBreakSpace;
    QTest::newRow("tab at the end stays") << u"a\t_"_s << u"a\t "_s << u"a\t"_s;
    QTest::newRow("umlauts and ß")
        << u"Grüße aus der Straße_"_s << u"Grüße aus der Straße "_s << u"Grüße aus der Straße"_s;
    QTest::newRow("character outside the basic plane")
        << QStringLiteral("ja \U0001F600_") << QStringLiteral("ja \U0001F600 ")
        << QStringLiteral("ja \U0001F600");
}

void TestTakenText::taken() {
    QFETCH(QString, output);
    QFETCH(QString, take);
    QFETCH(QString, keep);
    QCOMPARE(TextToTake(output), take);
    QCOMPARE(TextToKeep(output), keep);
}

void TestTakenText::oneLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    QTest::newRow("empty") << QString() << QString();
    // Each control character becomes its own blank, so the pair \r\n gives two and they are not
    // merged.
    QTest::newRow("line breaks inside become blanks")
        << u"Zeile\neins\r\nzwei"_s << u"Zeile eins  zwei"_s;
    // Tabs at the ends go too, unlike in TextToKeep, where a tab at the end stays.
    QTest::newRow("tabs, inside and at the ends") << u"\tJa\tbitte\t"_s << u"Ja bitte"_s;
    QTest::newRow("blanks at the ends go") << u"  Guten Morgen \n"_s << u"Guten Morgen"_s;
    QTest::newRow("no-break space stays") << NoBreakSpace + u"10"_s + NoBreakSpace + u"Uhr"_s
                                          << NoBreakSpace + u"10"_s + NoBreakSpace + u"Uhr"_s;
    // The underscore has no special meaning to OneLineText.
    QTest::newRow("the mark stays a character") << u"a_b"_s << u"a_b"_s;
    QTest::newRow("only controls and blanks") << u" \r\n\t "_s << QString();
}

void TestTakenText::oneLine() {
    QFETCH(QString, text);
    QFETCH(QString, line);
    QCOMPARE(OneLineText(text), line);
}

QTEST_APPLESS_MAIN(TestTakenText)
#include "test_takentext.moc"
