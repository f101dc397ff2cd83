// Parsed settings files shared while the file on disk is unchanged: every kind of change is
// seen, however the file was changed, and a file changed just now is not shared at all.
#include "settings/parsedinicache.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace {
// Immediately settled: the stamps alone decide.
constexpr qint64 NoSettling = 0;

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

timespec ModificationTime(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return info.st_mtim;
}

void SetModificationTime(const QString& path, timespec time) {
    const timespec times[2] = {{0, UTIME_OMIT}, time};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

QString ValueOf(const std::shared_ptr<const ParsedIniCache::Parsed>& parsed) {
    return parsed->document.Value(u"S", u"K").value_or(QStringLiteral("(none)"));
}
} // namespace

class TestParsedIniCache : public QObject {
    Q_OBJECT

private slots:
    void unchangedFileIsShared();
    void changeIsSeen_data();
    void changeIsSeen();
    void forgottenFileIsReadAgain();
    void fileChangedJustNowIsNotShared();
};

void TestParsedIniCache::unchangedFileIsShared() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    WriteFile(path, "[S]\r\nK=eins\r\n");
    ParsedIniCache cache(NoSettling);
    const auto first = cache.Load(path);
    QCOMPARE(first->status, FileContent::Status::Read);
    QCOMPARE(ValueOf(first), QStringLiteral("eins"));
    QCOMPARE(cache.Load(path), first);
    QCOMPARE(cache.Load(path), first);
}

void TestParsedIniCache::changeIsSeen_data() {
    QTest::addColumn<QString>("change");
    // The same size each time, so that the size alone cannot tell.
    QTest::newRow("written in place, new modification time") << "in place";
    QTest::newRow("written in place, modification time put back") << "in place, time back";
    QTest::newRow("replaced by another file with the same modification time") << "replaced";
    QTest::newRow("removed") << "removed";
}

void TestParsedIniCache::changeIsSeen() {
    QFETCH(QString, change);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    WriteFile(path, "[S]\r\nK=eins\r\n");
    const timespec written = ModificationTime(path);
    ParsedIniCache cache(NoSettling);
    const auto before = cache.Load(path);
    QCOMPARE(ValueOf(before), QStringLiteral("eins"));
    QCOMPARE(cache.Load(path), before);

    if (change == QLatin1String("in place")) {
        WriteFile(path, "[S]\r\nK=zwei\r\n");
        SetModificationTime(path, {written.tv_sec + 1, written.tv_nsec});
    } else if (change == QLatin1String("in place, time back")) {
        WriteFile(path, "[S]\r\nK=zwei\r\n");
        SetModificationTime(path, written);
    } else if (change == QLatin1String("replaced")) {
        const QString other = dir.filePath(QStringLiteral("other.ini"));
        WriteFile(other, "[S]\r\nK=zwei\r\n");
        SetModificationTime(other, written);
        QCOMPARE(
            std::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()),
            0);
    } else {
        QVERIFY(QFile::remove(path));
    }
    if (change != QLatin1String("removed")) {
        // Only what the size and the modification time cannot show has changed.
        QCOMPARE(QFileInfo(path).size(), before->document.Serialize().size());
        if (change != QLatin1String("in place")) {
            QCOMPARE(ModificationTime(path).tv_sec, written.tv_sec);
            QCOMPARE(ModificationTime(path).tv_nsec, written.tv_nsec);
        }
    }

    const auto after = cache.Load(path);
    QVERIFY(after != before);
    if (change == QLatin1String("removed")) {
        QCOMPARE(after->status, FileContent::Status::Missing);
    } else {
        QCOMPARE(after->status, FileContent::Status::Read);
        QCOMPARE(ValueOf(after), QStringLiteral("zwei"));
    }
    // What the first parse said stays as it was for whoever holds it.
    QCOMPARE(ValueOf(before), QStringLiteral("eins"));
}

// The program's own writes: the file is read afresh after them, whatever its stamp says.
void TestParsedIniCache::forgottenFileIsReadAgain() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    WriteFile(path, "[S]\r\nK=eins\r\n");
    ParsedIniCache cache(NoSettling);
    const auto first = cache.Load(path);
    cache.Forget(path);
    const auto second = cache.Load(path);
    QVERIFY(second != first);
    QCOMPARE(ValueOf(second), QStringLiteral("eins"));
    QCOMPARE(cache.Load(path), second);
}

// Within the file system's clock step a second change could leave every stamp as it was: a
// file changed within the settling time is read on each load, and shared once it has settled.
void TestParsedIniCache::fileChangedJustNowIsNotShared() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    WriteFile(path, "[S]\r\nK=eins\r\n");
    ParsedIniCache cache;
    const auto first = cache.Load(path);
    QCOMPARE(ValueOf(first), QStringLiteral("eins"));
    QVERIFY(cache.Load(path) != first);
    QTRY_VERIFY_WITH_TIMEOUT(cache.Load(path) == cache.Load(path),
                             int(3 * ParsedIniCache::kSettledNs / 1'000'000));
}

QTEST_GUILESS_MAIN(TestParsedIniCache)
#include "test_parsedinicache.moc"
