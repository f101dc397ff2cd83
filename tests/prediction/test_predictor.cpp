// Word prediction on a small base: matching, the order of the words, their spelling, and what
// the user's writing teaches.
#include "prediction/predictor.h"
#include "prediction/userwordsdata.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Counts chosen so that the order by count alone is plain.
const QByteArray Base = "# Zeigwort-Grunddaten 1\n"
                        "W\tich\t1000\n"
                        "W\tdie\t900\n"
                        "W\tbin\t500\n"
                        "W\tmit\t400\n"
                        "W\tmich\t300\n"
                        "W\tmir\t200\n"
                        "W\tmüde\t100\n"
                        "W\tmitten\t5\n"
                        "W\tHaus\t150\n"
                        "W\tHallo\t90\n"
                        "W\tStraße\t80\n"
                        "W\tStrand\t40\n"
                        "W\tGrüße\t60\n"
                        "W\tgrün\t50\n"
                        "W\tÄrger\t20\n"
                        "W\tärgern\t10\n"
                        "W\tein\t700\n"
                        "W\tArsch\t70\t!\n"
                        "W\tArm\t10\n"
                        "W\tund\t800\n"
                        "W\tE-Mail\t30\n"
                        "W\tgeht's\t25\n"
                        "P\tich\tbin\t300\n"
                        "P\tbin\tmüde\t200\n"
                        "P\tbin\tmir\t40\n"
                        "P\tdie\tStraße\t30\n";

[[nodiscard]] std::shared_ptr<const BaseModel> Model() {
    static const auto model = BaseModel::Parse(Base);
    return model;
}

// Writes the text as the board would, a letter or a word at a time, and lets the predictor
// look at each step.
void Write(Predictor& predictor, const QString& text) {
    for (qsizetype length = 1; length <= text.size(); ++length)
        predictor.Observe(text.left(length));
}

} // namespace

class TestPredictor : public QObject {
    Q_OBJECT

private slots:
    void predicts_data();
    void predicts();
    void offersNoMoreThanAsked();
    void offensiveWordsOnceLearned();
    void learnsOnlyOnceTheNextWordIsBegun();
    void learnedWordsComeFirst();
    void recentWordsComeFirst();
    void learnsPairs();
    void learnsSentenceStartInUsualForm();
    void learnsNothingWhileLearningIsOff();
    void forgetsLearned();
    void relearnsAfterDeleting();
    void withoutBase();
    void withEmptyBase();
    void nextLetters_data();
    void nextLetters();
    void learnedWordsCountForLetters();
};

void TestPredictor::predicts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");

    // Case, umlauts and "ß" do not matter in matching; the usual spelling is offered.
    QTest::newRow("capitals and sharp s") << u"die STRA"_s << QStringList{u"Straße"_s, u"Strand"_s};
    QTest::newRow("sharp s typed") << u"die straß"_s << QStringList{u"Straße"_s};
    QTest::newRow("capital sharp s typed") << u"die STRAẞ"_s << QStringList{u"Straße"_s};
    QTest::newRow("umlaut") << u"ich grü"_s << QStringList{u"Grüße"_s, u"grün"_s};
    QTest::newRow("capital umlaut") << u"ich ÄR"_s << QStringList{u"Ärger"_s, u"ärgern"_s};
    QTest::newRow("decomposed umlaut") << u"ich A\u0308r"_s << QStringList{u"Ärger"_s, u"ärgern"_s};
    // Those that follow the previous word, then the most frequent; at the start of a sentence
    // with a capital.
    QTest::newRow("pairs, then by count")
        << u"ich bin m"_s << QStringList{u"müde"_s, u"mir"_s, u"mit"_s, u"mich"_s, u"mitten"_s};
    QTest::newRow("sentence start")
        << u"m"_s << QStringList{u"Mit"_s, u"Mich"_s, u"Mir"_s, u"Müde"_s, u"Mitten"_s};
    QTest::newRow("after a full stop")
        << u"Hallo. mi"_s << QStringList{u"Mit"_s, u"Mich"_s, u"Mir"_s, u"Mitten"_s};
    QTest::newRow("in quotes") << u"Er sagte „ha"_s << QStringList{u"Haus"_s, u"Hallo"_s};
    // Never the word begun itself.
    QTest::newRow("whole word") << u"ich mit"_s << QStringList{u"mitten"_s};
    QTest::newRow("whole word, other case") << u"ich MIT"_s << QStringList{u"mitten"_s};
    QTest::newRow("nothing longer") << u"ich haus"_s << QStringList();
    QTest::newRow("nothing matches") << u"ich xy"_s << QStringList();
    // After a blank, the likely next words.
    QTest::newRow("next after ich")
        << u"ich_"_s << QStringList{u"bin"_s, u"ich"_s, u"die"_s, u"und"_s, u"ein"_s};
    QTest::newRow("next after bin")
        << u"Ich bin_"_s << QStringList{u"müde"_s, u"ich"_s, u"mir"_s, u"die"_s, u"und"_s};
    QTest::newRow("next at text start")
        << u""_s << QStringList{u"Ich"_s, u"Die"_s, u"Und"_s, u"Ein"_s, u"Bin"_s};
    QTest::newRow("pair beats count") << u"die s"_s << QStringList{u"Straße"_s, u"Strand"_s};
    // Offensive words wait until the user has written them.
    QTest::newRow("offensive word held back") << u"ich bin ein A"_s << QStringList{u"Arm"_s};
    // Nothing completes a number or a word with a mark in it.
    QTest::newRow("number") << u"ich bin 5"_s << QStringList();
    QTest::newRow("number in a word") << u"ich m5"_s << QStringList();
    QTest::newRow("comma after the word") << u"ich bin,"_s << QStringList();
    QTest::newRow("hyphen") << u"eine e-"_s << QStringList{u"E-Mail"_s};
    QTest::newRow("apostrophe") << u"es geht'"_s << QStringList{u"geht's"_s};
}

