// The one settings object of the program: every section read from one parse of the file as it
// is on disk, parsed again once the file changed (by the program or by hand, also within the
// file system's clock step), and every section written by it with the file rules kept and its
// holders told once.
#include "core/zeigworterror.h"
#include "settings/predictionsettings.h"
#include "settings/scansettings.h"
#include "settings/sentencesettings.h"
#include "settings/settingsstore.h"
#include "settings/speechsettings.h"
#include "settings/windowsettings.h"
#include "settingstestfiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

using namespace SettingsTestFiles;

namespace {
// Immediately settled: the stamps alone decide.
constexpr qint64 NoSettling = 0;

// Gives the stamp with its nanoseconds, so that it can be put back exactly. If stat fails the
// result is all zeros and nothing is reported.
timespec ModificationTime(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return info.st_mtim;
}

// Sets the modification time alone: UTIME_OMIT in the first entry leaves the access time as it is.
// A QCOMPARE failing in here marks the test as failed but returns from this helper only, so the
// caller's next lines still run.
void SetModificationTime(const QString& path, timespec time) {
    const timespec times[2] = {{0, UTIME_OMIT}, time};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}
} // namespace

// Writes small ini files into a temporary directory, reads and writes their sections through
// SettingsStore, and compares the values, the file's bytes, the SectionChanged signals and the
// number of parses. Where parsing matters, a ParsedIniCache made by the test is handed to the
// store, so its ParseCount covers that store's reads alone. The tests share no state: each row
// makes its own directory and store.
class TestSettingsStore : public QObject {
    Q_OBJECT

private slots:
    void readSeesTheFileAsItIsOnDisk_data();
    void readSeesTheFileAsItIsOnDisk();
    void writtenSectionIsReadAndSignalledOnce_data();
    void writtenSectionIsReadAndSignalledOnce();
    void writeProtectedFileThrowsAndSignalsNothing();
    void writeKeepsEncodingAndLineEnds_data();
    void writeKeepsEncodingAndLineEnds();
};

void TestSettingsStore::readSeesTheFileAsItIsOnDisk_data() {
    QTest::addColumn<bool>("settling");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("rate");
    // The count follows from three rounds of four sections: one parse if the cache holds
    // throughout, 1 + 1 = 2 if the edit before the third round is noticed, and 3 * 4 = 12 if no
    // read may rely on the cache.
    QTest::addColumn<qint64>("parses");
    // Three reads of several sections each, the file edited by hand (same size, its
    // modification time put back) before the third or not.
    QTest::newRow("unchanged: one parse for every section") << false << false << 3 << 1LL;
    QTest::newRow("edited by hand: parsed again") << false << true << 7 << 2LL;
    // Changed within the settling time, a file's stamp cannot be trusted: every read of every
    // section parses.
    QTest::newRow("edited by hand within the same second") << true << true << 7 << 12LL;
}

void TestSettingsStore::readSeesTheFileAsItIsOnDisk() {
    QFETCH(bool, settling);
    QFETCH(bool, edited);
    QFETCH(int, rate);
    QFETCH(qint64, parses);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    QVERIFY(WriteBytes(path, CrLfLines({"[Sprache]", "Tempo=3", "[Automatik]", "Runden=5",
                                        "[Vorhersage]", "Ein=1", "[System]", "Schrift=70"})));
    // Taken before the edit, as writing the file again moves the stamp.
    const timespec written = ModificationTime(path);
    // The cache is declared before the store that works on it, so it is destroyed after it.
    ParsedIniCache cache(settling ? ParsedIniCache::kSettledNs : NoSettling);
    const SettingsStore store(path, cache);

    for (int read = 0; read < 3; ++read) {
        if (read == 2 && edited) {
            // Only the one digit of Tempo differs, 3 against 7, so the size stays the same. With
            // the modification time put back below, neither size nor that time can show the edit.
            QVERIFY(
                WriteBytes(path, CrLfLines({"[Sprache]", "Tempo=7", "[Automatik]", "Runden=5",
                                            "[Vorhersage]", "Ein=1", "[System]", "Schrift=70"})));
            SetModificationTime(path, written);
        }
        // Each round reads four section types. The three whose lines stay the same must give the
        // same values before and after the edit.
        QCOMPARE(store.Read<ScanSettings>().Rounds, 5);
        QVERIFY(store.Read<PredictionSettings>().Enabled);
        QCOMPARE(store.Read<WindowSettings>(QRect()).BoardSize, 70);
        // The first two rounds come before a possible edit and expect 3; the third expects the
        // row's rate, 7 if edited and 3 if not.
        QCOMPARE(store.Read<SpeechSettings>().Rate, read == 2 ? rate : 3);
    }
    QCOMPARE(cache.ParseCount(), parses);
}

