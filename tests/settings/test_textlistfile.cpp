// Files of texts, one a line: the saved sentences read leniently, the history read strictly and
// set aside when corrupt, both written whole.
#include "settings/textlistfile.h"
#include "settingstestfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace SettingsTestFiles;

// Makes the nested enum known to Qt's metatype system. The macro has to stand outside any
// namespace, hence before the unnamed one below.
Q_DECLARE_METATYPE(TextListFile::ReadResult::Status)

namespace {
using Status = TextListFile::ReadResult::Status;

// Named because in a literal it could not be told from an ordinary blank.
const QString NoBreakSpace = QStringLiteral("\u00A0");

// Nobody but the owner could read or write the file or directory; root can anyway.
[[nodiscard]] bool Lock(const QString& path) {
    // An empty set of permissions clears every bit.
    return QFile::setPermissions(path, QFileDevice::Permissions());
}

// Leaves reading and entering: files inside can still be listed and read, but none can be created,
// renamed or removed.
[[nodiscard]] bool WriteProtect(const QString& directory) {
    return QFile::setPermissions(directory, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                QFileDevice::ReadOther | QFileDevice::ExeOther);
}

// Gives the owner everything back. The execute bit is needed for a directory, which cannot be
// entered without it; files get it too, as one helper serves both.
[[nodiscard]] bool Unprotect(const QString& path) {
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
}
} // namespace

// Puts bytes into a file in a fresh temporary directory, calls TextListFile on it, and compares
// status and texts as well as the bytes and the directory's entries afterwards. The same file name
// serves for both readers: ReadSentences accepts what it can, whereas ReadHistory refuses doubtful
// content and moves the file away under another name. Write is checked against exact bytes and
// then through both readers. init and cleanup surround each data row, so a row may lock or rename
// files without touching the next.
class TestTextListFile : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before and cleanup after every test function, and for every row of one
    // with data. They are not tests themselves.
    void init();
    void cleanup();

    void sentences_data();
    void sentences();
    void sentencesMissing();
    void sentencesNeverSetAside();
    void sentencesThatAreADirectory();
    void sentencesWithoutPermission();

    void history_data();
    void history();
    void historyMissing();
    void historyCorrupt_data();
    void historyCorrupt();
    void historyCorruptAgainTakesTheNextName();
    void historyCorruptInWriteProtectedDirectory();

    void writeReadsBack_data();
    void writeReadsBack();
    void writeKeepsOneTextOneLine();
    void writeEmptyList();
    void writeFailsInWriteProtectedDirectory();

private:
    // Valid only between init and cleanup, while m_dir is set.
    [[nodiscard]] QString Path() const { return m_dir->filePath(u"Zeigwort-Saetze.txt"_s); }

    // Owns the directory of the current row; resetting it removes the directory with all its
    // contents.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestTextListFile::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// A locked file or directory could not be removed with the rest.
void TestTextListFile::cleanup() {
    // The directory comes first: until it can be entered again, the file inside can be neither
    // found nor changed.
    QVERIFY(Unprotect(m_dir->path()));
    // Some tests leave no file under this name, either because none was made or because it was set
    // aside.
    if (QFile::exists(Path()))
        QVERIFY(Unprotect(Path()));
    m_dir.reset();
}