void TestPredictor::predicts() {
    QFETCH(QString, text);
    QFETCH(QStringList, words);

    Predictor predictor;
    predictor.SetBase(Model());
    QCOMPARE(predictor.Predict(text, 5), words);
}

void TestPredictor::offersNoMoreThanAsked() {
    Predictor predictor;
    predictor.SetBase(Model());
    QCOMPARE(predictor.Predict(u"ich_"_s, 1), QStringList{u"bin"_s});
    QCOMPARE(predictor.Predict(u"ich_"_s, 8).size(), 8);
    QCOMPARE(predictor.Predict(u"ich_"_s, 0), QStringList());
    QCOMPARE(predictor.Predict(u"ich_"_s, -1), QStringList());
    QCOMPARE(predictor.Predict(u"ich_"_s, 100).size(), Model()->WordCount() - 1); // not Arsch
}

void TestPredictor::offensiveWordsOnceLearned() {
    Predictor predictor;
    predictor.SetBase(Model());
    Write(predictor, u"du bist ein Arsch und"_s);
    QCOMPARE(predictor.Predict(u"ich bin ein A"_s, 5), QStringList({u"Arsch"_s, u"Arm"_s}));
}

void TestPredictor::learnsOnlyOnceTheNextWordIsBegun() {
    Predictor predictor;
    predictor.SetBase(Model());
    const QString later = u"ich mag Z"_s;

    Write(predictor, u"ich mag Zwiebelkuchen_"_s);
    QCOMPARE(predictor.Predict(later, 5), QStringList());
    QVERIFY(!predictor.User().Tables().FindWord(u"zwiebelkuchen"_s));
    // The slip corrected in time is never learned.
    QVERIFY(!predictor.Observe(u"ich mag Zwiebelkuche"_s));
    QVERIFY(!predictor.Observe(u"ich mag Zwiebelkuchen_"_s));
    QVERIFY(predictor.Observe(u"ich mag Zwiebelkuchen s"_s));
    QCOMPARE(predictor.Predict(later, 5), QStringList{u"Zwiebelkuchen"_s});
    QCOMPARE(predictor.Predict(u"Z"_s, 5), QStringList{u"Zwiebelkuchen"_s});
    QCOMPARE(predictor.Predict(u"ich mag zwiebelk"_s, 5), QStringList{u"Zwiebelkuchen"_s});
}

void TestPredictor::learnedWordsComeFirst() {
    Predictor predictor;
    predictor.SetBase(Model());
    QCOMPARE(predictor.Predict(u"ich m"_s, 1), QStringList{u"mit"_s});
    Write(predictor, u"ich bin müde und müde und"_s);
    QCOMPARE(predictor.Predict(u"ich m"_s, 1), QStringList{u"müde"_s});
    // A word only the user writes, too.
    Write(predictor, u"ich bin müde und müde und Mimi mag Mimi s"_s);
    QCOMPARE(predictor.Predict(u"ich mi"_s, 1), QStringList{u"Mimi"_s});
}

