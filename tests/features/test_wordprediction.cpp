// Word prediction as the board uses it: the base data loaded in the background, the file of
// learned words read, set aside, written and read back, and nothing touched while it is off.
#include "features/wordprediction.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

using namespace std::chrono_literals;

namespace {
// Also part of the expected problem messages, which spell the name out, so a change here has to be
// made there too.
const QString FileName = QStringLiteral("Zeigwort-Woerter.txt");

// Learn is left at its default, and the tests that learn words rely on that being on.
PredictionSettings On(int count = 5) {
    PredictionSettings settings;
    settings.Enabled = true;
    settings.Count = count;
    return settings;
}

// Builds the file of learned words: a header, then one line of tab-separated fields for each word,
// with the last field counting up from 1. The pair Zwoggelbrot and 9 becomes W, Zwoggelbrot, 9, 1.
QByteArray Learned(const QList<QPair<QString, int>>& words) {
    QByteArray content = "# Zeigwort-Gelernt 1\n";
    int use = 1;
    for (const auto& [word, count] : words)
        content += "W\t" + word.toUtf8() + '\t' + QByteArray::number(count) + '\t' +
                   QByteArray::number(use++) + '\n';
    return content;
}

// A failed check here marks the test as failed but returns from this helper only; the calling test
// runs on.
void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// A file that cannot be opened gives the same empty result as an empty one, so tests that care
// check for its existence separately.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The names in the directory but the one given.
QStringList OtherFiles(const QTemporaryDir& dir, const QString& name) {
    // Directories are listed as well as files, so anything visible left beside the learned words
    // shows up.
    QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    names.removeAll(name);
    return names;
}
} // namespace

// init and cleanup run around each test and each data row, so every one starts with an empty
// directory of its own.
class TestWordPrediction : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void baseDataLoadsInTheBackground();
    void offTouchesNothing();
    void suggestionsFillTheCount_data();
    void suggestionsFillTheCount();
    void learnedWordsAreOffered();
    void corruptFileIsSetAside();
    void unreadableFileStopsSaving();
    void learnedWordsSavedAndReadBack();
    void saveNowWritesAtOnce();
    void withoutLearningNothingIsWritten();
    void failedWriteReportedOnce();
    void forgetLearnedEmptiesTheFile();
    void turningOffDropsTheBaseData();
    void dyingWhileLoadingIsSafe();

private:
    // Usable only between init and cleanup, while dir is set.
    [[nodiscard]] QString Path() const { return dir->filePath(FileName); }

    std::unique_ptr<QTemporaryDir> dir;
};

void TestWordPrediction::init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

// Whatever the load is doing, the object of the next test must not get its result.
void TestWordPrediction::cleanup() {
    // The order matters: first the worker has to finish and post its result, then the posted
    // events are delivered. The other way round a late result would stay queued for the next test.
    // The directory goes last, when nothing works in it any more.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    dir.reset();
}

void TestWordPrediction::baseDataLoadsInTheBackground() {
    WordPrediction prediction;
    QSignalSpy loaded(&prediction, &WordPrediction::BaseDataLoaded);
    QVERIFY(!prediction.BaseLoaded());
    // The description without base data, kept to show below that loading really changes it.
    const QString before = prediction.BaseDescription();
    prediction.SetSettings(On());
    // Handed over through this thread's event loop, never inside the call.
    QVERIFY(!prediction.BaseLoaded());
    QCOMPARE(loaded.count(), 0);
    // Spins the event loop until the signal has come, which is what lets the result in at all.
    QTRY_COMPARE(loaded.count(), 1);
    QVERIFY(prediction.BaseLoaded());
    // The built-in data loaded directly serves as the reference for what the background load must
    // deliver.
    QCOMPARE(prediction.BaseDescription(), BaseModel::LoadBuiltIn()->Description());
    QVERIFY(prediction.BaseDescription() != before);
    // Settings that keep it on load nothing again.
    PredictionSettings more = On(8);
    prediction.SetSettings(more);
    // Time for a wrongly started second load to arrive; without it the count would be 1 in any
    // case.
    QTest::qWait(100);
    QCOMPARE(loaded.count(), 1);
}