void TestTextListFile::sentences_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("texts");
    // The literals are split after \x9F because a hex escape takes in all hex digits that follow,
    // and the "e" would be one of them.
    QTest::newRow("UTF-8, LF") << QByteArray("Ich habe Durst.\nGr\xC3\xBC\xC3\x9F"
                                             "e aus der Stra\xC3\x9F"
                                             "e\n")
                               << QStringList{u"Ich habe Durst."_s, u"Grüße aus der Straße"_s};
    QTest::newRow("no-break space kept")
        << QByteArray("um 10\xC2\xA0Uhr\n") << QStringList{u"um 10"_s + NoBreakSpace + u"Uhr"_s};
    QTest::newRow("byte order mark skipped")
        << QByteArray("\xEF\xBB\xBFJa\nNein\n") << QStringList{u"Ja"_s, u"Nein"_s};
    // The mark is skipped once only. The second is the character U+FEFF and belongs to the first
    // text.
    QTest::newRow("one byte order mark skipped, a second one is text")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFJa\n") << QStringList{u"\uFEFFJa"_s};
    QTest::newRow("CR LF") << QByteArray("Ja\r\nNein\r\n") << QStringList{u"Ja"_s, u"Nein"_s};
    QTest::newRow("CR alone ends a line")
        << QByteArray("Ja\rNein") << QStringList{u"Ja"_s, u"Nein"_s};
    QTest::newRow("last line without its end")
        << QByteArray("Ja\nNein") << QStringList{u"Ja"_s, u"Nein"_s};
    // \xFC and \xDF are not valid UTF-8 here, so the bytes are read as Windows-1252, in which \x80
    // is the euro sign.
    QTest::newRow("Windows-1252") << QByteArray("Gr\xFC\xDF"
                                                "e an J\xF6rg\r\n5 \x80 bitte\r\n")
                                  << QStringList{u"Grüße an Jörg"_s, u"5 € bitte"_s};
    // Only the ends are trimmed: the two blanks between "Ich" and "bin" stay.
    QTest::newRow("blanks at the ends dropped, inside kept")
        << QByteArray("  Ich  bin da \t\n") << QStringList{u"Ich  bin da"_s};
    QTest::newRow("empty and blank lines dropped")
        << QByteArray("\nJa\n\n   \n\t\nNein\n\n") << QStringList{u"Ja"_s, u"Nein"_s};
    QTest::newRow("tab inside becomes a blank")
        << QByteArray("Ja\tbitte\n") << QStringList{u"Ja bitte"_s};
    QTest::newRow("duplicates kept in the file's order")
        << QByteArray("Ja\nNein\nJa\n") << QStringList{u"Ja"_s, u"Nein"_s, u"Ja"_s};
    // An empty file is there and readable, so the status is Read with no texts, not Missing.
    QTest::newRow("empty file") << QByteArray() << QStringList();
}

void TestTextListFile::sentences() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, texts);
    QVERIFY(WriteBytes(Path(), bytes));
    const TextListFile::ReadResult result = TextListFile::ReadSentences(Path());
    QCOMPARE(result.status, Status::Read);
    QCOMPARE(result.texts, texts);
    QVERIFY(result.setAsideAs.isEmpty());
    // Holds for every row, also for those whose texts differ from the stored lines: reading does
    // not write the tidied form back.
    QCOMPARE(ReadBytes(Path()), bytes); // reading changes nothing
}

void TestTextListFile::sentencesMissing() {
    const TextListFile::ReadResult result = TextListFile::ReadSentences(Path());
    QCOMPARE(result.status, Status::Missing);
    QVERIFY(result.texts.isEmpty());
    // Asking for a missing file must not create it.
    QVERIFY(!QFile::exists(Path()));
}

// What a history would count as corrupt is read as well as can be.
void TestTextListFile::sentencesNeverSetAside() {
    // The length is given because a QByteArray made from the literal alone would end at the first
    // NUL. The 16 bytes include the literal's own closing NUL, which forms a last line of one
    // control character.
    const QByteArray bytes("Ja\0bitte\n\x01Nein\n", 16);
    QVERIFY(WriteBytes(Path(), bytes));
    const TextListFile::ReadResult result = TextListFile::ReadSentences(Path());
    QCOMPARE(result.status, Status::Read);
    // Control characters become blanks: the NUL inside stays as one, the \x01 at the start is
    // trimmed away, and the last line becomes blank and is dropped.
    QCOMPARE(result.texts, (QStringList{u"Ja bitte"_s, u"Nein"_s}));
    QCOMPARE(ReadBytes(Path()), bytes);
    QCOMPARE(Entries(m_dir->path()), QStringList{u"Zeigwort-Saetze.txt"_s});
}

void TestTextListFile::sentencesThatAreADirectory() {
    // A directory stands where the file is expected. Something is there, so the status is
    // Unreadable and not Missing.
    QVERIFY(QDir(m_dir->path()).mkdir(u"Zeigwort-Saetze.txt"_s));
    QCOMPARE(TextListFile::ReadSentences(Path()).status, Status::Unreadable);
    // Content that cannot be read is not the same as corrupt content: the history reader must not
    // move the directory aside.
    QCOMPARE(TextListFile::ReadHistory(Path()).status, Status::Unreadable);
    QVERIFY(QFileInfo(Path()).isDir());
    QCOMPARE(Entries(m_dir->path()), QStringList{u"Zeigwort-Saetze.txt"_s});
}

