// How words are compared and written: folding, what may be completed, punctuation and capitals.
#include "prediction/wordtext.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Checks the rules for single words and sentence ends through tables, one row per case: folding
// for comparison, what may be the start of a word, stripping of outer marks, capitalising and
// whether a text ends a sentence. Each test slot makes one call on its input and compares the
// result with the expected column. Some rows hold letters that take two UTF-16 code units, or that
// would change length when converted.
class TestWordText : public QObject {
    Q_OBJECT

private slots:
    void fold_data();
    void fold();
    void isWordPrefix_data();
    void isWordPrefix();
    void stripPunctuation_data();
    void stripPunctuation();
    void capitalised_data();
    void capitalised();
    void endsSentence_data();
    void endsSentence();
};

void TestWordText::fold_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("folded");

    QTest::newRow("lower case") << u"haus"_s << u"haus"_s;
    QTest::newRow("capital") << u"Haus"_s << u"haus"_s;
    QTest::newRow("all capitals") << u"HAUS"_s << u"haus"_s;
    QTest::newRow("umlauts") << u"ÄÖÜäöü"_s << u"äöüäöü"_s;
    QTest::newRow("sharp s stays") << u"Straße"_s << u"straße"_s;
    // The capital sharp s folds to ß and not to "ss", so "STRAẞE" and "Straße" give the same text.
    QTest::newRow("capital sharp s") << u"STRAẞE"_s << u"straße"_s;
    // A followed by U+0308 is two code units yet must fold to the same text as the single
    // character Ä, so folding has to compose as well as lower the case.
    QTest::newRow("decomposed umlaut") << u"A\u0308rger"_s << u"ärger"_s;
    QTest::newRow("empty") << u""_s << u""_s;
}

void TestWordText::fold() {
    QFETCH(QString, word);
    QFETCH(QString, folded);
    QCOMPARE(WordText::Fold(word), folded);
}

void TestWordText::isWordPrefix_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("prefix");

    // Empty text passes, so true does not mean that a letter is there.
    QTest::newRow("empty") << u""_s << true;
    QTest::newRow("letters") << u"Straß"_s << true;
    QTest::newRow("hyphen") << u"E-"_s << true;
    QTest::newRow("apostrophe") << u"geht'"_s << true;
    QTest::newRow("typographic apostrophe") << u"geht’"_s << true;
    QTest::newRow("combining mark") << u"A\u0308"_s << true;
    // This letter is a surrogate pair in UTF-16; testing each QChar by itself would find no letter
    // and fail the row.
    QTest::newRow("letter outside the basic plane") << u"\U0001D49C"_s << true;
    QTest::newRow("digit") << u"m5"_s << false;
    QTest::newRow("comma") << u"Hallo,"_s << false;
    QTest::newRow("full stop") << u"z.B"_s << false;
}

void TestWordText::isWordPrefix() {
    QFETCH(QString, text);
    QFETCH(bool, prefix);
    QCOMPARE(WordText::IsWordPrefix(text), prefix);
}

void TestWordText::stripPunctuation_data() {
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("word");

    QTest::newRow("plain") << u"Haus"_s << u"Haus"_s;
    QTest::newRow("comma") << u"Haus,"_s << u"Haus"_s;
    QTest::newRow("German quotes") << u"„Haus“"_s << u"Haus"_s;
    QTest::newRow("brackets and stop") << u"(Haus)."_s << u"Haus"_s;
    QTest::newRow("ellipsis") << u"Haus…"_s << u"Haus"_s;
    QTest::newRow("inner apostrophe kept") << u"geht's!"_s << u"geht's"_s;
    // Only marks at the ends go: "z.B." loses its last stop and keeps the inner one.
    QTest::newRow("inner stop kept") << u"z.B."_s << u"z.B"_s;
    QTest::newRow("hyphen kept") << u"E-Mail"_s << u"E-Mail"_s;
    QTest::newRow("only marks") << u"?!"_s << u""_s;
}

void TestWordText::stripPunctuation() {
    QFETCH(QString, token);
    QFETCH(QString, word);
    QCOMPARE(WordText::StripPunctuation(token).toString(), word);
}

void TestWordText::capitalised_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("capitalised");

    QTest::newRow("lower case") << u"ich"_s << u"Ich"_s;
    QTest::newRow("already") << u"Haus"_s << u"Haus"_s;
    QTest::newRow("umlaut") << u"über"_s << u"Über"_s;
    QTest::newRow("rest unchanged") << u"eBay"_s << u"EBay"_s;
    // The full upper case of ß is "SS", which would turn two characters into three, so the word
    // stays as it is.
    QTest::newRow("sharp s keeps its length") << u"ßa"_s << u"ßa"_s;
    QTest::newRow("outside the basic plane") << u"\U00010428x"_s << u"\U00010400x"_s;
    QTest::newRow("empty") << u""_s << u""_s;
}

void TestWordText::capitalised() {
    QFETCH(QString, word);
    QFETCH(QString, capitalised);
    QCOMPARE(WordText::Capitalised(word), capitalised);
}

void TestWordText::endsSentence_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ends");

    // Nothing written counts as a sentence end, which fits the sentence start expected of
    // WordContext for empty text.
    QTest::newRow("empty") << u""_s << true;
    QTest::newRow("blanks only") << u" _"_s << true;
    QTest::newRow("word") << u"Hallo"_s << false;
    QTest::newRow("full stop") << u"Hallo."_s << true;
    QTest::newRow("full stop, blank") << u"Hallo. "_s << true;
    QTest::newRow("question mark, pending blank") << u"Wer?_"_s << true;
    QTest::newRow("exclamation mark in quotes") << u"„Halt!“ "_s << true;
    QTest::newRow("stop in brackets") << u"(So.)"_s << true;
    QTest::newRow("comma") << u"Hallo, "_s << false;
    QTest::newRow("colon") << u"Er sagte: "_s << false;
    // A closing quote is looked through, not counted: „Halt!“ ends a sentence by its exclamation
    // mark, and „Haus“ has none.
    QTest::newRow("quote without stop") << u"„Haus“ "_s << false;
}

void TestWordText::endsSentence() {
    QFETCH(QString, text);
    QFETCH(bool, ends);
    QCOMPARE(WordText::EndsSentence(text), ends);
}

QTEST_APPLESS_MAIN(TestWordText)
#include "test_wordtext.moc"
