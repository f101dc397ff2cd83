#include "savecrashcontent.h"
#include "settingstestfiles.h"

#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

using namespace SettingsTestFiles;
using SaveCrashContent::Kind;

Q_DECLARE_METATYPE(SaveCrashContent::Kind)

// A save killed at any moment leaves the file whole: the content of the save before or of the
// save that was killed, never a mix, never empty; so for each kind of file the program replaces
// whole. A temporary file it leaves behind neither disturbs the next start nor survives the next
// save. ctest runs the kinds as separate tests (the data tags name them).
class TestSaveCrash : public QObject {
    Q_OBJECT

private slots:
    void killedSavesLeaveAWholeFile_data();
    void killedSavesLeaveAWholeFile();
    void onlyAbandonedTemporariesAreRemoved();

private:
    [[nodiscard]] const QByteArray& Expected(Kind kind, int generation);

    QHash<qint64, QByteArray> m_expected; // by kind and generation
};

namespace {

constexpr int kKills = 200;

const QString kFileName = QStringLiteral("Zeigwort.ini");

[[nodiscard]] bool Save(const QString& path, int generation) {
    return SaveCrashContent::Save(Kind::Settings, path, generation).isEmpty();
}

} // namespace

const QByteArray& TestSaveCrash::Expected(Kind kind, int generation) {
    const qint64 key = (qint64(kind) << 32) | quint32(generation);
    auto found = m_expected.find(key);
    if (found == m_expected.end())
        found = m_expected.insert(key, SaveCrashContent::Expected(kind, generation));
    return *found;
}

void TestSaveCrash::killedSavesLeaveAWholeFile_data() {
    QTest::addColumn<Kind>("kind");
    // The tags are the kinds' names, by which ctest runs each as a test of its own.
    for (const SaveCrashContent::KindInfo& info : SaveCrashContent::kKinds)
        QTest::newRow(info.name) << info.kind;
}

void TestSaveCrash::killedSavesLeaveAWholeFile() {
    QFETCH(Kind, kind);
    const QString fileName = SaveCrashContent::FileName(kind);
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(fileName);
    const QRegularExpression temporaryName(
        QStringLiteral("^\\.%1\\.[0-9a-z]+\\.tmp$").arg(QRegularExpression::escape(fileName)));

    const quint32 seed = QRandomGenerator::system()->generate();
    qInfo("random seed %u", seed);
    QRandomGenerator random(seed);

    int generation = 1;
    QCOMPARE(SaveCrashContent::Save(kind, path, generation), QString());
    QCOMPARE(ReadBytes(path), Expected(kind, generation));

    qint64 nanosecondsPerSave = 0;
    int killedBeforeRename = 0;
    int killedAfterRename = 0;
    int temporariesLeft = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        QProcess saver;
        saver.start(QStringLiteral(SAVECRASH_SAVER),
                    {SaveCrashContent::NameOf(kind), path, QString::number(generation + 1)});
        QVERIFY(saver.waitForStarted());
        while (!saver.canReadLine())
            QVERIFY2(saver.waitForReadyRead(30000), saver.readAllStandardError().constData());
        QCOMPARE(saver.readLine(), QByteArray("ready\n"));

        if (nanosecondsPerSave == 0) {
            // The first run measures how long a save takes, for the range of the later kills.
            QElapsedTimer timer;
            timer.start();
            int saves = 0;
            while (saves < 5) {
                QVERIFY2(saver.waitForReadyRead(30000), saver.readAllStandardError().constData());
                saves = int(saver.peek(1 << 20).count('\n'));
            }
            nanosecondsPerSave = qMax<qint64>(timer.nsecsElapsed() / saves, 1000);
            qInfo("one save takes %lld us", nanosecondsPerSave / 1000);
        } else {
            // Not a wait for anything: the moment of the kill, anywhere in the first two saves.
            std::this_thread::sleep_for(
                std::chrono::nanoseconds(random.bounded(2 * nanosecondsPerSave)));
        }
        saver.kill();
        QVERIFY(saver.waitForFinished(30000));
        QVERIFY2(saver.exitStatus() == QProcess::CrashExit,
                 saver.readAllStandardError().constData());

        // The generations whose save completed, in order.
        int completed = generation;
        for (const QByteArray& line : saver.readAllStandardOutput().split('\n')) {
            if (line.isEmpty())
                continue;
            QCOMPARE(line.toInt(), completed + 1);
            ++completed;
        }

        const QByteArray bytes = ReadBytes(path);
        const bool old = bytes == Expected(kind, completed);
        QVERIFY2(old || bytes == Expected(kind, completed + 1),
                 qPrintable(QStringLiteral("kill %1: the file is neither generation %2 nor %3 "
                                           "(%4 bytes)")
                                .arg(kill)
                                .arg(completed)
                                .arg(completed + 1)
                                .arg(bytes.size())));
        old ? ++killedBeforeRename : ++killedAfterRename;

        const QStringList entries = Entries(dir.path());
        QVERIFY(entries.contains(fileName));
        for (const QString& entry : entries) {
            if (entry != fileName) {
                QVERIFY2(temporaryName.match(entry).hasMatch(), qPrintable(entry));
                ++temporariesLeft;
            }
        }

        // The next start reads the file as it is, and its save leaves nothing else behind.
        const int found = old ? completed : completed + 1;
        QVERIFY(SaveCrashContent::ReadsBackAs(kind, path, found));
        QCOMPARE(Entries(dir.path()).count(fileName), 1);
        generation = found + 1;
        QCOMPARE(SaveCrashContent::Save(kind, path, generation), QString());
        QCOMPARE(ReadBytes(path), Expected(kind, generation));
        QCOMPARE(Entries(dir.path()), QStringList{fileName});
    }
    qInfo("%d kills: %d left the file of the save before, %d the file of the killed save; %d "
          "temporary files left behind and removed by the next save",
          kKills, killedBeforeRename, killedAfterRename, temporariesLeft);
    // Kills that all fell outside the writing of a temporary file would prove little.
    QVERIFY(temporariesLeft > 0);
}

