// The learned words: learning, their file format, its size limit, and reading and writing the
// file, a corrupt one set aside.
#include "prediction/userwords.h"
#include "prediction/userwordsdata.h"

#include <QtTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Checks the table of learned words in memory, its text form and the file it is kept in. Learn
// takes a word and the one before it, and advances a step counter that dates each use; the steps
// decide what is forgotten when a limit is reached. Serialize and Parse must mirror each other,
// and Parse refuses a whole text for one bad line. UserWordsFile adds the disk: reading reports a
// status, moves a corrupt file aside where it can, and writing replaces the file or leaves it
// alone. The file tests share a temporary directory made afresh for each test.
const QByteArray Header = "# Zeigwort-Gelernt 1\n";

// The text returned on failure differs from the contents the tests write, so an unreadable file
// cannot pass for an empty one in a comparison.
[[nodiscard]] QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Opening with WriteOnly alone truncates an existing file, so nothing of the old contents stays
// behind a shorter text.
[[nodiscard]] bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Goes through chmod itself so that the tests can set the exact mode of a directory.
[[nodiscard]] bool SetMode(const QString& path, int mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
}

// Distinct words in the order they sort in, so that each is added at the end of the table.
[[nodiscard]] QString NumberedWord(const QString& stem, int number) {
    QString word = stem;
    // Each digit of the number, padded to five places, becomes a letter from a to j: 12 turns into
    // "00012" and then "aaabc". The padding makes the alphabetical order the numerical one, which
    // holds up to 99999.
    for (const QChar digit : QString::number(number).rightJustified(5, u'0'))
        word += QChar(u'a' + digit.digitValue());
    return word;
}

// Seven calls, so steps 1 to 7. "Grüße" is learned at steps 2 and 6, both times after "Liebe",
// which leaves six words and four pairs. An empty previous word stands for the start of a sentence
// and makes no pair. Tests below rely on these numbers.
[[nodiscard]] UserWords Sample() {
    UserWords words;
    words.Learn(u"Liebe"_s, QString());
    words.Learn(u"Grüße"_s, u"Liebe"_s);
    words.Learn(u"aus"_s, u"Grüße"_s);
    words.Learn(u"der"_s, u"aus"_s);
    words.Learn(u"Straße"_s, u"der"_s);
    words.Learn(u"Grüße"_s, u"Liebe"_s);
    words.Learn(u"ÄRGER"_s, QString());
    return words;
}

} // namespace

// init and cleanup are called by Qt Test around each test function and each of its data rows, so
// no row sees files left by another.
class TestUserWords : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void learnsCountsAndRecency();
    void totalIsTheSumAtTheLargestCount();
    void learnsOnAfterTheLargestStep();
    void roundTrip();
    void parsesWhatItWrites_data();
    void parsesWhatItWrites();
    void refusesWhatItWouldNotWrite_data();
    void refusesWhatItWouldNotWrite();
    void forgetsLeastRecentlyUsedWords();
    void forgetsLeastRecentlyUsedPairs();
    void trimsAFileTooLarge();

    void fileMissing();
    void fileRead();
    void fileCorruptIsSetAside_data();
    void fileCorruptIsSetAside();
    void fileCorruptInWriteProtectedDirectory();
    void fileThatIsADirectory();
    void writeReplaces();

private:
    // The file does not exist until a test creates it.
    [[nodiscard]] QString Path() const { return m_dir->filePath(u"gelernt.txt"_s); }
    // Owns the directory; destroying the object deletes it with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// If this check fails, the test function is not run, so Path() is never used on an invalid
// directory.
void TestUserWords::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Runs after a failed test too. Write permission has to be restored before the reset, as the files
// in the directory could not be deleted without it.
void TestUserWords::cleanup() {
    (void)SetMode(m_dir->path(), 0700); // made read-only by a test
    m_dir.reset();
}