void TestWordPrediction::offTouchesNothing() {
    // Content that would be set aside and reported if the file were read, so any reading shows.
    const QByteArray corrupt = "kein Wortschatz\n";
    WriteFile(Path(), corrupt);
    WordPrediction prediction;
    prediction.SetUserWordsPath(Path());
    // So short that a save, were one started, would fall well within the wait below.
    prediction.SetSaveDelay(1ms);
    QSignalSpy problems(&prediction, &WordPrediction::Problem);
    QSignalSpy loaded(&prediction, &WordPrediction::BaseDataLoaded);
    PredictionSettings off = On();
    off.Enabled = false;
    prediction.SetSettings(off);
    // The underscore stands for a blank just typed. With prediction on, these two steps would
    // finish words and so teach them.
    prediction.TextChanged(QStringLiteral("Ich bin müde und du_"));
    prediction.TextChanged(QStringLiteral("Ich bin müde und du bist"));
    prediction.SaveNow();
    QTest::qWait(100);
    QCOMPARE(problems.count(), 0);
    QCOMPARE(loaded.count(), 0);
    QVERIFY(!prediction.BaseLoaded());
    QCOMPARE(ReadFile(Path()), corrupt);
    QCOMPARE(OtherFiles(*dir, FileName), QStringList());
    // Even while off the answer has the full count, five empty strings, so a caller can fill a
    // fixed row without asking for the state.
    QCOMPARE(prediction.Suggestions(QStringLiteral("Ich b")), QStringList(5, QString()));
}

void TestWordPrediction::suggestionsFillTheCount_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("one, nothing written") << 1 << QString();
    QTest::newRow("five, word begun") << 5 << QStringLiteral("Ich b");
    QTest::newRow("eight, after a blank") << 8 << QStringLiteral("Ich_");
    QTest::newRow("eight, nothing matches") << 8 << QStringLiteral("xqzjv");
}

void TestWordPrediction::suggestionsFillTheCount() {
    QFETCH(int, count);
    QFETCH(QString, text);
    WordPrediction prediction;
    QSignalSpy loaded(&prediction, &WordPrediction::BaseDataLoaded);
    prediction.SetSettings(On(count));
    // Asked before the event loop has run, so the base data cannot be there yet; the count holds
    // all the same.
    QCOMPARE(prediction.Suggestions(text).size(), count);
    QTRY_COMPARE(loaded.count(), 1);
    const QStringList words = prediction.Suggestions(text);
    QCOMPARE(words.size(), count);
    // The words come first, the empty fill after them.
    const qsizetype filled = words.indexOf(QString());
    if (filled >= 0)
        QCOMPARE(words.mid(filled), QStringList(count - filled, QString()));
}

void TestWordPrediction::learnedWordsAreOffered() {
    // Written before the prediction is turned on, since turning it on is what reads the file.
    WriteFile(Path(), Learned({{QStringLiteral("Zwoggelbrot"), 9}}));
    WordPrediction prediction;
    prediction.SetUserWordsPath(Path());
    QSignalSpy problems(&prediction, &WordPrediction::Problem);
    prediction.SetSettings(On(3));
    // Before the base data arrives the learned words are there already.
    QVERIFY(prediction.Suggestions(QStringLiteral("Ich mag Zwogg"))
                .contains(QStringLiteral("Zwoggelbrot")));
    QCOMPARE(problems.count(), 0);
}

void TestWordPrediction::corruptFileIsSetAside() {
    const QByteArray corrupt = "kein Wortschatz\n";
    WriteFile(Path(), corrupt);
    WordPrediction prediction;
    prediction.SetUserWordsPath(Path());
    QSignalSpy problems(&prediction, &WordPrediction::Problem);
    prediction.SetSettings(On());
    // Already reported when SetSettings returns: the learned words are read inside the call,
    // unlike the base data.
    QCOMPARE(problems.count(), 1);
    const QStringList aside = OtherFiles(*dir, FileName);
    QCOMPARE(aside.size(), 1);
    // The damaged content is moved, not changed, so it can still be looked at or rescued.
    QCOMPARE(ReadFile(dir->filePath(aside[0])), corrupt);
    // The message has to name the file as it is really called in the directory, so the name is
    // taken from there and not assumed.
    QCOMPARE(
        problems[0][0].toString(),
        QStringLiteral("Die Datei „Zeigwort-Woerter.txt“ mit den gelernten Wörtern war "
                       "beschädigt. Sie liegt jetzt unter „%1“; die Vorhersage lernt von vorn.")
            .arg(aside[0]));
    // Turned off and on again, the file is not read a second time.
    PredictionSettings off = On();
    off.Enabled = false;
    prediction.SetSettings(off);
    prediction.SetSettings(On());
    QCOMPARE(problems.count(), 1);
}