void TestPredictor::recentWordsComeFirst() {
    Predictor predictor;
    predictor.SetBase(Model());
    Write(predictor, u"ich mag Zebras und Zwiebeln und"_s);
    QCOMPARE(predictor.Predict(u"ich Z"_s, 5), QStringList({u"Zwiebeln"_s, u"Zebras"_s}));
    Write(predictor, u"ich mag Zebras und Zwiebeln und Zebras s"_s);
    QCOMPARE(predictor.Predict(u"ich Z"_s, 5), QStringList({u"Zebras"_s, u"Zwiebeln"_s}));
}

void TestPredictor::learnsPairs() {
    Predictor predictor;
    predictor.SetBase(Model());
    Write(predictor, u"ich esse Kuchen und Brot und"_s);
    QCOMPARE(predictor.Predict(u"ich esse_"_s, 1), QStringList{u"Kuchen"_s});
    const UserWords::Data& user = predictor.User().Tables();
    QVERIFY(user.FindPair(u"esse", u"kuchen"));
    QVERIFY(user.FindPair(u"ich", u"esse"));
    QCOMPARE(user.pairs.size(), 4); // the last word is not yet confirmed
}

void TestPredictor::learnsSentenceStartInUsualForm() {
    Predictor predictor;
    predictor.SetBase(Model());
    // "Ich" and "Und" are capitalised for their sentences alone; "Lisa" is not known.
    Write(predictor, u"Ich sehe Lisa. Und Lisa sieht mich. Lisa lacht. Mimi lacht. Hier"_s);
    const UserWords::Data& user = predictor.User().Tables();
    QCOMPARE(user.FindWord(u"ich"_s)->written, u"ich"_s);
    QCOMPARE(user.FindWord(u"und"_s)->written, u"und"_s);
    QCOMPARE(user.FindWord(u"lisa"_s)->written, u"Lisa"_s);
    QCOMPARE(user.FindWord(u"lisa"_s)->count, 3u);
    QCOMPARE(user.FindWord(u"mimi"_s)->written, u"Mimi"_s);
    // No pair across the end of a sentence.
    QVERIFY(!user.FindPair(u"mich", u"lisa"));
    QVERIFY(user.FindPair(u"und", u"lisa"));

    // Once written within a sentence, that spelling counts, also at a sentence start.
    Write(predictor, u"ich mag eBay und"_s);
    Write(predictor, u"ich mag eBay und. EBay ist"_s);
    QCOMPARE(user.FindWord(u"ebay"_s)->written, u"eBay"_s);
    QCOMPARE(predictor.Predict(u"ich mag eb"_s, 5), QStringList{u"eBay"_s});
    // A word the base knows is offered as the base spells it.
    Write(predictor, u"ich mag HAUS und"_s);
    QCOMPARE(predictor.Predict(u"ich ha"_s, 1), QStringList{u"Haus"_s});
}

void TestPredictor::learnsNothingWhileLearningIsOff() {
    Predictor predictor;
    predictor.SetBase(Model());
    predictor.SetLearning(false);
    QVERIFY(!predictor.Learning());
    Write(predictor, u"ich mag Zwiebelkuchen sehr"_s);
    QVERIFY(predictor.User().IsEmpty());
    QCOMPARE(predictor.Predict(u"ich Z"_s, 5), QStringList());
    // Turned on again, only what is written from then on is learned.
    predictor.SetLearning(true);
    QVERIFY(predictor.Observe(u"ich mag Zwiebelkuchen sehr g"_s));
    QCOMPARE(predictor.User().WordCount(), 1);
    QVERIFY(predictor.User().Tables().FindWord(u"sehr"_s));
}

void TestPredictor::forgetsLearned() {
    Predictor predictor;
    predictor.SetBase(Model());
    Write(predictor, u"ich mag Zwiebelkuchen sehr"_s);
    QCOMPARE(predictor.Predict(u"ich Z"_s, 5), QStringList{u"Zwiebelkuchen"_s});
    predictor.ForgetLearned();
    QVERIFY(predictor.User().IsEmpty());
    QCOMPARE(predictor.Predict(u"ich Z"_s, 5), QStringList());
    // The words still in the text are not learned again.
    QVERIFY(!predictor.Observe(u"ich mag Zwiebelkuchen sehr_"_s));
    QVERIFY(predictor.User().IsEmpty());
    QVERIFY(predictor.Observe(u"ich mag Zwiebelkuchen sehr g"_s));
    QCOMPARE(predictor.User().WordCount(), 1);
}