void TestTextListFile::sentencesWithoutPermission() {
    QVERIFY(WriteBytes(Path(), "Ja\n"));
    QVERIFY(Lock(Path()));
    // Permission bits do not stop root from reading, so the test tries to open the file first and
    // is skipped if that succeeds.
    if (QFile file(Path()); file.open(QIODevice::ReadOnly))
        QSKIP("this user reads a file without read permission (root)");
    QCOMPARE(TextListFile::ReadSentences(Path()).status, Status::Unreadable);
    QCOMPARE(TextListFile::ReadHistory(Path()).status, Status::Unreadable);
    // The directory is still writable, so setting the file aside would be possible. It must not
    // happen merely because reading is not permitted.
    QCOMPARE(Entries(m_dir->path()), QStringList{u"Zeigwort-Saetze.txt"_s});
}

void TestTextListFile::history_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("as written") << QByteArray("Ich habe Durst.\nGr\xC3\xBC\xC3\x9F"
                                              "e\n")
                                << QStringList{u"Ich habe Durst."_s, u"Grüße"_s};
    // Unlike the sentences, a history text keeps its outer blanks.
    QTest::newRow("blanks at the ends kept") << QByteArray(" Ja \n") << QStringList{u" Ja "_s};
    QTest::newRow("no-break space")
        << QByteArray("10\xC2\xA0Uhr\n") << QStringList{u"10"_s + NoBreakSpace + u"Uhr"_s};
    // CR is accepted only as part of CR LF; a CR elsewhere counts as corrupt, see
    // historyCorrupt_data.
    QTest::newRow("CR LF") << QByteArray("Ja\r\nNein\r\n") << QStringList{u"Ja"_s, u"Nein"_s};
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBFJa\n") << QStringList{u"Ja"_s};
    QTest::newRow("one byte order mark skipped, a second one is text")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFJa\n") << QStringList{u"\uFEFFJa"_s};
    // Empty lines are no corruption, nor is a last line without its end.
    QTest::newRow("empty lines dropped")
        << QByteArray("\nJa\n\nNein") << QStringList{u"Ja"_s, u"Nein"_s};
    QTest::newRow("empty file") << QByteArray() << QStringList();
}

void TestTextListFile::history() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, texts);
    QVERIFY(WriteBytes(Path(), bytes));
    const TextListFile::ReadResult result = TextListFile::ReadHistory(Path());
    QCOMPARE(result.status, Status::Read);
    QCOMPARE(result.texts, texts);
    // A history that was read stays under its name with its bytes unchanged.
    QCOMPARE(ReadBytes(Path()), bytes);
}

void TestTextListFile::historyMissing() {
    const TextListFile::ReadResult result = TextListFile::ReadHistory(Path());
    QCOMPARE(result.status, Status::Missing);
    QVERIFY(result.texts.isEmpty());
    // No entry at all: neither a new file nor one set aside.
    QCOMPARE(Entries(m_dir->path()), QStringList());
}

void TestTextListFile::historyCorrupt_data() {
    QTest::addColumn<QByteArray>("bytes");
    // There is no second try as Windows-1252 as there is for sentences: invalid UTF-8 makes the
    // history corrupt.
    QTest::newRow("Windows-1252") << QByteArray("Gr\xFC\xDF"
                                                "e\n");
    // \xC3 begins a character of two bytes, but the file ends there.
    QTest::newRow("UTF-8 cut in a character") << QByteArray("Ja\nGr\xC3");
    // The length of 8 carries the bytes past the NUL, which would otherwise end the array after
    // "Ja".
    QTest::newRow("NUL") << QByteArray("Ja\0Nein\n", 8);
    QTest::newRow("tab") << QByteArray("Ja\tNein\n");
    QTest::newRow("CR inside a line") << QByteArray("Ja\rNein\n");
    // Valid UTF-8 for U+0085: the encoding is in order here, and the character itself makes the
    // file corrupt.
    QTest::newRow("C1 control") << QByteArray("Ja\xC2\x85Nein\n");
}