// A directory where the file should be: it cannot be read, and nothing is written over it.
void TestWordPrediction::unreadableFileStopsSaving() {
    // Opening a directory as a file fails, which gives an unreadable file without depending on
    // access rights.
    QVERIFY(QDir(dir->path()).mkdir(FileName));
    WordPrediction prediction;
    prediction.SetUserWordsPath(Path());
    prediction.SetSaveDelay(1ms);
    QSignalSpy problems(&prediction, &WordPrediction::Problem);
    prediction.SetSettings(On());
    QCOMPARE(problems.count(), 1);
    QCOMPARE(problems[0][0].toString(),
             QStringLiteral("Die Datei „Zeigwort-Woerter.txt“ mit den gelernten Wörtern kann nicht "
                            "gelesen werden. Gelerntes wird nicht gespeichert."));
    prediction.TextChanged(QStringLiteral("Zwoggelbrot schmeckt_"));
    prediction.TextChanged(QStringLiteral("Zwoggelbrot schmeckt g"));
    // Longer than the save delay, so the timed save gets its chance before SaveNow tries the
    // direct way. Neither may write or report a second problem.
    QTest::qWait(50);
    prediction.SaveNow();
    QCOMPARE(problems.count(), 1);
    QVERIFY(QFileInfo(Path()).isDir());
    QCOMPARE(OtherFiles(*dir, FileName), QStringList());
}

void TestWordPrediction::learnedWordsSavedAndReadBack() {
    {
        // The block ends the first object's life before the second one reads the file, so the word
        // can only come from the disk.
        WordPrediction prediction;
        prediction.SetUserWordsPath(Path());
        prediction.SetSaveDelay(20ms);
        prediction.SetSettings(On());
        // The made-up word is not offered beforehand, so finding it later proves that it was
        // learned.
        QVERIFY(!prediction.Suggestions(QStringLiteral("Zwogg"))
                     .contains(QStringLiteral("Zwoggelbrot")));
        prediction.TextChanged(QStringLiteral("Z"));
        prediction.TextChanged(QStringLiteral("Zwoggelbrot_"));
        // More than twice the save delay: a missing file here means nothing was learned yet, not
        // that the save is still pending.
        QTest::qWait(50);
        QVERIFY(!QFile::exists(Path())); // a word is learned once the next one is begun
        prediction.TextChanged(QStringLiteral("Zwoggelbrot s"));
        // Saved a little later, without being asked.
        QTRY_VERIFY(QFile::exists(Path()));
    }
    WordPrediction again;
    again.SetUserWordsPath(Path());
    QSignalSpy problems(&again, &WordPrediction::Problem);
    again.SetSettings(On());
    QCOMPARE(problems.count(), 0);
    QVERIFY(
        again.Suggestions(QStringLiteral("Ich mag Zwogg")).contains(QStringLiteral("Zwoggelbrot")));
}

void TestWordPrediction::saveNowWritesAtOnce() {
    WordPrediction prediction;
    prediction.SetUserWordsPath(Path());
    prediction.SetSettings(On());
    // No save delay is set and no event loop runs before SaveNow, so the file cannot appear
    // through the timer.
    prediction.TextChanged(QStringLiteral("Zwoggelbrot s"));
    QVERIFY(!QFile::exists(Path()));
    prediction.SaveNow();
    QVERIFY(QFile::exists(Path()));
    const std::optional<UserWords> words = UserWords::Parse(ReadFile(Path()));
    QVERIFY(words);
    // Zwoggelbrot alone is counted. The s after the blank has merely been begun and is not
    // learned.
    QCOMPARE(words->WordCount(), 1);
}

void TestWordPrediction::withoutLearningNothingIsWritten() {
    WordPrediction prediction;
    prediction.SetUserWordsPath(Path());
    prediction.SetSaveDelay(1ms);
    PredictionSettings settings = On();
    // The prediction stays on, so this separates not learning from being turned off.
    settings.Learn = false;
    prediction.SetSettings(settings);
    prediction.TextChanged(QStringLiteral("Zwoggelbrot s"));
    QTest::qWait(50);
    prediction.SaveNow();
    QVERIFY(!QFile::exists(Path()));
    // The word is not kept in memory either, not just left out of the file.
    QVERIFY(!prediction.Suggestions(QStringLiteral("Ich mag Zwogg"))
                 .contains(QStringLiteral("Zwoggelbrot")));
}

