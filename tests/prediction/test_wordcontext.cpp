// Where the writer stands in the output text, and which words are finished.
#include "prediction/wordcontext.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Checks how output text is split at the writer's position: into the word before, the word being
// written and whether a sentence starts there, and which words count as finished. Each slot ending
// in _data fills a table, and Qt Test runs the slot of the same name once per row, fetching the
// columns by name. In the texts an underscore stands for a pending blank, and it separates words
// as a blank does.
class TestWordContext : public QObject {
    Q_OBJECT

private slots:
    void of_data();
    void of();
    void confirmedWords_data();
    void confirmedWords();
};

void TestWordContext::of_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("sentenceStart");

    QTest::newRow("empty") << u""_s << u""_s << u""_s << true;
    QTest::newRow("pending blank only") << u"_"_s << u""_s << u""_s << true;
    QTest::newRow("first word begun") << u"Ich"_s << u""_s << u"Ich"_s << true;
    // The pending blank moves "Ich" from prefix to previous and leaves the prefix empty; with a
    // word before it and no closing mark, this is no sentence start.
    QTest::newRow("first word, pending blank") << u"Ich_"_s << u"Ich"_s << u""_s << false;
    QTest::newRow("third word begun") << u"Ich bin m"_s << u"bin"_s << u"m"_s << false;
    QTest::newRow("after delete word") << u"Ich bin"_s << u"Ich"_s << u"bin"_s << false;
    QTest::newRow("blank without mark") << u"Ich bin "_s << u"bin"_s << u""_s << false;
    // A sentence end cuts the context: previous is empty although "Hallo" stands before, whereas
    // the comma rows below keep "Hallo" without its comma.
    QTest::newRow("after a full stop") << u"Hallo. wie"_s << u""_s << u"wie"_s << true;
    QTest::newRow("full stop, pending blank") << u"Hallo._"_s << u""_s << u""_s << true;
    QTest::newRow("question mark") << u"Wer? d"_s << u""_s << u"d"_s << true;
    QTest::newRow("exclamation mark, closing quote")
        << u"„Halt!“ rief"_s << u""_s << u"rief"_s << true;
    QTest::newRow("bracket after the full stop") << u"(So.) Dann"_s << u""_s << u"Dann"_s << true;
    QTest::newRow("comma is no sentence end") << u"Hallo, d"_s << u"Hallo"_s << u"d"_s << false;
    QTest::newRow("comma, pending blank") << u"Hallo,_"_s << u"Hallo"_s << u""_s << false;
    QTest::newRow("ellipsis is no sentence end") << u"Na… gut"_s << u"Na"_s << u"gut"_s << false;
    QTest::newRow("opening quote before the word")
        << u"Er sagte: „Hal"_s << u"sagte"_s << u"Hal"_s << false;
    QTest::newRow("quotes around the previous word")
        << u"das „Haus“ s"_s << u"Haus"_s << u"s"_s << false;
    QTest::newRow("apostrophe inside") << u"Wie geht's"_s << u"Wie"_s << u"geht's"_s << false;
    // The prefix keeps a mark written after it, "bin,", while the opening quote before "Hal" above
    // is left out.
    QTest::newRow("punctuation after the word begun")
        << u"Ich bin,"_s << u"Ich"_s << u"bin,"_s << false;
    QTest::newRow("number") << u"Ich bin 5"_s << u"bin"_s << u"5"_s << false;
    QTest::newRow("two blanks") << u"Ich  bin"_s << u"Ich"_s << u"bin"_s << false;
}

void TestWordContext::of() {
    QFETCH(QString, text);
    QFETCH(QString, previous);
    QFETCH(QString, prefix);
    QFETCH(bool, sentenceStart);

    const WordContext context = WordContext::Of(text);
    QCOMPARE(context.previous, previous);
    QCOMPARE(context.prefix, prefix);
    QCOMPARE(context.sentenceStart, sentenceStart);
}

void TestWordContext::confirmedWords_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");

    QTest::newRow("empty") << u""_s << QStringList();
    QTest::newRow("pending blank only") << u"_"_s << QStringList();
    QTest::newRow("one word begun") << u"Ich"_s << QStringList();
    // A pending blank is not enough: "Ich_" yields nothing, and "Ich" enters the list only once
    // the next word has begun, as in "Ich b".
    QTest::newRow("one word finished") << u"Ich_"_s << QStringList();
    QTest::newRow("next word begun") << u"Ich b"_s << QStringList{u"Ich"_s};
    QTest::newRow("third word begun") << u"Ich bin m"_s << QStringList{u"Ich"_s, u"bin"_s};
    QTest::newRow("third word finished") << u"Ich bin müde_"_s << QStringList{u"Ich"_s, u"bin"_s};
    QTest::newRow("after delete word") << u"Ich bin"_s << QStringList{u"Ich"_s};
    QTest::newRow("punctuation stripped")
        << u"Hallo, wie geht's?_"_s << QStringList{u"Hallo"_s, u"wie"_s};
    QTest::newRow("quotes stripped") << u"„Ja“, sagte er"_s << QStringList{u"Ja"_s, u"sagte"_s};
    // Unlike previous in the table above, the list runs on across sentence ends.
    QTest::newRow("sentences") << u"Gut. Und dir? Ja"_s
                               << QStringList{u"Gut"_s, u"Und"_s, u"dir"_s};
    // "5" has no letter and is skipped; "alt" is missing because no further word has begun after
    // it.
    QTest::newRow("no letters dropped")
        << u"Ich bin 5 Jahre alt"_s << QStringList{u"Ich"_s, u"bin"_s, u"Jahre"_s};
    QTest::newRow("dash dropped") << u"ja - nein_"_s << QStringList{u"ja"_s};
    QTest::newRow("hyphen kept") << u"E-Mail senden"_s << QStringList{u"E-Mail"_s};
}

void TestWordContext::confirmedWords() {
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    // Whole lists are compared, so order and repeated words count.
    QCOMPARE(ConfirmedWords(text), words);
}

QTEST_APPLESS_MAIN(TestWordContext)
#include "test_wordcontext.moc"