void TestTextListFile::historyCorrupt() {
    QFETCH(QByteArray, bytes);
    QVERIFY(WriteBytes(Path(), bytes));
    const TextListFile::ReadResult result = TextListFile::ReadHistory(Path());
    QCOMPARE(result.status, Status::SetAside);
    QVERIFY(result.texts.isEmpty());
    // The new name is the whole old one with a suffix, and the file stays in the same directory.
    QCOMPARE(result.setAsideAs, Path() + u".defekt"_s);
    // Nothing is lost: the bytes live on under the new name while the old name becomes free.
    QCOMPARE(ReadBytes(result.setAsideAs), bytes);
    QVERIFY(!QFile::exists(Path()));
}

void TestTextListFile::historyCorruptAgainTakesTheNextName() {
    QVERIFY(WriteBytes(Path(), "erster\tFehler\n"));
    QCOMPARE(TextListFile::ReadHistory(Path()).status, Status::SetAside);
    // The first call has moved the file away, so this makes a new one under the old name, with
    // other content to tell the two apart.
    QVERIFY(WriteBytes(Path(), "zweiter\tFehler\n"));
    const TextListFile::ReadResult second = TextListFile::ReadHistory(Path());
    QCOMPARE(second.status, Status::SetAside);
    // As ".defekt" is taken, numbering goes on with 2, and the earlier file must not be
    // overwritten.
    QCOMPARE(second.setAsideAs, Path() + u".defekt-2"_s);
    QCOMPARE(ReadBytes(Path() + u".defekt"_s), QByteArray("erster\tFehler\n"));
    QCOMPARE(ReadBytes(Path() + u".defekt-2"_s), QByteArray("zweiter\tFehler\n"));
    QCOMPARE(Entries(m_dir->path()),
             (QStringList{u"Zeigwort-Saetze.txt.defekt"_s, u"Zeigwort-Saetze.txt.defekt-2"_s}));
    // The history starts afresh and the corrupt files stay.
    QVERIFY(TextListFile::Write(Path(), {u"neu"_s}));
    QCOMPARE(TextListFile::ReadHistory(Path()).texts, QStringList{u"neu"_s});
    // The two set aside and the new history.
    QCOMPARE(Entries(m_dir->path()).size(), 3);
}

// Without any write bit the directory is write-protected, for root too: the file cannot be set
// aside, so it is unreadable and stays.
void TestTextListFile::historyCorruptInWriteProtectedDirectory() {
    const QByteArray corrupt("Ja\tNein\n");
    QVERIFY(WriteBytes(Path(), corrupt));
    QVERIFY(WriteProtect(m_dir->path()));
    const TextListFile::ReadResult result = TextListFile::ReadHistory(Path());
    QCOMPARE(result.status, Status::Unreadable);
    // No name is given, since no file was moved; the texts' owner would otherwise be pointed to a
    // file that does not exist.
    QVERIFY(result.setAsideAs.isEmpty());
    QCOMPARE(ReadBytes(Path()), corrupt);
    QCOMPARE(Entries(m_dir->path()), QStringList{u"Zeigwort-Saetze.txt"_s});
}

// The bytes are compared as well as the texts, which pins the format: UTF-8, an LF after every
// text including the last, and no byte order mark unless the first text begins with U+FEFF.
void TestTextListFile::writeReadsBack_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("umlauts, ß, no-break space")
        << QStringList{u"Grüße an Jörg"_s, u"Straße"_s, u"10"_s + NoBreakSpace + u"Uhr"_s}
        << QByteArray("Gr\xC3\xBC\xC3\x9F"
                      "e an J\xC3\xB6rg\nStra\xC3\x9F"
                      "e\n10\xC2\xA0Uhr\n");
    QTest::newRow("one text") << QStringList{u"Ja"_s} << QByteArray("Ja\n");
    // In a QString this character is a surrogate pair; in the file it must be one sequence of four
    // bytes.
    QTest::newRow("character outside the basic plane")
        << QStringList{QStringLiteral("ja \U0001F600")} << QByteArray("ja \xF0\x9F\x98\x80\n");
    // Read without the mark, the first text would lose its U+FEFF to the reader.
    QTest::newRow("first text beginning with U+FEFF")
        << QStringList{u"\uFEFFJa"_s, u"Nein"_s}
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFJa\nNein\n");
    // Only a mark at the very start of the file is skipped in reading, so here no extra one is
    // written.
    QTest::newRow("a later text beginning with U+FEFF")
        << QStringList{u"Ja"_s, u"\uFEFFNein"_s} << QByteArray("Ja\n\xEF\xBB\xBFNein\n");
}