void TestUserWords::learnsCountsAndRecency() {
    const UserWords words = Sample();
    const UserWords::Data& data = words.Tables();
    QCOMPARE(words.WordCount(), 6);
    QCOMPARE(words.PairCount(), 4);
    // Each learned word moves the step on by one, whether it is new or already known.
    QCOMPARE(data.step, 7u);
    QCOMPARE(data.totalCount, 7u);
    const auto* greeting = data.FindWord(u"grüße"_s);
    QVERIFY(greeting);
    QCOMPARE(greeting->count, 2u);
    QCOMPARE(greeting->lastUse, 6u);
    QCOMPARE(data.FindWord(u"ärger"_s)->written, u"ÄRGER"_s); // as written
    const auto* pair = data.FindPair(u"liebe", u"grüße");
    QVERIFY(pair);
    QCOMPARE(pair->count, 2u);
    QCOMPARE(pair->lastUse, 6u);
    // Pairs are looked up by folded forms but keep the words as they were written.
    QCOMPARE(pair->first, u"Liebe"_s);
    QVERIFY(!data.FindPair(QString(), u"liebe")); // it began a sentence

    // The latest spelling is kept.
    UserWords again = words;
    // Learned on a copy, so that the original can show below that it did not change with it.
    again.Learn(u"Ärger"_s, QString());
    QCOMPARE(again.Tables().FindWord(u"ärger"_s)->written, u"Ärger"_s);
    QCOMPARE(again.Tables().FindWord(u"ärger"_s)->count, 2u);
    QCOMPARE(words.Tables().FindWord(u"ärger"_s)->count, 1u); // a copy is a copy

    // What is no word is not learned.
    again.Learn(u"42"_s, QString());
    again.Learn(QString(), u"Ärger"_s);
    QCOMPARE(again.WordCount(), 6);

    again.Clear();
    QVERIFY(again.IsEmpty());
    // Clearing resets the step as well, so learning starts again as in a new table.
    QCOMPARE(again.Tables().step, 0u);
}

// A count that can grow no more: the total of all counts, which the scores are divided by,
// stays their sum, as the file reads back.
void TestUserWords::totalIsTheSumAtTheLargestCount() {
    // The count of "Haus" is the largest a 32-bit number holds. With the 2 of "Baum" the total is
    // 4294967297, which needs 64 bits.
    const auto parsed = UserWords::Parse(Header + "W\tHaus\t4294967295\t1\nW\tBaum\t2\t2\n");
    QVERIFY(parsed);
    UserWords words = *parsed;
    QCOMPARE(words.Tables().totalCount, quint64(4294967297));
    words.Learn(u"Haus"_s, QString());
    QCOMPARE(words.Tables().FindWord(u"haus"_s)->count, 4294967295u);
    // The use is still dated although the count stands still: the latest step in the file is 2, so
    // this one is 3. Otherwise a word used constantly would look old and be forgotten.
    QCOMPARE(words.Tables().FindWord(u"haus"_s)->lastUse, quint64(3));
    QCOMPARE(words.Tables().totalCount, quint64(4294967297));
    // "Baum" can still grow, from 2 to 3, so here the total does rise by one.
    words.Learn(u"Baum"_s, u"Haus"_s);
    QCOMPARE(words.Tables().totalCount, quint64(4294967298));
    const auto again = UserWords::Parse(words.Serialize());
    QVERIFY(again);
    QCOMPARE(again->Tables().totalCount, words.Tables().totalCount);
}

// A file whose latest step is the largest number there is: the next step must not wrap round to
// the oldest, which the word just learned would be forgotten as first. The order of the others
// stays.
void TestUserWords::learnsOnAfterTheLargestStep() {
    // The last use of "Haus" is 2^64 - 1. The pair with step 9 lies between the two words, so the
    // test sees whether words and pairs keep their order among one another, not just within their
    // own table.
    const auto parsed = UserWords::Parse(Header + "W\tHaus\t1\t18446744073709551615\n"
                                                  "W\tBaum\t1\t7\n"
                                                  "P\tder\tBaum\t1\t9\n");
    QVERIFY(parsed);
    UserWords words = *parsed;
    words.Learn(u"Auto"_s, u"Haus"_s);
    const auto& tables = words.Tables();
    const quint64 learned = tables.FindWord(u"auto"_s)->lastUse;
    QCOMPARE(tables.step, learned);
    // A word and the pair learned with it share one step.
    QCOMPARE(tables.FindPair(u"haus"_s, u"auto"_s)->lastUse, learned);
    const quint64 house = tables.FindWord(u"haus"_s)->lastUse;
    const quint64 pair = tables.FindPair(u"der"_s, u"baum"_s)->lastUse;
    const quint64 tree = tables.FindWord(u"baum"_s)->lastUse;
    // Only the order is compared, not the numbers. No step above that of "Haus" is left, so the
    // existing steps have to be moved down to make room for the new one.
    QVERIFY(tree < pair);
    QVERIFY(pair < house);
    QVERIFY(house < learned);
    const auto again = UserWords::Parse(words.Serialize());
    QVERIFY(again);
    QCOMPARE(again->Serialize(), words.Serialize());
}

