#include "settings/inidocument.h"
#include "settings/inifile.h"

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

// A save killed at any moment leaves the settings file whole: the content of the save before or
// of the save that was killed, never a mix, never empty. A temporary file it leaves behind
// neither disturbs the next start nor survives the next save.
class TestSaveCrash : public QObject {
    Q_OBJECT

private slots:
    void killedSavesLeaveAWholeFile();
    void onlyAbandonedTemporariesAreRemoved();

private:
    [[nodiscard]] const QByteArray& Expected(int generation);

    QHash<int, QByteArray> m_expected;
};

namespace {

constexpr int kKills = 200;

const QString kFileName = QStringLiteral("Zeigwort.ini");

void Save(const QString& path, int generation) {
    IniFile ini(path);
    for (const SaveCrashContent::Entry& entry : SaveCrashContent::Entries(generation))
        ini.WriteString(entry.section, entry.key, entry.value);
    ini.Close();
}

} // namespace

// The bytes of a save of that generation: every save writes the same keys in the same order,
// so they do not depend on what the file held before.
const QByteArray& TestSaveCrash::Expected(int generation) {
    auto found = m_expected.find(generation);
    if (found == m_expected.end()) {
        IniDocument document;
        for (const SaveCrashContent::Entry& entry : SaveCrashContent::Entries(generation))
            document.SetValue(entry.section, entry.key, entry.value);
        found = m_expected.insert(generation, document.Serialize());
    }
    return *found;
}

void TestSaveCrash::killedSavesLeaveAWholeFile() {
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(kFileName);
    const QRegularExpression temporaryName(QStringLiteral("^\\.Zeigwort\\.ini\\.[0-9a-z]+\\.tmp$"));

    const quint32 seed = QRandomGenerator::system()->generate();
    qInfo("random seed %u", seed);
    QRandomGenerator random(seed);

    int generation = 1;
    Save(path, generation);
    QCOMPARE(ReadBytes(path), Expected(generation));

    qint64 nanosecondsPerSave = 0;
    int killedBeforeRename = 0;
    int killedAfterRename = 0;
    int temporariesLeft = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        QProcess saver;
        saver.start(QStringLiteral(SAVECRASH_SAVER), {path, QString::number(generation + 1)});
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
        const bool old = bytes == Expected(completed);
        QVERIFY2(old || bytes == Expected(completed + 1),
                 qPrintable(QStringLiteral("kill %1: the file is neither generation %2 nor %3 "
                                           "(%4 bytes)")
                                .arg(kill)
                                .arg(completed)
                                .arg(completed + 1)
                                .arg(bytes.size())));
        old ? ++killedBeforeRename : ++killedAfterRename;

        const QStringList entries = Entries(dir.path());
        QVERIFY(entries.contains(kFileName));
        for (const QString& entry : entries) {
            if (entry != kFileName) {
                QVERIFY2(temporaryName.match(entry).hasMatch(), qPrintable(entry));
                ++temporariesLeft;
            }
        }

        // The next start reads the file as it is, and its save leaves nothing else behind.
        const int found = old ? completed : completed + 1;
        QCOMPARE(
            IniFile(path).ReadInteger(QStringLiteral("Tafel"), QStringLiteral("Generation"), -1),
            found);
        generation = found + 1;
        Save(path, generation);
        QCOMPARE(ReadBytes(path), Expected(generation));
        QCOMPARE(Entries(dir.path()), QStringList{kFileName});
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
    Save(path, 1);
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
    Save(path, 2);
    QCOMPARE(ReadBytes(path), Expected(2));
    QStringList stay =
        notTemporaries + QStringList{kFileName, atWork, link, QStringLiteral("ziel")};
    stay.sort();
    QCOMPARE(Entries(dir.path()), stay);
    QCOMPARE(ReadBytes(dir.filePath(QStringLiteral("ziel"))), QByteArray("Ziel"));

    // Once that save has ended without renaming, its file is abandoned too.
    ::close(atWorkFd);
    Save(path, 3);
    stay.removeOne(atWork);
    QCOMPARE(Entries(dir.path()), stay);
    QCOMPARE(ReadBytes(path), Expected(3));
}

QTEST_GUILESS_MAIN(TestSaveCrash)
#include "test_savecrash.moc"
