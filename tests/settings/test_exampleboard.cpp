// The example boards: found in their folder with their descriptions and pictures, and copied
// into a user's folder without what only describes them and without touching the user's files.
#include "core/zeigworterror.h"
#include "settings/exampleboard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks how example boards are found in a folder, described and copied to a user's folder. Most
// tests build small example folders in a temporary directory with Write, list them with InFolder
// and then look at the fields, the picture path or the result of CopyTo. The copy tests use a
// second directory for the user, except where the target is missing on purpose. The last test goes
// through the examples in the source tree and demands a description for each.
class TestExampleBoard : public QObject {
    Q_OBJECT

private slots:
    void inFolder_data();
    void inFolder();
    void picture();
    void copyTo();
    void copyKeepsTheUsersFiles();
    void copyIntoAFolderThatCannotBeWritten();
    void shippedExamplesAllDescribed();
};

namespace {
// Creates the missing folders on the way, so a test can name "a/Zeigwort.ini" straight away. A
// failing QVERIFY returns from this helper only: the test is marked as failed, but its code runs
// on.
void Write(const QString& path, const QByteArray& content) {
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A file that is missing or cannot be opened gives empty bytes, which differ from any content the
// tests expect.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Each row: folder -> files ("name=content", '|' between them), then the titles and lines found.
void TestExampleBoard::inFolder_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("suits");
    // The folders are created in reverse order, so the expected order must come from sorting in
    // InFolder. The first line of a description is the title and the second says whom the board
    // suits.
    QTest::newRow("described, in the order of their folders' names")
        << QStringList{QStringLiteral("woerter/Zeigwort.ini=[Tafel]"),
                       QStringLiteral("woerter/Beschreibung.txt=Wörter\nFür den Anfang\n"),
                       QStringLiteral("buchstaben/Zeigwort.ini=[Tafel]"),
                       QStringLiteral("buchstaben/Beschreibung.txt=Buchstaben\nZum Schreiben")}
        << QStringList{QStringLiteral("Buchstaben"), QStringLiteral("Wörter")}
        << QStringList{QStringLiteral("Zum Schreiben"), QStringLiteral("Für den Anfang")};
    QTest::newRow("without a description: the folder's name")
        << QStringList{QStringLiteral("eigene/Zeigwort.ini=[Tafel]")}
        << QStringList{QStringLiteral("eigene")} << QStringList{QString()};
    // The first line holds nothing but its line end, CR included, and must count as empty. The
    // second line is still used, without its CR.
    QTest::newRow("an empty first line: the folder's name")
        << QStringList{QStringLiteral("eigene/Zeigwort.ini=[Tafel]"),
                       QStringLiteral("eigene/Beschreibung.txt=\r\nFür alle\r\n")}
        << QStringList{QStringLiteral("eigene")} << QStringList{QStringLiteral("Für alle")};
    // A folder counts as an example because of its Zeigwort.ini; a description alone does not make
    // it one.
    QTest::newRow("a folder without a board is none")
        << QStringList{QStringLiteral("leer/Beschreibung.txt=Leer\nNichts"),
                       QStringLiteral("a/Zeigwort.ini=[Tafel]")}
        << QStringList{QStringLiteral("a")} << QStringList{QString()};
    QTest::newRow("files beside the folders are none")
        << QStringList{QStringLiteral("Zeigwort.ini=[Tafel]")} << QStringList{} << QStringList{};
    QTest::newRow("nothing") << QStringList{} << QStringList{} << QStringList{};
}

void TestExampleBoard::inFolder() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, suits);
    QTemporaryDir dir;
    // Splits at the first '=' only, so a content with further '=' signs stays whole. The text is
    // written as UTF-8, the form in which the descriptions are expected.
    for (const QString& file : files)
        Write(dir.filePath(file.section(u'=', 0, 0)), file.section(u'=', 1).toUtf8());
    const QList<ExampleBoard> boards = ExampleBoard::InFolder(dir.path());
    QStringList foundTitles;
    QStringList foundSuits;
    for (const ExampleBoard& board : boards) {
        foundTitles << board.title;
        foundSuits << board.suits;
        // Each board must lie directly in the searched folder. Both paths are made canonical
        // because the temporary directory may be reached through a symbolic link.
        QCOMPARE(QFileInfo(board.folder).dir().canonicalPath(), QDir(dir.path()).canonicalPath());
    }
    QCOMPARE(foundTitles, titles);
    QCOMPARE(foundSuits, suits);
}

void TestExampleBoard::picture() {
    QTemporaryDir dir;
    Write(dir.filePath(QStringLiteral("a/Zeigwort.ini")), "[Tafel]");
    Write(dir.filePath(QStringLiteral("b/Zeigwort.ini")), "[Tafel]");
    Write(dir.filePath(QStringLiteral("b/Bild.png")), "png");
    const QList<ExampleBoard> boards = ExampleBoard::InFolder(dir.path());
    // Stops the test before the indexing below if a board is missing.
    QCOMPARE(boards.size(), 2);
    QCOMPARE(boards[0].Picture(), QString());
    QCOMPARE(boards[1].Picture(), QDir(boards[1].folder).filePath(QStringLiteral("Bild.png")));
}