void TestTextListFile::writeReadsBack() {
    QFETCH(QStringList, texts);
    QFETCH(QByteArray, bytes);
    QVERIFY(TextListFile::Write(Path(), texts));
    QCOMPARE(ReadBytes(Path()), bytes);
    // These texts have no outer blanks, tabs or empty entries, so the lenient and the strict
    // reader must agree on them.
    const TextListFile::ReadResult sentences = TextListFile::ReadSentences(Path());
    QCOMPARE(sentences.status, Status::Read);
    QCOMPARE(sentences.texts, texts);
    const TextListFile::ReadResult history = TextListFile::ReadHistory(Path());
    QCOMPARE(history.status, Status::Read);
    QCOMPARE(history.texts, texts);
    // Writing leaves no temporary file behind.
    QCOMPARE(Entries(m_dir->path()), QStringList{u"Zeigwort-Saetze.txt"_s});
}

void TestTextListFile::writeKeepsOneTextOneLine() {
    // Six texts, five lines: each line break or tab inside a text becomes one blank, CR LF
    // together just one, and the empty text is left out. Written as they are, they would come back
    // as more texts or make the history corrupt.
    const QStringList texts = {u"eins\nzwei"_s,   u"drei\r\nvier"_s, u"f\u00FCnf\rsechs"_s,
                               u"sieben\tacht"_s, QString(),         u"neun"_s};
    QVERIFY(TextListFile::Write(Path(), texts));
    QCOMPARE(ReadBytes(Path()),
             QByteArray("eins zwei\ndrei vier\nf\xC3\xBCnf sechs\nsieben acht\nneun\n"));
    const TextListFile::ReadResult history = TextListFile::ReadHistory(Path());
    QCOMPARE(history.status, Status::Read);
    QCOMPARE(history.texts, (QStringList{u"eins zwei"_s, u"drei vier"_s, u"fünf sechs"_s,
                                         u"sieben acht"_s, u"neun"_s}));
}

void TestTextListFile::writeEmptyList() {
    // Old content is needed to show that an empty list replaces it.
    QVERIFY(WriteBytes(Path(), "alt\n"));
    QVERIFY(TextListFile::Write(Path(), {}));
    QCOMPARE(ReadBytes(Path()), QByteArray());
    // Writing no texts empties the file but does not remove it, so the next read gives Read and
    // not Missing.
    QVERIFY(QFile::exists(Path()));
    QCOMPARE(TextListFile::ReadHistory(Path()).status, Status::Read);
}

void TestTextListFile::writeFailsInWriteProtectedDirectory() {
    QVERIFY(WriteBytes(Path(), "alt\n"));
    // Only the directory is protected; the file keeps its own write permission. Write must
    // nevertheless report failure and leave the old content whole, and so may not fall back to
    // overwriting the file in place.
    QVERIFY(WriteProtect(m_dir->path()));
    QVERIFY(!TextListFile::Write(Path(), {u"neu"_s}));
    QCOMPARE(ReadBytes(Path()), QByteArray("alt\n"));
    QCOMPARE(Entries(m_dir->path()), QStringList{u"Zeigwort-Saetze.txt"_s});
    // Nor is a new file made there.
    QVERIFY(!TextListFile::Write(m_dir->filePath(u"neu.txt"_s), {u"neu"_s}));
    QCOMPARE(Entries(m_dir->path()), QStringList{u"Zeigwort-Saetze.txt"_s});
}

// The class needs no GUI, so a QCoreApplication is enough; its moc output follows.
QTEST_GUILESS_MAIN(TestTextListFile)
#include "test_textlistfile.moc"