void TestUserWords::roundTrip() {
    const UserWords words = Sample();
    const QByteArray bytes = words.Serialize();
    QVERIFY(bytes.startsWith(Header));
    // The fields are kind, spelling, count and last use: learned twice, last at step 6. A pair has
    // both words before the two numbers.
    QVERIFY(bytes.contains("W\tGrüße\t2\t6\n"));
    QVERIFY(bytes.contains("P\tLiebe\tGrüße\t2\t6\n"));
    const auto parsed = UserWords::Parse(bytes);
    QVERIFY(parsed);
    // Comparing the text again covers spellings, counts, steps and the order of the lines in one
    // go.
    QCOMPARE(parsed->Serialize(), bytes);
    QCOMPARE(parsed->WordCount(), words.WordCount());
    QCOMPARE(parsed->PairCount(), words.PairCount());
    // The step comes back as the largest last use in the text, here 7 from "ÄRGER".
    QCOMPARE(parsed->Tables().step, words.Tables().step);
    QCOMPARE(parsed->Tables().totalCount, words.Tables().totalCount);
    QCOMPARE(parsed->Tables().FindWord(u"straße"_s)->written, u"Straße"_s);
}

void TestUserWords::parsesWhatItWrites_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("pairs");

    // A table in which nothing was learned is valid, unlike an empty text, which has no header.
    QTest::newRow("header only") << Header << 0 << 0;
    QTest::newRow("empty lines and comments") << Header + "\n# Kommentar\nW\tHaus\t3\t7\n\n"
                                              << 1 << 0;
    QTest::newRow("line ends of another system") << Header + "W\tHaus\t3\t7\r\n" << 1 << 0;
    // The two spellings fold to the same form and so end up as one entry.
    QTest::newRow("one spelling twice") << Header + "W\tHaus\t3\t7\nW\tHAUS\t1\t9\n" << 1 << 0;
    // A pair stands on its own here and is kept without its words being listed; the base data, in
    // contrast, drops pairs of unknown words.
    QTest::newRow("pair of words not listed") << Header + "P\tmein\tHaus\t1\t2\n" << 0 << 1;
}

void TestUserWords::parsesWhatItWrites() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, words);
    QFETCH(int, pairs);

    const auto parsed = UserWords::Parse(bytes);
    QVERIFY(parsed);
    QCOMPARE(parsed->WordCount(), words);
    QCOMPARE(parsed->PairCount(), pairs);
}

// Apart from the empty text and the two header rows, each row has a good header and one bad line.
// That line makes Parse refuse everything, where BaseModel::Parse would skip it and read on.
void TestUserWords::refusesWhatItWouldNotWrite_data() {
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("no header") << QByteArray("W\tHaus\t3\t7\n");
    QTest::newRow("base data header") << QByteArray("# Zeigwort-Grunddaten 1\nW\tHaus\t3\n");
    QTest::newRow("word without last use") << Header + "W\tHaus\t3\n";
    QTest::newRow("count 0") << Header + "W\tHaus\t0\t7\n";
    QTest::newRow("count not a number") << Header + "W\tHaus\tdrei\t7\n";
    QTest::newRow("negative last use") << Header + "W\tHaus\t3\t-7\n";
    QTest::newRow("word without letters") << Header + "W\t123\t3\t7\n";
    QTest::newRow("two words") << Header + "W\tmein Haus\t3\t7\n";
    QTest::newRow("pair without last use") << Header + "P\tmein\tHaus\t3\n";
    QTest::newRow("unknown kind") << Header + "X\tHaus\t3\t7\n";
    // 0xe4 is "ä" in Latin-1; in UTF-8 it would have to be followed by two continuation bytes, not
    // by "u".
    QTest::newRow("not UTF-8") << Header + "W\tH\xe4us\t3\t7\n";
    // 0xc3 begins a two-byte character whose second byte is missing, as when a file was only
    // partly written.
    QTest::newRow("cut off in a character") << Header + "W\tH\xc3";
}

void TestUserWords::refusesWhatItWouldNotWrite() {
    QFETCH(QByteArray, bytes);
    QVERIFY(!UserWords::Parse(bytes));
}