// The board's files, byte for byte, writable by the user also when the examples are not.
void TestExampleBoard::copyTo() {
    QTemporaryDir examples;
    QTemporaryDir user;
    // 0xC4 and 0xD6 are single-byte umlauts and not valid UTF-8 here, so a copy that decoded and
    // encoded the text would change them.
    const QByteArray board = "[Tafel]\r\nAnzahl=1\r\nZeile1_Text=\xC4;\xD6\r\n";
    const QByteArray words = "# Zeigwort-Gelernt 1\n";
    Write(examples.filePath(QStringLiteral("a/Zeigwort.ini")), board);
    Write(examples.filePath(QStringLiteral("a/Zeigwort-Woerter.txt")), words);
    Write(examples.filePath(QStringLiteral("a/Beschreibung.txt")), "A\nB\n");
    Write(examples.filePath(QStringLiteral("a/Bild.png")), "png");
    // Makes the sources read-only, as in an installed program. A plain file copy would hand these
    // permissions on, and the user could not save the board; the last check covers that.
    for (const QString& name :
         {QStringLiteral("Zeigwort.ini"), QStringLiteral("Zeigwort-Woerter.txt")})
        QVERIFY(QFile::setPermissions(examples.filePath(QStringLiteral("a/") + name),
                                      QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                          QFileDevice::ReadOther));
    const QList<ExampleBoard> boards = ExampleBoard::InFolder(examples.path());
    QCOMPARE(boards.size(), 1);
    boards[0].CopyTo(user.path());
    // The description and the picture must stay behind. The word list comes first because '-'
    // sorts before '.'.
    QCOMPARE(QDir(user.path()).entryList(QDir::Files, QDir::Name),
             QStringList({QStringLiteral("Zeigwort-Woerter.txt"), QStringLiteral("Zeigwort.ini")}));
    QCOMPARE(Read(user.filePath(QStringLiteral("Zeigwort.ini"))), board);
    QCOMPARE(Read(user.filePath(QStringLiteral("Zeigwort-Woerter.txt"))), words);
    QVERIFY(QFileInfo(user.filePath(QStringLiteral("Zeigwort.ini"))).isWritable());
}

void TestExampleBoard::copyKeepsTheUsersFiles() {
    QTemporaryDir examples;
    QTemporaryDir user;
    Write(examples.filePath(QStringLiteral("a/Zeigwort.ini")), "[Tafel]\r\n");
    Write(examples.filePath(QStringLiteral("a/Zeigwort-Saetze.txt")), "Beispiel\n");
    // The user already has a file with the same name as one in the example. It must keep its
    // content, and the copying must still go on to bring over the board.
    Write(user.filePath(QStringLiteral("Zeigwort-Saetze.txt")), "Eigener Satz\n");
    ExampleBoard::InFolder(examples.path()).at(0).CopyTo(user.path());
    QCOMPARE(Read(user.filePath(QStringLiteral("Zeigwort-Saetze.txt"))),
             QByteArray("Eigener Satz\n"));
    QCOMPARE(Read(user.filePath(QStringLiteral("Zeigwort.ini"))), QByteArray("[Tafel]\r\n"));
}

void TestExampleBoard::copyIntoAFolderThatCannotBeWritten() {
    QTemporaryDir examples;
    Write(examples.filePath(QStringLiteral("a/Zeigwort.ini")), "[Tafel]\r\n");
    // Neither "fehlt" nor "auch" exists. CopyTo must not create them but throw, with the target
    // folder named in its message.
    const QString missing = examples.filePath(QStringLiteral("fehlt/auch"));
    try {
        ExampleBoard::InFolder(examples.path()).at(0).CopyTo(missing);
        QFAIL("copied into a folder that does not exist");
    } catch (const SettingsWriteError& error) {
        QVERIFY2(error.Message().contains(missing), qPrintable(error.Message()));
        QVERIFY(error.Message().contains(QStringLiteral("kann nicht geschrieben werden")));
    }
}

// Every example that comes with the program says what it is and whom it suits.
void TestExampleBoard::shippedExamplesAllDescribed() {
    // The build supplies ZEIGWORT_SOURCE_DIR as a string literal, which the compiler joins with
    // the rest of the path.
    const QString shipped = QStringLiteral(ZEIGWORT_SOURCE_DIR "/data/beispiele");
    const QList<ExampleBoard> boards = ExampleBoard::InFolder(shipped);
    // InFolder leaves out folders without a board, so equal counts mean that no shipped folder
    // lacks its Zeigwort.ini.
    QCOMPARE(boards.size(), QDir(shipped).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
    // Needed because the counts would also agree, as 0 and 0, if the folder were missing or empty.
    QVERIFY(!boards.isEmpty());
    for (const ExampleBoard& board : boards) {
        // A title equal to the folder's name is what a board without a description gets. A new
        // example therefore needs a first line that differs from its folder's name, and a second
        // line that is not empty.
        QVERIFY2(board.title != QFileInfo(board.folder).fileName(), qPrintable(board.folder));
        QVERIFY2(!board.suits.isEmpty(), qPrintable(board.folder));
    }
}

QTEST_GUILESS_MAIN(TestExampleBoard)
#include "test_exampleboard.moc"