// The column holds the name the signal must carry, while the row's name picks the branch in the
// test. Two rows share the section Automatik: one writes it whole, the other its step times alone.
void TestSettingsStore::writtenSectionIsReadAndSignalledOnce_data() {
    QTest::addColumn<QString>("section");
    QTest::newRow("Sprache") << QStringLiteral("Sprache");
    QTest::newRow("Automatik") << QStringLiteral("Automatik");
    QTest::newRow("Automatik, step times alone") << QStringLiteral("Automatik");
    QTest::newRow("Vorhersage") << QStringLiteral("Vorhersage");
    QTest::newRow("Sätze") << QStringLiteral("Sätze");
    QTest::newRow("System") << QStringLiteral("System");
}

void TestSettingsStore::writtenSectionIsReadAndSignalledOnce() {
    QFETCH(QString, section);
    // The tag is UTF-8, which matters for the row "Sätze".
    const QString row = QString::fromUtf8(QTest::currentDataTag());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    // Only Automatik is in the file, so a write of another section has to add it.
    QVERIFY(WriteBytes(path, CrLfLines({"[Automatik]", "Runden=5", "Schrittzeit=2000"})));
    ParsedIniCache cache(NoSettling);
    SettingsStore store(path, cache);
    QCOMPARE(store.Read<ScanSettings>().Rounds, 5); // parsed before the write
    // The spy is connected after the first read and before the write, so it records whatever the
    // write emits.
    QSignalSpy changed(&store, &SettingsStore::SectionChanged);

    if (row == QLatin1String("Sprache")) {
        SpeechSettings speech;
        speech.Voice = QStringLiteral("Anna");
        store.Write(speech);
        QCOMPARE(store.Read<SpeechSettings>(), speech);
    } else if (row == QLatin1String("Automatik")) {
        ScanSettings scan;
        scan.Rounds = 8;
        store.Write(scan);
        QCOMPARE(store.Read<ScanSettings>(), scan);
    } else if (row == QLatin1String("Automatik, step times alone")) {
        ScanSettings scan;
        scan.Rounds = 8; // not written with the step times
        scan.StepTimeMs = 900;
        scan.ItemStepTimeMs = 800;
        // The member function passed along replaces the writing of the whole section. Rounds is 8
        // in the object but must still be read as 5 from the file, while both step times take the
        // new values.
        store.Write(scan, &ScanSettings::WriteStepTimes);
        const ScanSettings read = store.Read<ScanSettings>();
        QCOMPARE(read.StepTimeMs, 900);
        QCOMPARE(read.ItemStepTimeMs, 800);
        QCOMPARE(read.Rounds, 5);
    } else if (row == QLatin1String("Vorhersage")) {
        PredictionSettings prediction;
        prediction.Enabled = true;
        prediction.Count = 3;
        store.Write(prediction);
        QCOMPARE(store.Read<PredictionSettings>(), prediction);
    } else if (row == QStringLiteral("Sätze")) {
        SentenceSettings sentences;
        sentences.Enabled = true;
        sentences.Row = 4;
        store.Write(sentences);
        QCOMPARE(store.Read<SentenceSettings>(), sentences);
    } else {
        WindowSettings window;
        window.BoardSize = 66;
        window.Width = 500;
        window.Height = 400;
        store.Write(window);
        // Reading the window settings takes a rectangle as a further argument, here a null one.
        const WindowSettings read = store.Read<WindowSettings>(QRect());
        QCOMPARE(read.BoardSize, 66);
        QCOMPARE(read.Width, 500);
    }
    // Counted after the branch has also read the section back, so a signal sent by a read would
    // make this fail as well.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toString(), section);
    // The Automatik branches have checked Rounds themselves: 8 after the whole section was
    // written, 5 after the step times alone.
    if (section != QLatin1String("Automatik"))
        QCOMPARE(store.Read<ScanSettings>().Rounds, 5); // the other sections stay as they were
}

