// Reading the base data: its header, its words and pairs, and lines that are not as they
// should be.
#include "prediction/basemodel.h"
#include "prediction/basemodeldata.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Feeds small hand-written texts to BaseModel::Parse and checks the tables that come out. A good
// text with a few words and pairs serves many of the tests: whole, with one odd line put in, or
// with other line ends. Words and PairsAfter turn the id-based tables back into readable strings,
// so expected results can be written as plain lists. The header must be the first line or nothing
// is parsed, while a bad line further down costs only itself. The last test compares the built-in
// data with a direct parse of its resource file.
const QByteArray Header = "# Zeigwort-Grunddaten 1\n";

// Words and pairs in the order they are told apart: by their folded forms.
const QByteArray Good = Header + "# Beschreibung: Testdaten\n"
                                 "# Beschreibung: zweite Zeile\n"
                                 "# ein Kommentar\n"
                                 "W\tHaus\t50\n"
                                 "W\tich\t100\n"
                                 "W\tbin\t80\n"
                                 "W\tmüde\t20\n"
                                 "W\tStraße\t10\n"
                                 "W\tArsch\t5\t!\n"
                                 "P\tich\tbin\t40\n"
                                 "P\tbin\tmüde\t5\n"
                                 "P\tbin\tich\t9\n";

// Walks the ids from 0 upwards. As ids follow the order of the folded forms, comparing the result
// with a list checks the sorting as well as the spellings.
[[nodiscard]] QStringList Words(const BaseModel& model) {
    QStringList words;
    for (int id = 0; id < model.WordCount(); ++id)
        words.append(model.Tables().Display(id).toString());
    return words;
}

// The pairs after a word, most frequent first, as "second count".
[[nodiscard]] QStringList PairsAfter(const BaseModel& model, const QString& folded) {
    // The pairs lie in one flat table, grouped by their first word: those of word id n run from
    // pairStart[n] up to, but not including, pairStart[n + 1]. In the good data "bin" has a run of
    // two, "ich" a run of one and "haus" an empty run. The entry after the last word must exist
    // too, or asking for the word with the highest id would read past the end.
    const BaseModel::Data& data = model.Tables();
    const int first = data.Find(folded);
    QStringList pairs;
    // Find gives a negative id for an unknown word, which must not be used as an index. The caller
    // gets the same empty list as for a word without pairs.
    if (first < 0)
        return pairs;
    for (quint32 p = data.pairStart[first]; p < data.pairStart[first + 1]; ++p)
        pairs.append(data.Display(int(data.pairSecond[p])).toString() + u' ' +
                     QString::number(data.pairCount[p]));
    return pairs;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table of rows for the test of the same name, which then runs once for each row.
class TestBaseModel : public QObject {
    Q_OBJECT

private slots:
    void parsesWordsAndPairs();
    void refusesWithoutHeader_data();
    void refusesWithoutHeader();
    void skipsMalformedLines_data();
    void skipsMalformedLines();
    void mergesSpellingsOfOneWord();
    void acceptsLineEndsAndByteOrderMark();
    void findsPrefixRange_data();
    void findsPrefixRange();
    void loadsBuiltIn();
};

void TestBaseModel::parsesWordsAndPairs() {
    const auto model = BaseModel::Parse(Good);
    // QVERIFY leaves the function when it fails, so the model is dereferenced below only if
    // parsing gave one.
    QVERIFY(model);
    // The two description lines are joined by a line break, in file order; the ordinary comment
    // line between them and the words does not get in.
    QCOMPARE(model->Description(), u"Testdaten\nzweite Zeile"_s);
    QCOMPARE(model->WordCount(), 6);
    QCOMPARE(model->PairCount(), 3);
    QCOMPARE(Words(*model),
             QStringList({u"Arsch"_s, u"bin"_s, u"Haus"_s, u"ich"_s, u"müde"_s, u"Straße"_s}));
    const BaseModel::Data& data = model->Tables();
    // The id from Find indexes the parallel arrays count and offensive.
    QCOMPARE(data.count[data.Find(u"haus")], 50u);
    QCOMPARE(data.offensive[data.Find(u"arsch")], 1);
    QCOMPARE(data.offensive[data.Find(u"haus")], 0);
    // 50 + 100 + 80 + 20 + 10 + 5 = 265: the offensive word is part of the total.
    QCOMPARE(data.totalCount, 265u);
    QCOMPARE(data.Find(u"Haus"), -1); // looked up by the folded form only
    // The text lists "müde" with 5 before "ich" with 9, so this order shows that the pairs of a
    // word are sorted by falling count.
    QCOMPARE(PairsAfter(*model, u"bin"_s), QStringList({u"ich 9"_s, u"müde 5"_s}));
    QCOMPARE(PairsAfter(*model, u"ich"_s), QStringList{u"bin 40"_s});
    QCOMPARE(PairsAfter(*model, u"haus"_s), QStringList());
    // The most frequent words, offensive ones left out.
    QCOMPARE(data.mostFrequent.size(), size_t(5));
    // The entries are ids, sorted by falling count: from "ich" with 100 down to "straße" with 10.
    QCOMPARE(data.Folded(int(data.mostFrequent.front())), u"ich");
    QCOMPARE(data.Folded(int(data.mostFrequent.back())), u"straße");
}

void TestBaseModel::refusesWithoutHeader_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("words only") << QByteArray("W\tHaus\t50\n");
    // The rest of this text is fine; the header merely comes second, which is enough to refuse it.
    QTest::newRow("comment before the header") << "# Kommentar\n" + Header + "W\tHaus\t50\n";
    QTest::newRow("other version") << QByteArray("# Zeigwort-Grunddaten 2\nW\tHaus\t50\n");
    // The file of learned words has lines of a similar shape, so the header alone must keep the
    // two formats apart.
    QTest::newRow("learned words") << QByteArray("# Zeigwort-Gelernt 1\nW\tHaus\t5\t1\n");
}