void TestUserWords::forgetsLeastRecentlyUsedWords() {
    UserWords words;
    for (int i = 0; i < UserWords::MaxWords; ++i)
        words.Learn(NumberedWord(u"wort"_s, i), QString());
    // Exactly the limit is still allowed; nothing is forgotten until one more word arrives.
    QCOMPARE(words.WordCount(), UserWords::MaxWords);
    // The first word used again is now the second oldest; the second one goes.
    words.Learn(NumberedWord(u"wort"_s, 0), QString());
    // Word 0 has just been given the latest step, so word 1 now has the oldest and makes way for
    // the new word.
    words.Learn(u"neu"_s, QString());
    QCOMPARE(words.WordCount(), UserWords::MaxWords);
    QVERIFY(words.Tables().FindWord(NumberedWord(u"wort"_s, 0)));
    QVERIFY(words.Tables().FindWord(u"neu"_s));
    QVERIFY(!words.Tables().FindWord(NumberedWord(u"wort"_s, 1)));
    QVERIFY(words.Tables().FindWord(NumberedWord(u"wort"_s, 2)));
    // Added up afresh to show that the count of the forgotten word was taken off the total. Word 0
    // counts 2 and the others 1, which makes MaxWords + 1.
    quint64 total = 0;
    for (const auto& word : words.Tables().words)
        total += word.count;
    QCOMPARE(words.Tables().totalCount, total);
}

void TestUserWords::forgetsLeastRecentlyUsedPairs() {
    // Few words, many pairs of them.
    QStringList vocabulary;
    // 240 words allow 240 * 240 = 57600 different pairs. This must stay above MaxPairs, or the
    // loops below end before the limit is passed.
    for (int i = 0; i < 240; ++i)
        vocabulary.append(NumberedWord(u"w"_s, i));
    UserWords words;
    int pairs = 0;
    // Stops after MaxPairs + 1 calls, one pair too many. No pair comes twice, so exactly the first
    // one learned has to go.
    for (int first = 0; first < vocabulary.size() && pairs <= UserWords::MaxPairs; ++first) {
        for (int second = 0; second < vocabulary.size() && pairs <= UserWords::MaxPairs;
             ++second, ++pairs)
            words.Learn(vocabulary[second], vocabulary[first]);
    }
    QCOMPARE(words.PairCount(), UserWords::MaxPairs);
    const auto& table = words.Tables();
    QVERIFY(!table.FindPair(vocabulary[0], vocabulary[0])); // the oldest
    QVERIFY(table.FindPair(vocabulary[0], vocabulary[1]));
    // The pairs are learned in the order they sort in, so the newest is also the last in the
    // table.
    QCOMPARE(table.pairs.back().lastUse, table.step); // the newest is kept
    QCOMPARE(words.WordCount(), vocabulary.size());
}

void TestUserWords::trimsAFileTooLarge() {
    QByteArray bytes = Header;
    const int extra = 5;
    // Steps rise with the number, but the names do not sort that way: "wort10" comes before
    // "wort2". Dropping from one end of the sorted table would therefore remove the wrong words.
    for (int i = 0; i < UserWords::MaxWords + extra; ++i)
        bytes += "W\twort" + QByteArray::number(i) + "\t1\t" + QByteArray::number(i + 1) + "\n";
    const auto parsed = UserWords::Parse(bytes);
    QVERIFY(parsed);
    // A text over the limit is cut down to it, not refused as a corrupt one would be.
    QCOMPARE(parsed->WordCount(), UserWords::MaxWords);
    for (int i = 0; i < extra; ++i)
        QVERIFY(!parsed->Tables().FindWord(u"wort"_s + QString::number(i)));
    // The boundary: "wort5" with last use 6 is the oldest word that still fits.
    QVERIFY(parsed->Tables().FindWord(u"wort"_s + QString::number(extra)));
    QCOMPARE(parsed->Tables().totalCount, quint64(UserWords::MaxWords));
    // The step is the largest last use in the text and is not lowered by the trimming.
    QCOMPARE(parsed->Tables().step, quint64(UserWords::MaxWords + extra));
}

void TestUserWords::fileMissing() {
    const UserWordsFile file = UserWordsFile::Read(Path());
    // No file yet has its own status, apart from one that is there but cannot be read.
    QCOMPARE(file.status, UserWordsFile::Status::Missing);
    QVERIFY(file.words.IsEmpty());
    QVERIFY(file.setAsideAs.isEmpty());
}

void TestUserWords::fileRead() {
    QVERIFY(WriteBytes(Path(), Sample().Serialize()));
    const UserWordsFile file = UserWordsFile::Read(Path());
    QCOMPARE(file.status, UserWordsFile::Status::Read);
    QCOMPARE(file.words.Serialize(), Sample().Serialize());
    QVERIFY(file.setAsideAs.isEmpty());
}