// A save removes the temporary files of killed saves of its own file, and nothing else: not the
// locked temporary file of a save still at work, not a link, not other files' temporaries.
void TestSaveCrash::onlyAbandonedTemporariesAreRemoved() {
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(kFileName);
    QVERIFY(Save(path, 1));
    QVERIFY(WriteBytes(dir.filePath(QStringLiteral("ziel")), "Ziel"));

    const QString abandoned = QStringLiteral(".Zeigwort.ini.1a2b3c.tmp");
    const QString atWork = QStringLiteral(".Zeigwort.ini.4d5e6f.tmp");
    const QString link = QStringLiteral(".Zeigwort.ini.7g8h.tmp");
    const QStringList notTemporaries = {
        QStringLiteral(".Zeigwort.ini.ABC.tmp"), QStringLiteral(".Zeigwort.ini..tmp"),
        QStringLiteral(".Zeigwort.ini.a-b.tmp"), QStringLiteral(".Zeigwort.ini.abc.tmp~"),
        QStringLiteral(".Andere.ini.abc.tmp"),   QStringLiteral("Zeigwort.ini.abc.tmp"),
    };
    QVERIFY(WriteBytes(dir.filePath(abandoned), "halb"));
    QVERIFY(WriteBytes(dir.filePath(atWork), "halb"));
    for (const QString& name : notTemporaries)
        QVERIFY(WriteBytes(dir.filePath(name), "fremd"));
    QVERIFY(QFile::link(QStringLiteral("ziel"), dir.filePath(link)));

    // A save at work holds the lock on its temporary file until the file has its final name.
    const int atWorkFd = ::open(QFile::encodeName(dir.filePath(atWork)).constData(), O_RDONLY);
    QVERIFY(atWorkFd >= 0);
    QCOMPARE(::flock(atWorkFd, LOCK_EX | LOCK_NB), 0);
    QVERIFY(Save(path, 2));
    QCOMPARE(ReadBytes(path), Expected(Kind::Settings, 2));
    QStringList stay =
        notTemporaries + QStringList{kFileName, atWork, link, QStringLiteral("ziel")};
    stay.sort();
    QCOMPARE(Entries(dir.path()), stay);
    QCOMPARE(ReadBytes(dir.filePath(QStringLiteral("ziel"))), QByteArray("Ziel"));

    // Once that save has ended without renaming, its file is abandoned too.
    ::close(atWorkFd);
    QVERIFY(Save(path, 3));
    stay.removeOne(atWork);
    QCOMPARE(Entries(dir.path()), stay);
    QCOMPARE(ReadBytes(path), Expected(Kind::Settings, 3));
}

QTEST_GUILESS_MAIN(TestSaveCrash)
#include "test_savecrash.moc"