void TestBaseModel::refusesWithoutHeader() {
    QFETCH(QByteArray, bytes);
    QVERIFY(!BaseModel::Parse(bytes));
}

// Each row gives one line and the totals expected once it stands in the good text. 6 words and 3
// pairs mean that the line was dropped, 7 or 4 that it was taken.
void TestBaseModel::skipsMalformedLines_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("words"); // of the good file with the line in it
    QTest::addColumn<int>("pairs");

    QTest::newRow("word without count") << QByteArray("W\tTisch") << 6 << 3;
    QTest::newRow("word with count 0") << QByteArray("W\tTisch\t0") << 6 << 3;
    QTest::newRow("negative count") << QByteArray("W\tTisch\t-3") << 6 << 3;
    QTest::newRow("count not a number") << QByteArray("W\tTisch\tviel") << 6 << 3;
    QTest::newRow("count with blank") << QByteArray("W\tTisch\t 7") << 6 << 3;
    QTest::newRow("unknown mark") << QByteArray("W\tTisch\t7\t?") << 6 << 3;
    QTest::newRow("too many fields") << QByteArray("W\tTisch\t7\t!\t!") << 6 << 3;
    QTest::newRow("empty word") << QByteArray("W\t\t7") << 6 << 3;
    QTest::newRow("word without letters") << QByteArray("W\t123\t7") << 6 << 3;
    QTest::newRow("two words") << QByteArray("W\tguten Tag\t7") << 6 << 3;
    QTest::newRow("underscore") << QByteArray("W\tguten_Tag\t7") << 6 << 3;
    // The byte 0xff occurs nowhere in valid UTF-8.
    QTest::newRow("not UTF-8") << QByteArray("W\tT\xffsch\t7") << 6 << 3;
    QTest::newRow("blanks for tabs") << QByteArray("W Tisch 7") << 6 << 3;
    QTest::newRow("unknown kind") << QByteArray("X\tTisch\t7") << 6 << 3;
    QTest::newRow("pair without count") << QByteArray("P\tich\tHaus") << 6 << 3;
    QTest::newRow("pair of an unknown word") << QByteArray("P\tich\tTisch\t3") << 6 << 3;
    QTest::newRow("pair after an unknown word") << QByteArray("P\tTisch\tich\t3") << 6 << 3;
    QTest::newRow("pair with count 0") << QByteArray("P\tich\tHaus\t0") << 6 << 3;
    // The length 10 is given because QByteArray would otherwise stop at the nul and hold only
    // "W\tTi", a line that fails for its missing count instead.
    QTest::newRow("nul byte") << QByteArray("W\tTi\0sch\t7", 10) << 6 << 3;
    // Lines that are fine, to show the others fail for their fault alone.
    QTest::newRow("good word") << QByteArray("W\tTisch\t7") << 7 << 3;
    QTest::newRow("good offensive word") << QByteArray("W\tMist\t7\t!") << 7 << 3;
    // The number does not fit in 64 bits, yet the word is kept. Which count it ends up with is not
    // checked here.
    QTest::newRow("huge count") << QByteArray("W\tTisch\t99999999999999999999999") << 7 << 3;
    QTest::newRow("good pair") << QByteArray("P\tich\tHaus\t3") << 6 << 4;
}