void TestUserWords::fileCorruptIsSetAside_data() {
    QTest::addColumn<QStringList>("taken"); // names beside the file already in use
    QTest::addColumn<QString>("expected");

    QTest::newRow("first") << QStringList() << u".defekt"_s;
    QTest::newRow("first taken") << QStringList{u".defekt"_s} << u".defekt-2"_s;
    QTest::newRow("two taken") << QStringList{u".defekt"_s, u".defekt-2"_s} << u".defekt-3"_s;
    // The first free name is taken, counting up from the bare suffix, and not the one after the
    // highest number in use.
    QTest::newRow("a gap is used") << QStringList{u".defekt"_s, u".defekt-3"_s} << u".defekt-2"_s;
}

void TestUserWords::fileCorruptIsSetAside() {
    QFETCH(QStringList, taken);
    QFETCH(QString, expected);

    // The header is right, but the count is not a number and the last use is missing.
    const QByteArray corrupt = Header + "W\tHaus\tkaputt\n";
    QVERIFY(WriteBytes(Path(), corrupt));
    // Each occupied name gets contents of its own, so the check at the end would notice one being
    // overwritten.
    for (const QString& suffix : taken)
        QVERIFY(WriteBytes(Path() + suffix, "schon da " + suffix.toUtf8()));

    const UserWordsFile file = UserWordsFile::Read(Path());
    QCOMPARE(file.status, UserWordsFile::Status::SetAside);
    QVERIFY(file.words.IsEmpty());
    QCOMPARE(file.setAsideAs, Path() + expected);
    QCOMPARE(ReadBytes(file.setAsideAs), corrupt);
    // The corrupt file was moved, not copied, so the path is free for a new file.
    QVERIFY(!QFile::exists(Path()));
    for (const QString& suffix : taken)
        QCOMPARE(ReadBytes(Path() + suffix), "schon da " + suffix.toUtf8());
}

void TestUserWords::fileCorruptInWriteProtectedDirectory() {
    // Without any write bit the directory is write-protected, for root too.
    const QByteArray corrupt = "kein Gelerntes";
    QVERIFY(WriteBytes(Path(), corrupt));
    // The file has to be written first, as creating it needs the write permission taken away here.
    // Moving it aside would need that permission too.
    QVERIFY(SetMode(m_dir->path(), 0555));
    const UserWordsFile file = UserWordsFile::Read(Path());
    // A corrupt file that cannot be moved is reported as unreadable, and it stays in place byte
    // for byte.
    QCOMPARE(file.status, UserWordsFile::Status::Unreadable);
    QVERIFY(file.words.IsEmpty());
    QVERIFY(file.setAsideAs.isEmpty());
    QCOMPARE(ReadBytes(Path()), corrupt);
    QVERIFY(!QFile::exists(Path() + u".defekt"_s));
}

void TestUserWords::fileThatIsADirectory() {
    QVERIFY(QDir(m_dir->path()).mkdir(u"gelernt.txt"_s));
    const UserWordsFile file = UserWordsFile::Read(Path());
    // Neither missing nor corrupt: something is there, but it has no contents to read. It must not
    // be renamed, although the directory around it would permit that.
    QCOMPARE(file.status, UserWordsFile::Status::Unreadable);
    QVERIFY(QFileInfo(Path()).isDir());
    QVERIFY(!QFile::exists(Path() + u".defekt"_s));
}

void TestUserWords::writeReplaces() {
    QVERIFY(UserWordsFile::Write(Path(), Sample()));
    QCOMPARE(ReadBytes(Path()), Sample().Serialize());

    UserWords more = Sample();
    more.Learn(u"Tschüss"_s, QString());
    // The second write meets an existing file, the first one did not; both cases have to work.
    QVERIFY(UserWordsFile::Write(Path(), more));
    const UserWordsFile file = UserWordsFile::Read(Path());
    QCOMPARE(file.status, UserWordsFile::Status::Read);
    QCOMPARE(file.words.WordCount(), Sample().WordCount() + 1);
    // The one name in the list shows that replacing leaves no second visible file in the
    // directory.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{u"gelernt.txt"_s});

    // Where the file cannot be replaced, it is left as it was.
    QVERIFY(SetMode(m_dir->path(), 0555));
    // Only the directory is protected; the mode of the file itself was not touched. Write must
    // still report failure, and the longer text from before must survive whole.
    QVERIFY(!UserWordsFile::Write(Path(), Sample()));
    QCOMPARE(ReadBytes(Path()), more.Serialize());
}

// No application object is created, so what these tests call has to work without one.
QTEST_APPLESS_MAIN(TestUserWords)
#include "test_userwords.moc"
