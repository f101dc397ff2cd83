// A kept sentence that the text being written begins: which one, and what finishes it.
#include "prediction/sentencecompletion.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Checks SentenceCompletion::Find, which takes the text written so far and a list of kept
// sentences and gives back the first sentence the text begins, or nothing. A result holds the
// whole sentence and its rest, counted from the start of the word being written, so that this word
// is replaced rather than continued. The rows in finds_data pair a text with both expected values,
// and finds runs once for each.
class TestSentenceCompletion : public QObject {
    Q_OBJECT

private slots:
    void finds_data();
    void finds();
};

void TestSentenceCompletion::finds_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("sentences");
    QTest::addColumn<QString>("sentence"); // empty: none found
    QTest::addColumn<QString>("rest");

    // The blanks in the third sentence are doubled and trailing on purpose: it must be found, and
    // given back, as "Bitte lauter".
    const QStringList kept{u"Ich möchte Wasser"_s, u"Ich gehe"_s, u"Bitte  lauter   "_s};
    // The rest repeats the letters already typed: "mö" gives "möchte Wasser", not "chte Wasser".
    QTest::newRow("word begun") << u"Ich mö"_s << kept << u"Ich möchte Wasser"_s
                                << u"möchte Wasser"_s;
    QTest::newRow("after a pending blank")
        << u"Ich möchte_"_s << kept << u"Ich möchte Wasser"_s << u"Wasser"_s;
    QTest::newRow("case ignored, written as kept")
        << u"ICH MÖCHTE W"_s << kept << u"Ich möchte Wasser"_s << u"Wasser"_s;
    QTest::newRow("the first in order")
        << u"Ich_"_s << kept << u"Ich möchte Wasser"_s << u"möchte Wasser"_s;
    QTest::newRow("the first word begun")
        << u"I"_s << kept << u"Ich möchte Wasser"_s << u"Ich möchte Wasser"_s;
    QTest::newRow("further down") << u"Ich g"_s << kept << u"Ich gehe"_s << u"gehe"_s;
    QTest::newRow("runs of blanks as one")
        << u"Bitte la"_s << kept << u"Bitte lauter"_s << u"lauter"_s;
    QTest::newRow("nothing written") << QString() << kept << QString() << QString();
    QTest::newRow("no letter yet") << u"_"_s << kept << QString() << QString();
    // With nothing left to add, a complete match counts as no match.
    QTest::newRow("all of it written")
        << u"Ich gehe_"_s << QStringList{u"Ich gehe"_s} << QString() << QString();
    QTest::newRow("another beginning")
        << u"Ich ge"_s << QStringList{u"Ich möchte"_s} << QString() << QString();
    QTest::newRow("nothing kept") << u"Ich"_s << QStringList{} << QString() << QString();
}

void TestSentenceCompletion::finds() {
    QFETCH(QString, text);
    QFETCH(QStringList, sentences);
    QFETCH(QString, sentence);
    QFETCH(QString, rest);
    const auto found = SentenceCompletion::Find(text, sentences);
    // An empty expected sentence stands for no result, so presence is compared first and the
    // fields only when there is a result.
    QCOMPARE(found.has_value(), !sentence.isEmpty());
    if (found) {
        QCOMPARE(found->sentence, sentence);
        QCOMPARE(found->rest, rest);
    }
}

QTEST_GUILESS_MAIN(TestSentenceCompletion)
#include "test_sentencecompletion.moc"