void TestBaseModel::skipsMalformedLines() {
    QFETCH(QByteArray, line);
    QFETCH(int, words);
    QFETCH(int, pairs);

    // The line goes in between the words "ich" and "bin", so there are good lines on both sides of
    // it. "Haus" and "ich" are already listed above it, which the good pair refers to.
    const qsizetype middle = Good.indexOf("W\tbin");
    const auto model = BaseModel::Parse(Good.left(middle) + line + '\n' + Good.mid(middle));
    QVERIFY(model);
    QCOMPARE(model->WordCount(), words);
    QCOMPARE(model->PairCount(), pairs);
    // The lines around it are read as ever.
    QCOMPARE(model->Tables().Find(u"bin"), 1);
    QCOMPARE(PairsAfter(*model, u"bin"_s).first(), u"ich 9"_s);
}

// Spellings with the same folded form become one entry: the counts add up to 30 + 50 + 1 = 81, a
// mark on one spelling marks the whole word, and the spelling shown is "Essen", which has the
// largest count. The pairs are merged likewise, 2 + 3 = 5.
void TestBaseModel::mergesSpellingsOfOneWord() {
    const auto model = BaseModel::Parse(Header + "W\tessen\t30\n"
                                                 "W\tEssen\t50\n"
                                                 "W\tESSEN\t1\t!\n"
                                                 "W\tgut\t10\n"
                                                 "P\tgut\tessen\t2\n"
                                                 "P\tgut\tEssen\t3\n");
    QVERIFY(model);
    QCOMPARE(Words(*model), QStringList({u"Essen"_s, u"gut"_s}));
    const BaseModel::Data& data = model->Tables();
    QCOMPARE(data.count[0], 81u);
    QCOMPARE(data.offensive[0], 1);
    QCOMPARE(PairsAfter(*model, u"gut"_s), QStringList{u"Essen 5"_s});
}

void TestBaseModel::acceptsLineEndsAndByteOrderMark() {
    QByteArray bytes = "\xEF\xBB\xBF" + Good;
    // Replaced after the mark is put in front, so every line of the text ends in "\r\n". A
    // carriage return left on a line would show up in the description.
    bytes.replace("\n", "\r\n");
    const auto model = BaseModel::Parse(bytes);
    QVERIFY(model);
    QCOMPARE(model->WordCount(), 6);
    QCOMPARE(model->PairCount(), 3);
    QCOMPARE(model->Description(), u"Testdaten\nzweite Zeile"_s);
}

void TestBaseModel::findsPrefixRange_data() {
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("words");

    // An empty prefix matches the whole table, so the expected list is all the words in id order.
    QTest::newRow("everything") << u""_s << Words(*BaseModel::Parse(Good));
    QTest::newRow("one letter") << u"m"_s << QStringList{u"müde"_s};
    QTest::newRow("umlaut") << u"mü"_s << QStringList{u"müde"_s};
    QTest::newRow("sharp s") << u"straß"_s << QStringList{u"Straße"_s};
    QTest::newRow("whole word") << u"haus"_s << QStringList{u"Haus"_s};
    // "haus" is a beginning of "hausboot", not the other way round, so it must not be found.
    QTest::newRow("longer than any word") << u"hausboot"_s << QStringList();
    QTest::newRow("before every word") << u"a"_s << QStringList{u"Arsch"_s};
    QTest::newRow("after every word") << u"z"_s << QStringList();
    QTest::newRow("two words") << u"i"_s << QStringList{u"ich"_s};
}

void TestBaseModel::findsPrefixRange() {
    QFETCH(QString, prefix);
    QFETCH(QStringList, words);

    const auto model = BaseModel::Parse(Good);
    // The range is half open. One range is enough because words with a common beginning are
    // neighbours in the sorted table; without a match, begin must not be below end, or the loop
    // would list words. The prefixes given are already folded.
    const auto [begin, end] = model->Tables().PrefixRange(prefix);
    QStringList found;
    for (int id = begin; id < end; ++id)
        found.append(model->Tables().Display(id).toString());
    QCOMPARE(found, words);
}

void TestBaseModel::loadsBuiltIn() {
    // A resource path: the data must be linked into the test program for the file to open.
    QFile file(u":/prediction/de-basis.txt"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const auto parsed = BaseModel::Parse(file.readAll());
    QVERIFY(parsed); // the data built in is such a file
    const auto model = BaseModel::LoadBuiltIn();
    QVERIFY(model);
    QCOMPARE(model->WordCount(), parsed->WordCount());
    QCOMPARE(model->PairCount(), parsed->PairCount());
    QCOMPARE(model->Description(), parsed->Description());
}

// Runs the tests without creating an application object. The moc output is included below because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestBaseModel)
#include "test_basemodel.moc"
