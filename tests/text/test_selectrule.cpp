// What selecting does to the output text: one table of cases, each a text before, the selected
// item and the text after.
#include "text/selectrule.h"

#include <QtTest>

// Runs TextAfterSelect over a table of texts and selections, and ItemOutput over three direct
// calls. An underscore at the end of a text is the pending blank: the next output or space turns
// it into a real blank, while deleting a word takes it away with the word. Many rows start from
// the text the row before ended with, so read in order they follow a user composing and correcting
// a sentence. The rows still run independently, since each brings its own text before.
Q_DECLARE_METATYPE(SelectedKind)

using namespace Qt::StringLiterals;

namespace {
// Named so that the rows show where this character stands, as it looks like an ordinary blank in a
// string.
const QString NoBreakSpace = QStringLiteral("\u00A0");
}

class TestSelectRule : public QObject {
    Q_OBJECT

private slots:
    void textAfterSelect_data();
    void textAfterSelect();
    void itemOutput();
};

void TestSelectRule::textAfterSelect_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<SelectedKind>("kind");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("after");
    const auto Output = SelectedKind::Output;
    const auto Space = SelectedKind::Space;
    const auto Letter = SelectedKind::DeleteLetter;
    const auto Word = SelectedKind::DeleteWord;

    // Words from a row with the space flag.
    QTest::newRow("first word") << QString() << Output << u"Ich_"_s << u"Ich_"_s;
    // The mark becomes a blank before the output is appended: "Ich " and then "bin_".
    QTest::newRow("second word") << u"Ich_"_s << Output << u"bin_"_s << u"Ich bin_"_s;
    QTest::newRow("third word") << u"Ich bin_"_s << Output << u"müde_"_s << u"Ich bin müde_"_s;
    // The word, its mark and the blank before it all go, so the result ends in a letter and the
    // next output would join on directly, as in the row for the joined word.
    QTest::newRow("delete word, pending blank")
        << u"Ich bin müde_"_s << Word << u""_s << u"Ich bin"_s;
    QTest::newRow("delete word") << u"Ich bin"_s << Word << u""_s << u"Ich"_s;
    QTest::newRow("word joined to the last") << u"Ich"_s << Output << u"du_"_s << u"Ichdu_"_s;
    QTest::newRow("delete the only word") << u"Ichdu_"_s << Word << u""_s << u""_s;
    QTest::newRow("delete word on empty text") << u""_s << Word << u""_s << u""_s;

    // Letters from a row without the space flag.
    QTest::newRow("letter") << u"Hall"_s << Output << u"o"_s << u"Hallo"_s;
    QTest::newRow("space") << u"Hallo"_s << Space << u""_s << u"Hallo_"_s;
    QTest::newRow("letter after space") << u"Hallo_"_s << Output << u"d"_s << u"Hallo d"_s;
    // The blank was a mark until d arrived. Deleting d does not turn it back into one.
    QTest::newRow("delete letter keeps the blank")
        << u"Hallo d"_s << Letter << u""_s << u"Hallo "_s;
    QTest::newRow("delete letter, the blank") << u"Hallo "_s << Letter << u""_s << u"Hallo"_s;
    QTest::newRow("delete word, one word") << u"Hallo"_s << Word << u""_s << u""_s;
    QTest::newRow("space on empty text") << u""_s << Space << u""_s << u"_"_s;
    // The first mark becomes a real blank and a new mark follows, so two spaces are one blank and
    // one mark.
    QTest::newRow("second space") << u"_"_s << Space << u""_s << u" _"_s;
    QTest::newRow("letter after two spaces") << u" _"_s << Output << u"x"_s << u"  x"_s;

    // Further cases.
    QTest::newRow("delete word, trailing blank") << u"Ich "_s << Word << u""_s << u""_s;
    QTest::newRow("delete word, pending blank only") << u"_"_s << Word << u""_s << u""_s;
    QTest::newRow("delete letter on empty text") << u""_s << Letter << u""_s << u""_s;
    QTest::newRow("quoted words stay")
        << u"sag \"guten Tag\" bitte_"_s << Word << u""_s << u"sag \"guten Tag\""_s;
    // The text is put together again from its words, and a word holding a quote is written in
    // quotes with the inner one doubled: a"b becomes "a""b".
    QTest::newRow("inner quote doubled") << u"x a\"b c"_s << Word << u""_s << u"x \"a\"\"b\""_s;
    // Putting the words together again leaves single blanks between them and none at the ends, so
    // deleting a word also changes spacing further left.
    QTest::newRow("runs of blanks") << u"  a   b  c "_s << Word << u""_s << u"a b"_s;
    QTest::newRow("empty output") << u"Ich_"_s << Output << u""_s << u"Ich_"_s;
    // Such an item leaves the text alone, and the pending blank stays pending.
    QTest::newRow("control item beyond the three")
        << u"Ich_"_s << SelectedKind::Nothing << u""_s << u"Ich_"_s;
    // This character takes two UTF-16 units. Both must go in one step, or half a surrogate pair
    // would stay in the text.
    QTest::newRow("character outside the basic plane")
        << QStringLiteral("ja \U0001F600") << Letter << u""_s << u"ja "_s;
    // The unit before the low surrogate is an ordinary letter, so only one unit may be removed
    // here.
    QTest::newRow("lone low surrogate")
        << QStringLiteral("a") + QChar(0xDC00) << Letter << u""_s << u"a"_s;

    // A no-break space is an ordinary character, not a blank.
    QTest::newRow("no-break space kept") << QString() << Output << u"a"_s + NoBreakSpace + u"b_"_s
                                         << u"a"_s + NoBreakSpace + u"b_"_s;
    QTest::newRow("no-break space, word kept whole")
        << u"a"_s + NoBreakSpace + u"b c_"_s << Word << u""_s << u"a"_s + NoBreakSpace + u"b"_s;

    // A suggested word takes the place of the word begun and brings its blank.
    const auto Suggested = SelectedKind::Word;
    // The word begun is what follows the last blank: m is cut, then "müde" and the mark are added.
    QTest::newRow("suggestion completes the word begun")
        << u"Ich bin m"_s << Suggested << u"müde"_s << u"Ich bin müde_"_s;
    QTest::newRow("suggestion after the pending blank")
        << u"Ich_"_s << Suggested << u"bin"_s << u"Ich bin_"_s;
    QTest::newRow("suggestion on empty text") << u""_s << Suggested << u"Hallo"_s << u"Hallo_"_s;
    // Without a blank after it, "bin" still counts as begun, although it is a whole word, and is
    // replaced.
    QTest::newRow("suggestion replaces a whole word left")
        << u"Ich bin"_s << Suggested << u"bist"_s << u"Ich bist_"_s;
    QTest::newRow("suggestion after a shown blank")
        << u"Hallo "_s << Suggested << u"du"_s << u"Hallo du_"_s;
    // Unlike deleting a word, a suggestion leaves the blanks further left as they are.
    QTest::newRow("suggestion after two blanks") << u"  x"_s << Suggested << u"xy"_s << u"  xy_"_s;
    QTest::newRow("suggestion with a capital for a small letter")
        << u"Ja. d"_s << Suggested << u"Der"_s << u"Ja. Der_"_s;
    // The no-break space does not end a word, so all three characters are the word begun and are
    // replaced.
    QTest::newRow("suggestion keeps a no-break space in its word")
        << u"a"_s + NoBreakSpace + u"b"_s << Suggested << u"c"_s << u"c_"_s;
    // The word begun must not be cut when there is nothing to put in its place.
    QTest::newRow("empty suggestion changes nothing")
        << u"Ich bin m"_s << Suggested << u""_s << u"Ich bin m"_s;

    // A saved sentence is words of its own, followed by the pending blank.
    const auto Sentence = SelectedKind::Sentence;
    QTest::newRow("sentence on empty text")
        << QString() << Sentence << u"Ich habe Durst"_s << u"Ich habe Durst_"_s;
    // Here "Hallo" is kept, where a suggestion would replace it, and a blank is put between it and
    // the sentence.
    QTest::newRow("sentence after a word begun")
        << u"Hallo"_s << Sentence << u"wie geht es dir?"_s << u"Hallo wie geht es dir?_"_s;
    // A blank at the end is used as it is; no second one is added.
    QTest::newRow("sentence after a shown blank")
        << u"Hallo "_s << Sentence << u"wie geht es?"_s << u"Hallo wie geht es?_"_s;
    QTest::newRow("sentence after the pending blank")
        << u"Hallo_"_s << Sentence << u"wie geht es?"_s << u"Hallo wie geht es?_"_s;
    QTest::newRow("second sentence")
        << u"Guten Morgen_"_s << Sentence << u"Ich bin müde."_s << u"Guten Morgen Ich bin müde._"_s;
    QTest::newRow("empty sentence changes nothing")
        << u"Hallo"_s << Sentence << QString() << u"Hallo"_s;
    QTest::newRow("empty sentence keeps the pending blank")
        << u"Hallo_"_s << Sentence << QString() << u"Hallo_"_s;
    QTest::newRow("sentence with umlauts and ß")
        << u"Bitte_"_s << Sentence << u"Grüße an Jörg aus der Straße"_s
        << u"Bitte Grüße an Jörg aus der Straße_"_s;
    QTest::newRow("sentence keeps its no-break space")
        << u"x"_s << Sentence << u"10"_s + NoBreakSpace + u"Uhr"_s
        << u"x 10"_s + NoBreakSpace + u"Uhr_"_s;
    // Only an ordinary blank separates words here, so one is added after the no-break space.
    QTest::newRow("sentence after a no-break space starts a word")
        << u"a"_s + NoBreakSpace << Sentence << u"b"_s << u"a"_s + NoBreakSpace + u" b_"_s;
    QTest::newRow("delete word after a sentence takes its last word")
        << u"Ich habe Durst_"_s << Word << u""_s << u"Ich habe"_s;
}

void TestSelectRule::textAfterSelect() {
    QFETCH(QString, before);
    QFETCH(SelectedKind, kind);
    QFETCH(QString, output);
    QFETCH(QString, after);
    QCOMPARE(TextAfterSelect(before, kind, output), after);
}

void TestSelectRule::itemOutput() {
    QCOMPARE(ItemOutput(QStringLiteral("du"), true), QStringLiteral("du_"));
    QCOMPARE(ItemOutput(QStringLiteral("du"), false), QStringLiteral("du"));
    // With the flag set, even an empty text gives the mark.
    QCOMPARE(ItemOutput(QString(), true), QStringLiteral("_"));
}

QTEST_APPLESS_MAIN(TestSelectRule)
#include "test_selectrule.moc"