void TestPredictor::relearnsAfterDeleting() {
    Predictor predictor;
    Write(predictor, u"ich bin müde s"_s);
    QCOMPARE(predictor.User().WordCount(), 3);
    // Deleting shortens what was seen; written on, the words are confirmed anew.
    QVERIFY(!predictor.Observe(u"ich bin"_s));
    QVERIFY(predictor.Observe(u"ich bin froh"_s));
    QVERIFY(predictor.Observe(u"ich bin froh s"_s));
    const UserWords::Data& user = predictor.User().Tables();
    QVERIFY(user.FindWord(u"froh"_s));
    QCOMPARE(user.FindWord(u"bin"_s)->count, 2u);
    QCOMPARE(user.FindWord(u"müde"_s)->count, 1u);
}

void TestPredictor::withoutBase() {
    Predictor predictor;
    QCOMPARE(predictor.Predict(u"ich m"_s, 5), QStringList());
    QCOMPARE(predictor.Predict(QString(), 5), QStringList());
    Write(predictor, u"ich mag Mimi und Milch sehr"_s);
    // The latest first; what followed the previous word before that.
    QCOMPARE(predictor.Predict(u"du m"_s, 5), QStringList({u"Milch"_s, u"Mimi"_s, u"mag"_s}));
    QCOMPARE(predictor.Predict(u"ich m"_s, 5), QStringList({u"mag"_s, u"Milch"_s, u"Mimi"_s}));
    QCOMPARE(predictor.Predict(u"ich mag_"_s, 1), QStringList{u"Mimi"_s});
    QCOMPARE(predictor.Predict(u"M"_s, 5), QStringList({u"Milch"_s, u"Mimi"_s, u"Mag"_s}));
    // The base data arriving later joins in.
    predictor.SetBase(Model());
    QCOMPARE(predictor.Predict(u"ich mü"_s, 5), QStringList{u"müde"_s});
}

void TestPredictor::withEmptyBase() {
    Predictor predictor;
    predictor.SetBase(BaseModel::Parse("# Zeigwort-Grunddaten 1\n"));
    QCOMPARE(predictor.Predict(u"ich m"_s, 5), QStringList());
    Write(predictor, u"ich mag Mimi s"_s);
    QCOMPARE(predictor.Predict(u"ich mi"_s, 5), QStringList{u"Mimi"_s});
}

void TestPredictor::nextLetters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("letters");

    // By the summed frequency of the words each letter begins.
    QTest::newRow("nothing written") << u""_s << 5 << u"midue"_s;
    QTest::newRow("fewer asked") << u""_s << 2 << u"mi"_s;
    QTest::newRow("none asked") << u""_s << 0 << QString();
    // Without a pair, the frequent words beginning "mi" outweigh "müde"...
    QTest::newRow("word begun") << u"die m"_s << 3 << u"iü"_s;
    // ...after "bin" the pair puts "müde" first.
    QTest::newRow("after a word") << u"ich bin m"_s << 3 << u"üi"_s;
    QTest::newRow("case ignored") << u"ICH BIN M"_s << 3 << u"üi"_s;
    QTest::newRow("within a word") << u"die mit"_s << 3 << u"t"_s;
    QTest::newRow("offensive words give nothing") << u"Ar"_s << 3 << u"m"_s;
    QTest::newRow("a word ends here") << u"mitten"_s << 3 << QString();
    QTest::newRow("no word completes a number") << u"ich 3"_s << 3 << QString();
    // The first letters of the words after "bin": "müde" and "mir" put "m" far ahead.
    QTest::newRow("after a blank") << u"ich bin_"_s << 2 << u"mi"_s;
}

void TestPredictor::nextLetters() {
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QString, letters);
    Predictor predictor;
    predictor.SetBase(Model());
    QCOMPARE(predictor.NextLetters(text, count), letters);
}

void TestPredictor::learnedWordsCountForLetters() {
    Predictor predictor;
    predictor.SetBase(Model());
    QCOMPARE(predictor.NextLetters(u"die m"_s, 2), u"iü"_s);
    Write(predictor, u"Mango Mango Mango und"_s);
    QCOMPARE(predictor.NextLetters(u"die m"_s, 2), u"ai"_s);
    Predictor alone;
    alone.SetUserWords(predictor.User());
    QCOMPARE(alone.NextLetters(u"die m"_s, 2), u"a"_s);
}

QTEST_APPLESS_MAIN(TestPredictor)
#include "test_predictor.moc"