void TestSettingsStore::writeProtectedFileThrowsAndSignalsNothing() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    const QByteArray before = CrLfLines({"[Sprache]", "Tempo=3"});
    QVERIFY(WriteBytes(path, before));
    // Takes every write bit away and leaves the file readable, so that it can still be compared
    // and read below.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    SettingsStore store(path);
    QSignalSpy changed(&store, &SettingsStore::SectionChanged);
    SpeechSettings speech;
    speech.Rate = 9;
    // Reaching QFAIL means that Write returned without throwing. Only SettingsWriteError is
    // caught, and its message has to name the path.
    try {
        store.Write(speech);
        QFAIL("a write-protected file was written");
    } catch (const SettingsWriteError& error) {
        QCOMPARE(error.Message(), QStringLiteral("In %1 kann nicht geschrieben werden").arg(path));
    }
    QCOMPARE(changed.count(), 0);
    QCOMPARE(ReadBytes(path), before);
    // The rate must be the 3 of the file, not the 9 that was refused: a failed write may leave no
    // trace in what later reads give.
    QCOMPARE(store.Read<SpeechSettings>().Rate, 3);
}

void TestSettingsStore::writeKeepsEncodingAndLineEnds_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("voiceBytes");
    QTest::addColumn<bool>("crLf");
    // The umlauts in the comment line tell the encodings apart: \xfc followed by "r" is not valid
    // UTF-8, whereas \xc3\xbc is "ü" in it. The voice written later contains an "ü" too and must
    // take the same form, one byte here and two in the next row.
    QTest::newRow("Windows-1252, CR LF")
        << QByteArray("[System]\r\nSchrift=70\r\n; f\xfcr sp\xe4ter\r\n")
        << QByteArray("Stimme=J\xfcrgen\r\n") << true;
    QTest::newRow("UTF-8, LF") << QByteArray("[System]\nSchrift=70\n; f\xc3\xbcr sp\xc3\xa4ter\n")
                               << QByteArray("Stimme=J\xc3\xbcrgen\n") << false;
}

void TestSettingsStore::writeKeepsEncodingAndLineEnds() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, voiceBytes);
    QFETCH(bool, crLf);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    QVERIFY(WriteBytes(path, before));
    SettingsStore store(path);
    SpeechSettings speech;
    speech.Voice = QStringLiteral("Jürgen");
    store.Write(speech);

    const QByteArray after = ReadBytes(path);
    // The file has no section Sprache yet, so the new lines may only follow the old ones.
    QVERIFY(after.startsWith(before)); // untouched lines byte for byte
    QVERIFY(after.contains(voiceBytes));
    // Equal counts mean that every LF has its CR, in old and new lines alike. The LF file may hold
    // no CR at all.
    if (crLf)
        QCOMPARE(after.count("\r\n"), after.count('\n'));
    else
        QVERIFY(!after.contains('\r'));
    QCOMPARE(store.Read<SpeechSettings>().Voice, QStringLiteral("Jürgen"));
}

// Runs the tests with a QCoreApplication, without a GUI. The moc file is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "test_settingsstore.moc"