// A file where the directory should be: nothing can be written below it.
void TestWordPrediction::failedWriteReportedOnce() {
    WriteFile(dir->filePath(QStringLiteral("kein-verzeichnis")), "x");
    // The parent of this path is a regular file, so creating anything below it fails whatever
    // rights the user has.
    const QString path = dir->filePath(QStringLiteral("kein-verzeichnis/") + FileName);
    WordPrediction prediction;
    prediction.SetUserWordsPath(path);
    QSignalSpy problems(&prediction, &WordPrediction::Problem);
    prediction.SetSettings(On());
    QCOMPARE(problems.count(), 0); // a missing file is no problem
    prediction.TextChanged(QStringLiteral("Zwoggelbrot s"));
    prediction.SaveNow();
    QCOMPARE(problems.count(), 1);
    QCOMPARE(problems[0][0].toString(),
             QStringLiteral("In „Zeigwort-Woerter.txt“ kann nicht geschrieben werden."));
    // Finishes another word, so the second save has something new to write and fails anew; the
    // problem is still reported once.
    prediction.TextChanged(QStringLiteral("Zwoggelbrot schmeckt g"));
    prediction.SaveNow();
    QCOMPARE(problems.count(), 1);
    // What was learned is still offered.
    QVERIFY(prediction.Suggestions(QStringLiteral("Ich mag Zwogg"))
                .contains(QStringLiteral("Zwoggelbrot")));
}

void TestWordPrediction::forgetLearnedEmptiesTheFile() {
    WriteFile(Path(), Learned({{QStringLiteral("Zwoggelbrot"), 9}}));
    WordPrediction prediction;
    prediction.SetUserWordsPath(Path());
    prediction.SetSettings(On());
    QVERIFY(
        prediction.Suggestions(QStringLiteral("Zwogg")).contains(QStringLiteral("Zwoggelbrot")));
    prediction.ForgetLearned();
    QVERIFY(
        !prediction.Suggestions(QStringLiteral("Zwogg")).contains(QStringLiteral("Zwoggelbrot")));
    // Read without any waiting or SaveNow: ForgetLearned writes at once. The file stays valid and
    // holds no words, so a restart does not bring them back.
    const std::optional<UserWords> words = UserWords::Parse(ReadFile(Path()));
    QVERIFY(words);
    QVERIFY(words->IsEmpty());
}

void TestWordPrediction::turningOffDropsTheBaseData() {
    WordPrediction prediction;
    QSignalSpy loaded(&prediction, &WordPrediction::BaseDataLoaded);
    prediction.SetSettings(On());
    QTRY_COMPARE(loaded.count(), 1);
    PredictionSettings off = On();
    off.Enabled = false;
    prediction.SetSettings(off);
    // Dropped within the call, without waiting for the event loop.
    QVERIFY(!prediction.BaseLoaded());
    // Off and on again before a load ends: only the last load counts.
    prediction.SetSettings(On());
    // Comes before the load just started can hand anything over, since no events are processed
    // between these calls. Its result is out of date and must be discarded.
    prediction.SetSettings(off);
    prediction.SetSettings(On());
    // One from the first load above and one from the last; a count of 3 would mean that the
    // abandoned load was delivered too.
    QTRY_COMPARE(loaded.count(), 2);
    // Gives the abandoned load time to arrive late, which the check above could miss.
    QTest::qWait(100);
    QCOMPARE(loaded.count(), 2);
    QVERIFY(prediction.BaseLoaded());
}

void TestWordPrediction::dyingWhileLoadingIsSafe() {
    // Held by pointer so that it can be destroyed while its load is still under way. The spy
    // outlives it and can still be asked.
    auto prediction = std::make_unique<WordPrediction>();
    QSignalSpy loaded(prediction.get(), &WordPrediction::BaseDataLoaded);
    prediction->SetSettings(On());
    prediction.reset();
    // The worker may finish after its receiver is gone. Waiting and then delivering events brings
    // out any access to the dead object within this test.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(loaded.count(), 0);
}

// Supplies the application object whose event loop the background results and the save timer
// depend on.
QTEST_MAIN(TestWordPrediction)
#include "test_wordprediction.moc"
