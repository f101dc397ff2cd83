/*
 * Runs an INI reader and writer against real files in a temporary directory and compares the bytes
 * on disk as well as the values read back. Most tests follow one path: put bytes at a path, open
 * an IniFile on it, read or write through it, close it, then compare the file and often read it
 * again through a second object. Rows from the _data slots feed the slots of the same name, and
 * fixtures are copied before they are touched. Byte comparison is what pins down line ends,
 * spelling, order and encoding, which a read through the class alone would hide.
 */
#include "core/zeigworterror.h"
#include "settings/inifile.h"
#include "settingstestfiles.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace SettingsTestFiles;

namespace {

// A byte string literal with its embedded NUL characters.
template <std::size_t N> [[nodiscard]] QByteArray Bytes(const char (&literal)[N]) {
    // N counts the terminating NUL of the literal, so "ab\0cd" has N = 6 and yields 5 bytes.
    // Building a QByteArray from the bare pointer would stop at the first NUL and turn the NUL
    // rows into tests of "ab".
    return QByteArray(literal, N - 1);
}

// One row as SaveBoard writes it: text and colour go out as strings, so an empty colour gives a
// key with nothing after the equals sign, and space goes out as 1 or 0.
struct BoardRow {
    QString text;
    QString colour;
    bool space;
};

// The order of writes of a board save.
void SaveBoard(IniFile& ini, const QList<BoardRow>& rows, const QList<qint32>& palette) {
    // Erasing first removes the rows of a longer board saved earlier; without it, Zeile2 and
    // Zeile3 would outlive a save with one row. It also means that an existing section loses its
    // place and is created anew at the end of the file. Erasing a section that does not exist is
    // harmless.
    const QString tafel = QStringLiteral("Tafel");
    ini.EraseSection(tafel);
    ini.WriteInteger(tafel, QStringLiteral("Anzahl"), qint32(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Rows are numbered from 1 in the file, so rows[0] becomes Zeile1_Text, Zeile1_Farbe and
        // Zeile1_TB.
        const QString prefix = QStringLiteral("Zeile%1").arg(i + 1);
        ini.WriteString(tafel, prefix + QStringLiteral("_Text"), rows[i].text);
        ini.WriteString(tafel, prefix + QStringLiteral("_Farbe"), rows[i].colour);
        ini.WriteBool(tafel, prefix + QStringLiteral("_TB"), rows[i].space);
    }
    // There is no EraseSection for Colors, so its keys are replaced where they stand. Keys beyond
    // the palette's length keep their old values.
    for (qsizetype n = 0; n < palette.size(); ++n)
        ini.WriteInteger(QStringLiteral("Colors"), QStringLiteral("C%1").arg(n + 1), palette[n]);
    // Closing here writes the collected changes before the caller looks at the file, so callers of
    // SaveBoard need no Close() of their own.
    ini.Close();
}

// Nine colours, written as C1 to C9. The first is negative because its 32 bits are read as signed:
// $FF000005 is 4278190085, and less 4294967296 that is -16777211. It checks that the sign survives
// the way to the file.
const QList<qint32> kPalette = {-16777211, 255,      15780518, 16776960, 65535,
                                12639424,  16711935, 12632256, 65280};

} // namespace

// The settings file's format rules and value types, its encodings and line ends, and what it
// makes of files edited by hand or broken.
class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds these two by name and runs them around every data row, not just around every
    // slot, so rows cannot see each other's files.
    void init();
    void cleanup();

    // A slot whose name ends in _data is not a test itself. Qt Test calls it to fill the table,
    // then runs the slot without the suffix once for each row, so the two names must stay in step.
    void integerValues_data();
    void integerValues();
    void flags_data();
    void flags();
    void stringValues_data();
    void stringValues();
    void longValuesAreCut_data();
    void longValuesAreCut();
    void namesMatchWithoutCase();
    void sectionExists_data();
    void sectionExists();
    void absentFileGivesDefaults_data();
    void absentFileGivesDefaults();
    void handEditedFileReads();

    void exampleFileByteForByte();
    void boardSaveWithFewerRowsMovesTafelToTheEnd();
    void writes_data();
    void writes();
    void eraseSection_data();
    void eraseSection();
    void handEditedFileWrites();
    void valuesThatCannotStandInALine_data();
    void valuesThatCannotStandInALine();

    void writesAreCollectedUntilClose();
    void fileIsReadOncePerObject();
    void readingAndErasingNothingTouchNoFile();
    void destructorWritesOut();
    void unwritablePathRaisesTheWriteError_data();
    void unwritablePathRaisesTheWriteError();

    void windowsFileKeepsItsBytes();
    void utf8FileFromLinux();
    void utf8ByteOrderMarkIsKept();
    void encodingOfWrittenText_data();
    void encodingOfWrittenText();
    void windows1252FileBecomesUtf8AsAWhole();
    void windows1252BytesThatPassForUtf8_data();
    void windows1252BytesThatPassForUtf8();

    void malformedFiles_data();
    void malformedFiles();
    void largeFile();

private:
    // Needs m_dir, so it works between init() and cleanup(). The _data slots run before init() and
    // must not call it; they carry file contents or relative paths instead.
    [[nodiscard]] QString IniPath() const {
        return m_dir->filePath(QStringLiteral("Zeigwort.ini"));
    }
    // Puts a copy of the named data file at IniPath() and returns that path, or an empty string if
    // the copy failed. Callers must check for the empty string before going on.
    [[nodiscard]] QString Fixture(const char* name) const;

    // Owns the directory of the current data row; null outside init() and cleanup().
    std::unique_ptr<QTemporaryDir> m_dir;
};

// A fresh directory for each row. If it cannot be made, the failed check here makes Qt Test skip
// the test body, so the bodies can use m_dir without testing it.
void TestIniFile::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Destroying the QTemporaryDir deletes the directory with all that the row left in it. The IniFile
// objects are locals of the test body, so their destructors have written out before this runs.
void TestIniFile::cleanup() {
    m_dir.reset();
}

// Tests change the copy and leave the data file as it is. A failure is reported through the return
// value, because QVERIFY contains a plain return and cannot stand in a function that returns a
// string.
QString TestIniFile::Fixture(const char* name) const {
    const QString copy = IniPath();
    // QFile::copy refuses to overwrite, so an earlier file of that name has to go first.
    QFile::remove(copy);
    const bool copied =
        QFile::copy(QStringLiteral(ZEIGWORT_TEST_DATA "/") + QLatin1String(name), copy);
    return copied ? copy : QString();
}

// Gives the number formats that count as integers and the ones that fall back to the default. The
// default, 53, is not the number in any of the files, so an expected 53 means that the text was
// rejected or not found.
void TestIniFile::integerValues_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("expected");

    const auto row = [](const char* name, const QByteArray& value, int expected) {
        // The value goes in as raw bytes, so a row can hold tabs, quotes or bytes beyond ASCII
        // exactly as an editor might leave them.
        QTest::newRow(name) << "[System]\r\nSchrift=" + value + "\r\n" << expected;
    };
    // Both prefixes mean hexadecimal: 5 * 16 + 0 = 80.
    row("0x", "0x50", 80);
    row("dollar", "$50", 80);
    row("blanks around", " 80 ", 80);
    row("tab around", "\t80\t", 80);
    row("quoted", "'80'", 80);
    row("quoted hex", "\"$50\"", 80);
    // The whole text must be a number. "80px" does not read as 80 but gives the default.
    row("unit after number", "80px", 53);
    row("empty", "", 53);
    row("word", "zw\xF6lf", 53);
    row("decimal point", "1.5", 53);
    // Blanks are trimmed outside the quotes, not inside: " 80 " reads as 80, but '80 ' leaves "80
    // " after the quotes come off, and that is no number.
    row("blank inside quotes", "'80 '", 53);
    row("system colour decimal", "-16777211", -16777211);
    // Eight hex digits are taken as the 32 bits of a signed number, so this is the same value as
    // the decimal row above.
    row("system colour hex", "$FF000005", -16777211);
    // 2147483648 is one more than the largest signed 32-bit number. Out of range in decimal gives
    // the default; it neither wraps nor stops at the limit.
    row("out of range", "2147483648", 53);
    QTest::newRow("key absent") << QByteArray("[System]\r\nFontIdx=4\r\n") << 53;
    QTest::newRow("section absent") << QByteArray("[Tafel]\r\nSchrift=80\r\n") << 53;
    // The section asked for exists but is empty, and the key stands in the section before it. The
    // search must not leak from one section into another.
    QTest::newRow("key in the wrong section")
        << QByteArray("[Tafel]\r\nSchrift=80\r\n[System]\r\n") << 53;
}

void TestIniFile::integerValues() {
    QFETCH(QByteArray, file);
    QFETCH(int, expected);

    QVERIFY(WriteBytes(IniPath(), file));
    const IniFile ini(IniPath());
    QCOMPARE(ini.ReadInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 53), expected);
}

// A flag is read as a number: zero is off, and other numbers are on. Text that is no number gives
// the default. The numeric rows use the opposite of the expected result as default, so returning
// the default by mistake would fail them.
void TestIniFile::flags_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("expected");

    const auto row = [](const char* name, const QByteArray& value, bool defaultValue,
                        bool expected) {
        QTest::newRow(name) << "[Tafel]\r\nZeile1_TB=" + value + "\r\n" << defaultValue << expected;
    };
    row("one", "1", false, true);
    row("zero", "0", true, false);
    row("two", "2", false, true);
    row("minus one", "-1", false, true);
    row("hex", "$10", false, true);
    // "ja" appears with both defaults: a single row could not tell a fallback to the default from
    // a fixed answer for unknown words.
    row("ja, default off", "ja", false, false);
    row("ja, default on", "ja", true, true);
    row("empty, default on", "", true, true);
    QTest::newRow("absent, default off") << QByteArray("[Tafel]\r\n") << false << false;
    QTest::newRow("absent, default on") << QByteArray("[Tafel]\r\n") << true << true;
}

void TestIniFile::flags() {
    QFETCH(QByteArray, file);
    QFETCH(bool, defaultValue);
    QFETCH(bool, expected);

    QVERIFY(WriteBytes(IniPath(), file));
    const IniFile ini(IniPath());
    QCOMPARE(ini.ReadBool(QStringLiteral("Tafel"), QStringLiteral("Zeile1_TB"), defaultValue),
             expected);
}

// The rows fix the order of the steps that turn the text after the equals sign into a value: end
// it at the first NUL, trim blanks and tabs, then take off one pair of equal quotes and leave what
// was inside untouched. " ' ja ' " becomes "' ja '" and then " ja ".
void TestIniFile::stringValues_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << Bytes("ja;nein") << QStringLiteral("ja;nein");
    QTest::newRow("single quotes") << Bytes("'ja;nein'") << QStringLiteral("ja;nein");
    QTest::newRow("double quotes") << Bytes("\"ja;nein\"") << QStringLiteral("ja;nein");
    QTest::newRow("blanks around") << Bytes("   ja;nein  ") << QStringLiteral("ja;nein");
    QTest::newRow("tabs around") << Bytes("\t ja;nein \t") << QStringLiteral("ja;nein");
    QTest::newRow("blanks inside quotes stay") << Bytes(" ' ja ' ") << QStringLiteral(" ja ");
    QTest::newRow("only one pair removed") << Bytes("''ja''") << QStringLiteral("'ja'");
    QTest::newRow("quotes that do not match") << Bytes("'ja\"") << QStringLiteral("'ja\"");
    QTest::newRow("quote at one end") << Bytes("'ja") << QStringLiteral("'ja");
    // The outermost quotes decide, not the next one found: 'a'b' loses its first and last
    // character and gives a'b.
    QTest::newRow("quote inside") << Bytes("'a'b'") << QStringLiteral("a'b");
    QTest::newRow("not enclosing the whole value") << Bytes("x'ja'") << QStringLiteral("x'ja'");
    // A lone quote is the first and the last character at once, but it is not a pair and stays.
    QTest::newRow("one quote alone") << Bytes("'") << QStringLiteral("'");
    QTest::newRow("empty quotes") << Bytes("''") << QString();
    // A key that is there with nothing after the equals sign gives an empty string; the default is
    // for absent keys. Comparing with QString() works because a null and an empty QString are
    // equal.
    QTest::newRow("empty value is no default") << Bytes("") << QString();
    QTest::newRow("equals sign in value") << Bytes("a=b") << QStringLiteral("a=b");
    // The literal is split because a hex escape takes all hex digits that follow: "\xDFe" would be
    // read as one escape and not as ß and e.
    QTest::newRow("umlauts") << Bytes("Gr\xFC\xDF"
                                      "e")
                             << QStringLiteral("Gr\u00fc\u00dfe");
    QTest::newRow("NUL ends the value") << Bytes("ab\0cd") << QStringLiteral("ab");
    // The NUL takes the closing quote away before quotes are looked at, so the opening quote has
    // no partner and stays in the value.
    QTest::newRow("NUL before closing quote") << Bytes("'ab\0cd'") << QStringLiteral("'ab");
}

// Puts the value between its key and a second key. The second read shows that the next line is
// still found after a value with quotes or a NUL, and the third that "?" is returned for an absent
// key, so "?" in the first read would mean "not found".
void TestIniFile::stringValues() {
    QFETCH(QByteArray, value);
    QFETCH(QString, expected);

    QVERIFY(WriteBytes(IniPath(), "[Tafel]\r\nZeile1_Text=" + value + "\r\nZeile1_Farbe=2\r\n"));
    const IniFile ini(IniPath());
    const QString tafel = QStringLiteral("Tafel");
    const QString read = ini.ReadString(tafel, QStringLiteral("Zeile1_Text"), QStringLiteral("?"));
    QCOMPARE(read, expected);
    QCOMPARE(ini.ReadString(tafel, QStringLiteral("Zeile1_Farbe"), QString()), QStringLiteral("2"));
    QCOMPARE(ini.ReadString(tafel, QStringLiteral("Zeile2_Text"), QStringLiteral("?")),
             QStringLiteral("?"));
}

// Values are cut to 2047 characters on reading. The rows at 2047 and 2048 sit on either side of
// the limit.
void TestIniFile::longValuesAreCut_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("expected");

    const QString a2047(2047, u'a');
    QTest::newRow("2047 characters") << QByteArray(2047, 'a') << a2047;
    QTest::newRow("2048 characters") << QByteArray(2048, 'a') << a2047;
    QTest::newRow("3000 characters") << QByteArray(3000, 'a') << a2047;
    QTest::newRow("100000 characters") << QByteArray(100000, 'a') << a2047;
    // The byte FC cannot occur in UTF-8, so the file is read as Windows-1252 and each byte is one
    // character. 3000 of them are cut to 2047.
    QTest::newRow("3000 umlauts") << QByteArray(3000, '\xFC') << QString(2047, u'\u00fc');
    // Quotes come off before the cut, or the opening quote would survive it.
    QTest::newRow("quoted") << "'b" + QByteArray(2998, 'a') + "'"
                            << QStringLiteral("b") + QString(2046, u'a');
    // 100 blanks and 2047 letters lose nothing if trimmed first. Cut first, 1947 letters would be
    // left.
    QTest::newRow("blanks come off before the cut")
        << QByteArray(100, ' ') + QByteArray(2047, 'a') << a2047;
    // In a UTF-8 file a character beyond U+FFFF is one character, never cut in half.
    QTest::newRow("emoji at the limit") << QByteArray(2046, 'a') + "\xF0\x9F\x98\x80" + "b"
                                        << QString(2046, u'a') + QStringLiteral("\U0001F600");
}

void TestIniFile::longValuesAreCut() {
    QFETCH(QByteArray, value);
    QFETCH(QString, expected);

    QVERIFY(WriteBytes(IniPath(), "[Tafel]\r\nZeile1_Text=" + value + "\r\n"));
    const IniFile ini(IniPath());
    QCOMPARE(ini.ReadString(QStringLiteral("Tafel"), QStringLiteral("Zeile1_Text"), QString()),
             expected);
}

// The bytes C4 stand for Ä in Windows-1252, so matching ä and Ä shows that case is ignored beyond
// ASCII too. The blanks inside "[ Ärger ]" and around the key are not part of the names.
void TestIniFile::namesMatchWithoutCase() {
    QVERIFY(WriteBytes(IniPath(), "[SYSTEM]\r\nSCHRIFT=70\r\n[ \xC4rger ]\r\nK\xC4SE = 1\r\n"));
    {
        IniFile ini(IniPath());
        QCOMPARE(ini.ReadInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 0), 70);
        QCOMPARE(ini.ReadInteger(QStringLiteral("system"), QStringLiteral("schrift"), 0), 70);
        QCOMPARE(ini.ReadInteger(QStringLiteral("\u00e4rger"), QStringLiteral("k\u00e4se"), 0), 1);
        QVERIFY(ini.SectionExists(QStringLiteral("System")));
        ini.WriteInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 80);
        ini.Close();
    }
    // Replaced where it stands, in the file's own spelling; no second section appears.
    QCOMPARE(ReadBytes(IniPath()),
             QByteArray("[SYSTEM]\r\nSCHRIFT=80\r\n[ \xC4rger ]\r\nK\xC4SE = 1\r\n"));
}

// A section exists here when at least one key stands in it, in any section of that name. A bare
// section line is not enough, so code that asks SectionExists() really learns whether there is
// something to read.
void TestIniFile::sectionExists_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("exists");

    QTest::newRow("with keys") << QByteArray("[Placement]\r\nTop=110\r\n") << true;
    // The key counts even if its value is empty.
    QTest::newRow("empty key value") << QByteArray("[Placement]\r\nTop=\r\n") << true;
    QTest::newRow("other case") << QByteArray("[placement]\r\nTop=110") << true;
    QTest::newRow("section line only") << QByteArray("[Placement]\r\n") << false;
    QTest::newRow("followed by another section")
        << QByteArray("[Placement]\r\n[System]\r\nTop=110\r\n") << false;
    // None of these lines is a key: two are comments, one has no equals sign, and "=5" has no name
    // before it.
    QTest::newRow("blank lines, comments and lines without equals sign")
        << QByteArray("[Placement]\r\n\r\n; Top=1\r\n# Left=2\r\nTop 110\r\n=5\r\n") << false;
    QTest::newRow("key before the section line")
        << QByteArray("Top=110\r\n[Placement]\r\n") << false;
    // Sections of the same name count together, whatever their case, so the search must not stop
    // at the first, empty one.
    QTest::newRow("second section of the same name has the key")
        << QByteArray("[Placement]\r\n[System]\r\nA=1\r\n[PLACEMENT]\r\nTop=110\r\n") << true;
    QTest::newRow("absent") << QByteArray("[System]\r\nSchrift=80\r\n") << false;
}

void TestIniFile::sectionExists() {
    QFETCH(QByteArray, file);
    QFETCH(bool, exists);

    QVERIFY(WriteBytes(IniPath(), file));
    const IniFile ini(IniPath());
    QCOMPARE(ini.SectionExists(QStringLiteral("Placement")), exists);
}

// Ways in which there is no file to read: it is missing, its directory is missing, a directory
// stands in its place, or a file stands where a directory should be. Reading must treat them alike
// and raise nothing.
void TestIniFile::absentFileGivesDefaults_data() {
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<bool>("makeDirectory");

    QTest::newRow("no file") << QStringLiteral("Zeigwort.ini") << false;
    QTest::newRow("no directory") << QStringLiteral("fehlt/Zeigwort.ini") << false;
    QTest::newRow("file is a directory") << QStringLiteral("Zeigwort.ini") << true;
    QTest::newRow("directory is a file") << QStringLiteral("Datei/Zeigwort.ini") << false;
}

void TestIniFile::absentFileGivesDefaults() {
    QFETCH(QString, relativePath);
    QFETCH(bool, makeDirectory);

    // Written for all rows, though just "directory is a file" goes through it. It holds Schrift=1,
    // so a read that picked up this file by mistake would give 1 and not 53.
    QVERIFY(WriteBytes(m_dir->filePath(QStringLiteral("Datei")), "[System]\r\nSchrift=1\r\n"));
    const QString path = m_dir->filePath(relativePath);
    if (makeDirectory)
        QVERIFY(QDir().mkpath(path));
    const IniFile ini(path);
    QCOMPARE(ini.ReadInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 53), 53);
    QCOMPARE(
        ini.ReadString(QStringLiteral("Tafel"), QStringLiteral("Zeile1_Text"), QStringLiteral("?")),
        QStringLiteral("?"));
    QCOMPARE(ini.ReadBool(QStringLiteral("Tafel"), QStringLiteral("Zeile1_TB"), true), true);
    QVERIFY(!ini.SectionExists(QStringLiteral("System")));
}

// Reads a file with the things people do in an editor. The checks on the raw bytes in
// handEditedFileWrites show the lines concerned, so a change to the data file affects both tests.
void TestIniFile::handEditedFileReads() {
    const QString path = Fixture("handedited.ini");
    QVERIFY(!path.isEmpty());
    const IniFile ini(path);
    const QString system = QStringLiteral("System");
    // The first occurrence of a key wins; sections of the same name read as one.
    QCOMPARE(ini.ReadInteger(system, QStringLiteral("Schrift"), 53), 90);
    QCOMPARE(ini.ReadInteger(system, QStringLiteral("FontIdx"), 4), 3);
    // The text is a line of the file, but one without an equals sign, so asking for it as a key
    // gives the default.
    QCOMPARE(ini.ReadString(system, QStringLiteral("kein Gleichheitszeichen"), QStringLiteral("-")),
             QStringLiteral("-"));
    // This key stands before the first section line and belongs to no section, not to the one that
    // follows.
    QCOMPARE(ini.ReadString(system, QStringLiteral("Verwaist"), QStringLiteral("-")),
             QStringLiteral("-"));
    QVERIFY(!ini.SectionExists(QStringLiteral("Placement")));
    // The section line reads "[ Tafel ] Kommentar": blanks inside the brackets and text after them
    // do not change the name.
    QCOMPARE(ini.ReadInteger(QStringLiteral("Tafel"), QStringLiteral("Anzahl"), 0), 1);
    QCOMPARE(ini.ReadString(QStringLiteral("Tafel"), QStringLiteral("Zeile1_Text"), QString()),
             QStringLiteral("ja;nein"));
    QCOMPARE(ini.ReadInteger(QStringLiteral("RS232"), QStringLiteral("Port"), 1), 2);
}

// Builds a whole settings file from nothing with four objects one after another. Each has to keep
// what the earlier ones wrote and add its sections at the end, so the order of sections is the
// order in which they were first written.
void TestIniFile::exampleFileByteForByte() {
    {
        IniFile ini(IniPath());
        ini.WriteInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 80);
        ini.WriteInteger(QStringLiteral("System"), QStringLiteral("FontIdx"), 4);
        ini.WriteInteger(QStringLiteral("Placement"), QStringLiteral("Top"), 110);
        ini.WriteInteger(QStringLiteral("Placement"), QStringLiteral("Left"), 198);
        ini.WriteInteger(QStringLiteral("Placement"), QStringLiteral("Width"), 409);
        ini.WriteInteger(QStringLiteral("Placement"), QStringLiteral("Height"), 530);
        ini.Close();
    }
    {
        IniFile ini(IniPath());
        SaveBoard(ini,
                  {{QStringLiteral("ja;nein;bitte;danke"), QStringLiteral("2"), true},
                   {QStringLiteral("a;e;i;o;u"), QStringLiteral("4"), false},
                   {QStringLiteral("b;c;d;f;g;h;k;l;m;n;p;r;s;t;w"), QStringLiteral("5"), false}},
                  kPalette);
    }
    {
        IniFile ini(IniPath());
        ini.WriteInteger(QStringLiteral("Keyboard"), QStringLiteral("Speed"), 8);
        ini.WriteInteger(QStringLiteral("Keyboard"), QStringLiteral("Delay"), 1);
        ini.Close();
    }
    {
        IniFile ini(IniPath());
        ini.WriteInteger(QStringLiteral("RS232"), QStringLiteral("Port"), 1);
        ini.WriteInteger(QStringLiteral("RS232"), QStringLiteral("Prellzeit"), 50);
        ini.Close();
    }

    // clang-format off
    const QByteArray expected = CrLfLines({
        "[System]", "Schrift=80", "FontIdx=4",
        "[Placement]", "Top=110", "Left=198", "Width=409", "Height=530",
        "[Tafel]", "Anzahl=3",
        "Zeile1_Text=ja;nein;bitte;danke", "Zeile1_Farbe=2", "Zeile1_TB=1",
        "Zeile2_Text=a;e;i;o;u", "Zeile2_Farbe=4", "Zeile2_TB=0",
        "Zeile3_Text=b;c;d;f;g;h;k;l;m;n;p;r;s;t;w", "Zeile3_Farbe=5", "Zeile3_TB=0",
        "[Colors]", "C1=-16777211", "C2=255", "C3=15780518", "C4=16776960", "C5=65535",
        "C6=12639424", "C7=16711935", "C8=12632256", "C9=65280",
        "[Keyboard]", "Speed=8", "Delay=1",
        "[RS232]", "Port=1", "Prellzeit=50",
    });
    // clang-format on
    QCOMPARE(ReadBytes(IniPath()), expected);
    // Saving must leave no helper file beside the settings file.
    QCOMPARE(Entries(m_dir->path()), QStringList{QStringLiteral("Zeigwort.ini")});
}

// Goes from three rows to one. Tafel is erased and comes back as the last section, behind RS232,
// while Colors stays in its place. There C1 is replaced without touching C10, whose name merely
// starts the same, and C2 is new and goes behind the last key, C10.
void TestIniFile::boardSaveWithFewerRowsMovesTafelToTheEnd() {
    // clang-format off
    QVERIFY(WriteBytes(IniPath(), CrLfLines({
        "[System]", "Schrift=80",
        "[Tafel]", "Anzahl=3",
        "Zeile1_Text=ja", "Zeile1_Farbe=2", "Zeile1_TB=1",
        "Zeile2_Text=a", "Zeile2_Farbe=4", "Zeile2_TB=0",
        "Zeile3_Text=b", "Zeile3_Farbe=5", "Zeile3_TB=0",
        "[Colors]", "C1=1", "C10=fremd",
        "[RS232]", "Port=1",
    })));
    // clang-format on
    {
        IniFile ini(IniPath());
        SaveBoard(ini, {{QStringLiteral("  nein  "), QString(), false}}, {7, 8});
    }
    // "Colors" is rewritten key by key: the key the program does not know survives.
    // clang-format off
    QCOMPARE(ReadBytes(IniPath()), CrLfLines({
        "[System]", "Schrift=80",
        "[Colors]", "C1=7", "C10=fremd", "C2=8",
        "[RS232]", "Port=1",
        "[Tafel]", "Anzahl=1", "Zeile1_Text=  nein  ", "Zeile1_Farbe=", "Zeile1_TB=0",
    }));
    // clang-format on

    const IniFile ini(IniPath());
    // The blanks are in the file as they were given; it is the read that trims them. A value with
    // outer blanks therefore does not come back as it was written.
    QCOMPARE(ini.ReadString(QStringLiteral("Tafel"), QStringLiteral("Zeile1_Text"), QString()),
             QStringLiteral("nein"));
    QCOMPARE(
        ini.ReadString(QStringLiteral("Tafel"), QStringLiteral("Zeile2_Text"), QStringLiteral("?")),
        QStringLiteral("?"));
    // An empty colour was written as a key without a value, so it reads as empty and not as the
    // default.
    QCOMPARE(ini.ReadString(QStringLiteral("Tafel"), QStringLiteral("Zeile1_Farbe"),
                            QStringLiteral("?")),
             QString());
}

// Each row gives a file, one WriteString and the exact bytes that must result. A null "before"
// means that there is no file at all; an empty but non-null one means a file of zero bytes.
void TestIniFile::writes_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    const QString system = QStringLiteral("System");
    const QString schrift = QStringLiteral("Schrift");
    const QString fontIdx = QStringLiteral("FontIdx");
    const QString s = QStringLiteral("S");
    const QString k = QStringLiteral("K");

    QTest::newRow("create file") << QByteArray() << system << fontIdx << QStringLiteral("4")
                                 << Bytes("[System]\r\nFontIdx=4\r\n");
    QTest::newRow("replace keeps the other lines")
        << Bytes("; Kopf\r\n[System]\r\nSchrift=70\r\nFontIdx=1\r\n") << system << schrift
        << QStringLiteral("80") << Bytes("; Kopf\r\n[System]\r\nSchrift=80\r\nFontIdx=1\r\n");
    // What stands before the value is kept, including the blank after the equals sign; the blank
    // behind the old value goes with it. "  SCHRIFT = 70 " becomes "  SCHRIFT = 80".
    QTest::newRow("replace keeps spelling and spacing")
        << Bytes("[system]\r\n  SCHRIFT = 70 \r\n") << system << schrift << QStringLiteral("80")
        << Bytes("[system]\r\n  SCHRIFT = 80\r\n");
    QTest::newRow("replace with empty")
        << Bytes("[S]\r\nK=3\r\n") << s << k << QString() << Bytes("[S]\r\nK=\r\n");
    // Quotes and blanks in the value are written as they are, without further quoting. Reading it
    // back trims the blanks and takes off the quotes, giving a;b.
    QTest::newRow("value written unchanged")
        << Bytes("[S]\r\n") << s << k << QStringLiteral("  'a;b'  ")
        << Bytes("[S]\r\nK=  'a;b'  \r\n");
    QTest::newRow("new key at the end of its section")
        << Bytes("[System]\r\nSchrift=70\r\n[RS232]\r\nPort=1\r\n") << system << fontIdx
        << QStringLiteral("4")
        << Bytes("[System]\r\nSchrift=70\r\nFontIdx=4\r\n[RS232]\r\nPort=1\r\n");
    // A new key goes behind the last key of the section, not behind its last line. The comment ";
    // Ports" therefore stays next to the section it introduces.
    QTest::newRow("new key before blank lines and comments that end the section")
        << Bytes("[System]\r\nSchrift=70\r\n\r\n; Ports\r\n[RS232]\r\n") << system << fontIdx
        << QStringLiteral("4")
        << Bytes("[System]\r\nSchrift=70\r\nFontIdx=4\r\n\r\n; Ports\r\n[RS232]\r\n");
    // Without a key to follow, the new one goes straight below the section line.
    QTest::newRow("new key in a section without keys")
        << Bytes("[System]\r\n; nichts\r\n") << system << fontIdx << QStringLiteral("4")
        << Bytes("[System]\r\nFontIdx=4\r\n; nichts\r\n");
    QTest::newRow("new section at the end")
        << Bytes("[RS232]\r\nPort=1\r\n\r\n") << system << fontIdx << QStringLiteral("4")
        << Bytes("[RS232]\r\nPort=1\r\n\r\n[System]\r\nFontIdx=4\r\n");
    QTest::newRow("first of two equal keys is replaced")
        << Bytes("[S]\r\nK=1\r\nK=2\r\n") << s << k << QStringLiteral("3")
        << Bytes("[S]\r\nK=3\r\nK=2\r\n");
    // All sections of the name are searched before a key counts as new. Looking in the first one
    // alone would add K=5 there and leave a second K behind.
    QTest::newRow("key in the second section of a name")
        << Bytes("[S]\r\nA=1\r\n[T]\r\nX=0\r\n[s]\r\nK=2\r\n") << s << k << QStringLiteral("5")
        << Bytes("[S]\r\nA=1\r\n[T]\r\nX=0\r\n[s]\r\nK=5\r\n");
    QTest::newRow("new key goes to the first section of a name")
        << Bytes("[S]\r\nA=1\r\n[T]\r\nX=0\r\n[s]\r\nB=2\r\n") << s << k << QStringLiteral("5")
        << Bytes("[S]\r\nA=1\r\nK=5\r\n[T]\r\nX=0\r\n[s]\r\nB=2\r\n");
    QTest::newRow("key before the first section line belongs to none")
        << Bytes("K=1\r\n[S]\r\n") << s << k << QStringLiteral("2")
        << Bytes("K=1\r\n[S]\r\nK=2\r\n");
    QTest::newRow("commented key is no key")
        << Bytes("[S]\r\n;K=1\r\n") << s << k << QStringLiteral("2")
        << Bytes("[S]\r\nK=2\r\n;K=1\r\n");
    QTest::newRow("line without equals sign is no key")
        << Bytes("[S]\r\nK\r\n") << s << k << QStringLiteral("2") << Bytes("[S]\r\nK=2\r\nK\r\n");

    // Line ends: the file's own style, taken from its first line end; CR LF for a new file.
    QTest::newRow("LF file") << Bytes("[System]\nSchrift=70\n") << system << fontIdx
                             << QStringLiteral("4") << Bytes("[System]\nSchrift=70\nFontIdx=4\n");
    QTest::newRow("CR file") << Bytes("[System]\rSchrift=70\r") << system << fontIdx
                             << QStringLiteral("4") << Bytes("[System]\rSchrift=70\rFontIdx=4\r");
    // The inserted line ends in LF like the first line, although the line before it ends in CR LF.
    // Existing line ends are not unified.
    QTest::newRow("mixed file, first line end decides")
        << Bytes("[System]\nSchrift=70\r\n[X]\r\n") << system << fontIdx << QStringLiteral("4")
        << Bytes("[System]\nSchrift=70\r\nFontIdx=4\n[X]\r\n");
    // The old last line needs a line end before anything can follow it, or the two would run
    // together as "Schrift=70FontIdx=4".
    QTest::newRow("no line end after the last key")
        << Bytes("[System]\r\nSchrift=70") << system << fontIdx << QStringLiteral("4")
        << Bytes("[System]\r\nSchrift=70\r\nFontIdx=4\r\n");
    QTest::newRow("no line end after the section line")
        << Bytes("[System]") << system << fontIdx << QStringLiteral("4")
        << Bytes("[System]\r\nFontIdx=4\r\n");
    // The insertion is further up, so the last line is not touched and gets no line end.
    QTest::newRow("no line end stays when the last line stays last")
        << Bytes("[System]\nSchrift=70\n[RS232]\nPort=1") << system << fontIdx
        << QStringLiteral("4") << Bytes("[System]\nSchrift=70\nFontIdx=4\n[RS232]\nPort=1");
    QTest::newRow("no line end before a new section")
        << Bytes("[RS232]\nPort=1") << system << fontIdx << QStringLiteral("4")
        << Bytes("[RS232]\nPort=1\n[System]\nFontIdx=4\n");
    // QByteArray("") is empty but not null, so writes() creates a file of zero bytes. The result
    // must equal that for a missing file.
    QTest::newRow("empty file") << QByteArray("") << system << fontIdx << QStringLiteral("4")
                                << Bytes("[System]\r\nFontIdx=4\r\n");
}

// Checks the bytes on disk and, besides, that the writing object and a new object read the same
// value.
void TestIniFile::writes() {
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    // isNull() and not isEmpty(): this is what keeps "no file" and "empty file" apart.
    if (!before.isNull())
        QVERIFY(WriteBytes(IniPath(), before));
    QString ownRead;
    {
        IniFile ini(IniPath());
        ini.WriteString(section, key, value);
        // Read before Close(), so the answer comes from the collected changes, which must already
        // pass through the same trimming and unquoting as text from a file.
        ownRead = ini.ReadString(section, key, QStringLiteral("?"));
        ini.Close();
    }
    QCOMPARE(ReadBytes(IniPath()), after);
    // The object read its own write as any later reader reads it from the file.
    const IniFile ini(IniPath());
    QCOMPARE(ini.ReadString(section, key, QStringLiteral("?")), ownRead);
}

// Erasing takes the section line and all lines up to the next section line, comments and blank
// lines included, for every section of that name in any case. Lines outside stay as they are, down
// to a missing last line end.
void TestIniFile::eraseSection_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("section line and all its lines")
        << Bytes("[System]\r\nA=1\r\n[Tafel]\r\nAnzahl=3\r\nZeile1_Text=x\r\n; c\r\n\r\n"
                 "[RS232]\r\nPort=1\r\n")
        << Bytes("[System]\r\nA=1\r\n[RS232]\r\nPort=1\r\n");
    QTest::newRow("every section of the name")
        << Bytes("[Tafel]\r\nA=1\r\n[X]\r\nB=1\r\n[TAFEL]\r\nC=1\r\n") << Bytes("[X]\r\nB=1\r\n");
    QTest::newRow("section without keys")
        << Bytes("[X]\r\nB=1\r\n[Tafel]\r\n") << Bytes("[X]\r\nB=1\r\n");
    QTest::newRow("last section without line end")
        << Bytes("[X]\r\nB=1\r\n[Tafel]\r\nA=1") << Bytes("[X]\r\nB=1\r\n");
    QTest::newRow("before a last line without line end")
        << Bytes("[Tafel]\r\nA=1\r\n[X]\r\nB=1") << Bytes("[X]\r\nB=1");
    // Erasing the last content empties the file.
    QTest::newRow("only section") << Bytes("[Tafel]\r\nA=1\r\n") << QByteArray("");
}

// Asks the object before Close() and looks at the file afterwards, since the erasure has to show
// in both.
void TestIniFile::eraseSection() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    QVERIFY(WriteBytes(IniPath(), before));
    {
        IniFile ini(IniPath());
        ini.EraseSection(QStringLiteral("Tafel"));
        QVERIFY(!ini.SectionExists(QStringLiteral("Tafel")));
        QCOMPARE(ini.ReadString(QStringLiteral("Tafel"), QStringLiteral("A"), QStringLiteral("?")),
                 QStringLiteral("?"));
        ini.Close();
    }
    QCOMPARE(ReadBytes(IniPath()), after);
}

// Makes several changes through one object and expects every byte elsewhere in the file to stay.
// The expectation is built by editing the original bytes, so the test says exactly which lines may
// differ.
void TestIniFile::handEditedFileWrites() {
    const QString path = Fixture("handedited.ini");
    QVERIFY(!path.isEmpty());
    const QByteArray before = ReadBytes(path);
    {
        IniFile ini(path);
        ini.WriteInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 50);
        ini.WriteInteger(QStringLiteral("System"), QStringLiteral("Neu"), 1);
        ini.WriteInteger(QStringLiteral("RS232"), QStringLiteral("Prellzeit"), 40);
        ini.WriteInteger(QStringLiteral("Placement"), QStringLiteral("Top"), 5);
        ini.Close();
    }
    QByteArray expected = before;
    // Schrift occurs twice and the first one is replaced, since that is the one a read returns;
    // writing to the second would have no effect. The blanks behind 90 go, and Neu follows the
    // last key of this section.
    expected.replace("  SCHRIFT  =  90  \r\nSchrift=91\r\n",
                     "  SCHRIFT  =  50\r\nSchrift=91\r\nNeu=1\r\n");
    expected.replace("[Placement]\r\n", "[Placement]\r\nTop=5\r\n");
    // The data file has no line end after its last line, so one has to be added before the new
    // key. That is why the appended text starts with CR LF.
    expected += "\r\nPrellzeit=40\r\n";
    QCOMPARE(ReadBytes(path), expected);

    {
        IniFile ini(path);
        ini.EraseSection(QStringLiteral("System"));
        ini.Close();
    }
    const QByteArray erased = ReadBytes(path);
    // Verwaist stands before the first section line and belongs to no section, so erasing System
    // leaves it and the comment above it alone.
    QVERIFY(erased.startsWith("; Zeigwort-Einstellungen\r\nVerwaist=1\r\n[Placement]\r\n"));
    // contains() respects case, so both spellings have to be checked.
    QVERIFY(!erased.contains("SCHRIFT"));
    QVERIFY(!erased.contains("Schrift"));
    QVERIFY(!erased.contains("FontIdx"));
    // The line without an equals sign was no key, but it stood in System and goes with it.
    QVERIFY(!erased.contains("Gleichheitszeichen"));
    QVERIFY(erased.endsWith("[ Tafel ] Kommentar\r\nAnzahl=1\r\nZeile1_Text=\"ja;nein\"\r\n"
                            "[RS232]\r\nPort=2\r\nPrellzeit=40\r\n"));
}

// Characters that would break the line format on writing. CR and LF each become a blank, so
// "a\r\nb" gives "a  b" with two blanks and no new line. A NUL ends the value, as it does on
// reading.
void TestIniFile::valuesThatCannotStandInALine_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << Bytes("K=a  b\r\n");
    QTest::newRow("LF") << QStringLiteral("a\nb") << Bytes("K=a b\r\n");
    QTest::newRow("NUL") << QString(QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd"))
                         << Bytes("K=ab\r\n");
}

// The second key shows that the odd value disturbs nothing after it: L has to follow on the very
// next line.
void TestIniFile::valuesThatCannotStandInALine() {
    QFETCH(QString, value);
    QFETCH(QByteArray, line);

    {
        IniFile ini(IniPath());
        ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), value);
        ini.WriteString(QStringLiteral("S"), QStringLiteral("L"), QStringLiteral("danach"));
        ini.Close();
    }
    QCOMPARE(ReadBytes(IniPath()), "[S]\r\n" + line + "L=danach\r\n");
}

// Writes and erasures change the object's picture of the file, which reads see at once; the disk
// is not touched before Close(). Tafel is written and erased in between, so it never reaches the
// file.
void TestIniFile::writesAreCollectedUntilClose() {
    IniFile ini(IniPath());
    ini.WriteInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 70);
    ini.WriteString(QStringLiteral("Tafel"), QStringLiteral("Anzahl"), QStringLiteral("2"));
    QCOMPARE(ini.ReadInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 53), 70);
    QVERIFY(ini.SectionExists(QStringLiteral("Tafel")));
    QVERIFY(!QFile::exists(IniPath()));

    ini.EraseSection(QStringLiteral("Tafel"));
    QVERIFY(!ini.SectionExists(QStringLiteral("Tafel")));
    QCOMPARE(ini.ReadInteger(QStringLiteral("Tafel"), QStringLiteral("Anzahl"), 0), 0);

    ini.Close();
    QCOMPARE(ReadBytes(IniPath()), QByteArray("[System]\r\nSchrift=70\r\n"));

    // After Close() the object starts over from the file.
    ini.WriteInteger(QStringLiteral("System"), QStringLiteral("FontIdx"), 2);
    // The second Close() adds to the first result. If the object had forgotten the file's content
    // without loading it again, Schrift would be gone here.
    ini.Close();
    QCOMPARE(ReadBytes(IniPath()), QByteArray("[System]\r\nSchrift=70\r\nFontIdx=2\r\n"));
}

// Fixes that a file is loaded once, so values read through one object belong together even if the
// file changes meanwhile. To see a later change, code needs a new object, or Close() on the one it
// has.
void TestIniFile::fileIsReadOncePerObject() {
    QVERIFY(WriteBytes(IniPath(), "[System]\r\nSchrift=70\r\n"));
    const IniFile first(IniPath());
    QCOMPARE(first.ReadInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 53), 70);

    QVERIFY(WriteBytes(IniPath(), "[System]\r\nSchrift=71\r\nFontIdx=2\r\n"));
    // The object keeps the file as it found it at its first read ...
    QCOMPARE(first.ReadInteger(QStringLiteral("System"), QStringLiteral("FontIdx"), 4), 4);
    // ... and the next object sees the change.
    const IniFile second(IniPath());
    QCOMPARE(second.ReadInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 53), 71);
    QCOMPARE(second.ReadInteger(QStringLiteral("System"), QStringLiteral("FontIdx"), 4), 2);
}

// Reading, and erasing what does not exist, are no changes. Neither Close() nor the destructor may
// create a file for them, otherwise starting the program would leave an empty settings file.
void TestIniFile::readingAndErasingNothingTouchNoFile() {
    {
        IniFile ini(IniPath());
        (void)ini.ReadInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 53);
        (void)ini.SectionExists(QStringLiteral("Placement"));
        ini.EraseSection(QStringLiteral("Tafel"));
        ini.Close();
    }
    {
        IniFile ini(IniPath());
        ini.EraseSection(QStringLiteral("Tafel"));
    }
    QCOMPARE(Entries(m_dir->path()), QStringList());
}

// Leaving the scope without Close() must still save. A failure there cannot be reported: a
// destructor is noexcept by default, so an exception leaving it would end the program.
void TestIniFile::destructorWritesOut() {
    {
        IniFile ini(IniPath());
        ini.WriteInteger(QStringLiteral("Keyboard"), QStringLiteral("Speed"), 8);
    }
    QCOMPARE(ReadBytes(IniPath()), QByteArray("[Keyboard]\r\nSpeed=8\r\n"));

    // A destructor that cannot write out says nothing: the program goes on.
    const QString directory = m_dir->filePath(QStringLiteral("weg"));
    // The directory has to exist at first, since a write to a path without a directory is refused
    // at once. It is removed after the write was accepted, so the failure falls into the
    // destructor.
    QVERIFY(QDir().mkpath(directory));
    {
        IniFile ini(directory + QStringLiteral("/Zeigwort.ini"));
        ini.WriteInteger(QStringLiteral("Keyboard"), QStringLiteral("Speed"), 8);
        QVERIFY(QDir(directory).removeRecursively());
    }
    // The attempt to write out must not bring the directory back either.
    QVERIFY(!QFile::exists(directory));
}

// The same obstacles as for reading, without the missing file, because a missing file in an
// existing directory can be created.
void TestIniFile::unwritablePathRaisesTheWriteError_data() {
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<bool>("makeDirectory");

    QTest::newRow("no directory") << QStringLiteral("fehlt/Zeigwort.ini") << false;
    QTest::newRow("file is a directory") << QStringLiteral("Zeigwort.ini") << true;
    QTest::newRow("directory is a file") << QStringLiteral("Datei/Zeigwort.ini") << false;
}

// The error has to come from the write call itself and not from Close(), so that the caller learns
// of it where it can react. The message must name the full path.
void TestIniFile::unwritablePathRaisesTheWriteError() {
    QFETCH(QString, relativePath);
    QFETCH(bool, makeDirectory);

    QVERIFY(WriteBytes(m_dir->filePath(QStringLiteral("Datei")), "x"));
    const QString path = m_dir->filePath(relativePath);
    if (makeDirectory)
        QVERIFY(QDir().mkpath(path));
    const QString message =
        QStringLiteral("In ") + path + QStringLiteral(" kann nicht geschrieben werden");
    // Taken after the preparations above, so that the comparison at the end shows just what the
    // failed writes left behind.
    const QStringList entriesBefore = Entries(m_dir->path());

    IniFile ini(path);
    // Gives true if the operation raises SettingsWriteError with exactly this message, and false
    // if it raises nothing or has another text. An exception of another type passes through and
    // fails the test.
    const auto expectWriteError = [&](const std::function<void()>& operation) {
        try {
            operation();
        } catch (const SettingsWriteError& error) {
            return error.Message() == message;
        }
        return false;
    };
    QVERIFY(
        expectWriteError([&] { ini.WriteInteger(QStringLiteral("S"), QStringLiteral("K"), 1); }));
    // Section S does not exist, yet erasing it raises the error here, whereas on a writable path
    // it does nothing. The path is checked before the object looks for the section.
    QVERIFY(expectWriteError([&] { ini.EraseSection(QStringLiteral("S")); }));
    QVERIFY(
        expectWriteError([&] { ini.WriteBool(QStringLiteral("S"), QStringLiteral("K"), true); }));
    ini.Close(); // nothing was collected, so nothing to fail
    QCOMPARE(Entries(m_dir->path()), entriesBefore);
}

// Changes two lines of a Windows-1252 file and expects every other byte to stay, so the umlauts in
// the lines not written must come through unconverted.
void TestIniFile::windowsFileKeepsItsBytes() {
    const QString path = Fixture("windows.ini");
    QVERIFY(!path.isEmpty());
    const QByteArray before = ReadBytes(path);
    const QString tafel = QStringLiteral("Tafel");
    {
        IniFile ini(path);
        QCOMPARE(ini.ReadString(tafel, QStringLiteral("Zeile1_Text"), QString()),
                 QStringLiteral("ja;nein;bitte;danke;Gr\u00fc\u00dfe"));
        QCOMPARE(ini.ReadString(tafel, QStringLiteral("Zeile2_Text"), QString()),
                 QStringLiteral("\u00e4;\u00f6;\u00fc;\u00df;\u00c4;\u00d6;\u00dc"));
        // The characters to watch are €, – and the quotation marks. Windows-1252 has them at 80,
        // 96, 84 and 93, where Latin-1 has control characters, so decoding as Latin-1 would fail
        // here.
        QCOMPARE(ini.ReadString(tafel, QStringLiteral("Zeile3_Text"), QString()),
                 QStringLiteral("L\u00f6sche;5 \u20ac \u2013 \u201egut\u201c"));
        QCOMPARE(ini.ReadInteger(QStringLiteral("Colors"), QStringLiteral("C1"), 0), -16777211);
        ini.WriteString(tafel, QStringLiteral("Zeile3_Text"),
                        QStringLiteral("\u00dcbung;Stra\u00dfe"));
        ini.WriteInteger(QStringLiteral("Keyboard"), QStringLiteral("Speed"), 12);
        ini.Close();
    }
    QByteArray expected = before;
    // The literals are split after \xDC and \xDF because b and e are hex digits and would be drawn
    // into the escape.
    expected.replace("Zeile3_Text=L\xF6sche;5 \x80 \x96 \x84gut\x93\r\n", "Zeile3_Text=\xDC"
                                                                          "bung;Stra\xDF"
                                                                          "e\r\n");
    expected.replace("Speed=8\r\n", "Speed=12\r\n");
    // If the data file no longer held the lines to be replaced, replace() would do nothing. This
    // catches the case where neither pattern was found.
    QVERIFY(expected != before);
    QCOMPARE(ReadBytes(path), expected);
}

// The counterpart with UTF-8 and LF. New text must be encoded as UTF-8 and the new line Zeile2_TB
// must end in LF, although a new file would get Windows-1252 and CR LF.
void TestIniFile::utf8FileFromLinux() {
    const QString path = Fixture("utf8-linux.ini");
    QVERIFY(!path.isEmpty());
    const QByteArray before = ReadBytes(path);
    const QString tafel = QStringLiteral("Tafel");
    {
        IniFile ini(path);
        QCOMPARE(ini.ReadInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 53), 70);
        QCOMPARE(ini.ReadString(tafel, QStringLiteral("Zeile1_Text"), QString()),
                 QStringLiteral("Gr\u00fc\u00dfe;Tsch\u00fc\u00df"));
        QCOMPARE(ini.ReadString(tafel, QStringLiteral("Zeile2_Text"), QString()),
                 QStringLiteral("ja;nein"));
        QCOMPARE(ini.ReadInteger(QStringLiteral("Colors"), QStringLiteral("C1"), 0), -16777211);
        QCOMPARE(ini.ReadInteger(QStringLiteral("Colors"), QStringLiteral("C2"), 0), 255);
        ini.WriteString(tafel, QStringLiteral("Zeile2_Text"), QStringLiteral("B\u00e4r"));
        ini.WriteInteger(QStringLiteral("System"), QStringLiteral("FontIdx"), 3);
        ini.WriteBool(tafel, QStringLiteral("Zeile2_TB"), true);
        ini.Close();
    }
    QByteArray expected = before;
    // Three things in one place: the quotes around the old value disappear with it, ä becomes the
    // two bytes C3 A4, and the new key follows the last key of its section.
    expected.replace("Zeile2_Text='ja;nein'\nZeile2_Farbe=4\n",
                     "Zeile2_Text=B\xC3\xA4r\nZeile2_Farbe=4\nZeile2_TB=1\n");
    expected.replace("FontIdx=2\n", "FontIdx=3\n");
    QVERIFY(expected != before);
    QCOMPARE(ReadBytes(path), expected);
}

// The mark stands directly before "[System]". Reading Schrift shows that it is not taken as part
// of the section line, and the byte comparison that it is written back once and in front.
void TestIniFile::utf8ByteOrderMarkIsKept() {
    const QString path = Fixture("utf8-bom.ini");
    QVERIFY(!path.isEmpty());
    const QByteArray before = ReadBytes(path);
    {
        IniFile ini(path);
        QCOMPARE(ini.ReadInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 53), 66);
        QCOMPARE(ini.ReadString(QStringLiteral("Tafel"), QStringLiteral("Zeile1_Text"), QString()),
                 QStringLiteral("B\u00e4r;\u00d6l"));
        ini.WriteString(QStringLiteral("Tafel"), QStringLiteral("Zeile1_Farbe"),
                        QStringLiteral("\u00fc"));
        ini.Close();
    }
    QByteArray expected = before;
    expected.replace("Zeile1_Farbe=1\r\n", "Zeile1_Farbe=\xC3\xBC\r\n");
    QVERIFY(expected.startsWith("\xEF\xBB\xBF[System]\r\n"));
    QCOMPARE(ReadBytes(path), expected);
}

// How the encoding is chosen: a file that is valid UTF-8 with characters beyond ASCII, or has the
// byte order mark, is kept in UTF-8. Others are written in Windows-1252 as long as it has all the
// characters needed.
void TestIniFile::encodingOfWrittenText_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    const QString umlauts = QStringLiteral("\u00e4\u00f6\u00fc\u00df\u20ac");
    QTest::newRow("new file takes Windows-1252")
        << QByteArray() << umlauts << Bytes("[S]\r\nK=\xE4\xF6\xFC\xDF\x80\r\n");
    // Ł and ź are not in Windows-1252, so the file is written in UTF-8, including ó, which
    // Windows-1252 would have. The d is given as \x64 because a plain d after \xB3 would be read
    // as part of the escape.
    QTest::newRow("new file takes UTF-8 for what Windows-1252 lacks")
        << QByteArray() << QStringLiteral("\u0141\u00f3d\u017a")
        << Bytes("[S]\r\nK=\xC5\x81\xC3\xB3\x64\xC5\xBA\r\n");
    // Pure ASCII is valid in both encodings and says nothing about the file, so it is treated like
    // a new one.
    QTest::newRow("ASCII file takes Windows-1252")
        << Bytes("[S]\r\nA=1\r\n") << umlauts << Bytes("[S]\r\nA=1\r\nK=\xE4\xF6\xFC\xDF\x80\r\n");
    QTest::newRow("UTF-8 file stays UTF-8")
        << Bytes("[S]\nA=\xC3\xA4\n") << umlauts
        << Bytes("[S]\nA=\xC3\xA4\nK=\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xE2\x82\xAC\n");
    QTest::newRow("byte order mark alone makes UTF-8")
        << Bytes("\xEF\xBB\xBF[S]\r\n") << QStringLiteral("\u00e4")
        << Bytes("\xEF\xBB\xBF[S]\r\nK=\xC3\xA4\r\n");
    // FC makes the file invalid as UTF-8, so all of it counts as Windows-1252. The pair C3 BC in
    // the middle must not be decoded as ü on its own.
    QTest::newRow("broken UTF-8 is Windows-1252, kept byte for byte")
        << Bytes("[S]\r\nA=Gr\xFC\xC3\xBC\xC3\r\n") << QStringLiteral("\u00e4")
        << Bytes("[S]\r\nA=Gr\xFC\xC3\xBC\xC3\r\nK=\xE4\r\n");
    // C0 AF would be a two-byte form of "/", which UTF-8 forbids. A decoder that let it pass would
    // write it back as another byte.
    QTest::newRow("overlong UTF-8 is Windows-1252")
        << Bytes("[S]\r\nA=\xC0\xAF\r\n") << QStringLiteral("\u00e4")
        << Bytes("[S]\r\nA=\xC0\xAF\r\nK=\xE4\r\n");
    // ED A0 80 would stand for U+D800, half of a surrogate pair and no character, so it does not
    // count as UTF-8.
    QTest::newRow("encoded surrogate is Windows-1252")
        << Bytes("[S]\r\nA=\xED\xA0\x80\r\n") << QStringLiteral("\u00e4")
        << Bytes("[S]\r\nA=\xED\xA0\x80\r\nK=\xE4\r\n");
}

// Besides the bytes, the value has to come back unchanged through a new object, which must work
// out the encoding from the file alone.
void TestIniFile::encodingOfWrittenText() {
    QFETCH(QByteArray, before);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    if (!before.isNull())
        QVERIFY(WriteBytes(IniPath(), before));
    {
        IniFile ini(IniPath());
        ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), value);
        ini.Close();
    }
    QCOMPARE(ReadBytes(IniPath()), after);
    const IniFile ini(IniPath());
    QCOMPARE(ini.ReadString(QStringLiteral("S"), QStringLiteral("K"), QString()), value);
}

// One character that Windows-1252 lacks changes the encoding of the whole file. Text in other
// lines has to be converted along with it; a file with both encodings could not be read back.
void TestIniFile::windows1252FileBecomesUtf8AsAWhole() {
    const QString path = Fixture("windows.ini");
    QVERIFY(!path.isEmpty());
    const QString tafel = QStringLiteral("Tafel");
    const QString word = QStringLiteral("\u0141\u00f3d\u017a \U0001F600");
    {
        IniFile ini(path);
        ini.WriteString(tafel, QStringLiteral("Zeile1_Farbe"), word);
        ini.Close();
    }
    const QByteArray after = ReadBytes(path);
    // Bytes that are not valid UTF-8 would be decoded to replacement characters and encoded
    // differently, so an unchanged round trip shows that no old byte was left over.
    QCOMPARE(QString::fromUtf8(after).toUtf8(), after);
    QVERIFY(after.contains("Zeile1_Text=ja;nein;bitte;danke;Gr\xC3\xBC\xC3\x9F"
                           "e\r\n"));
    QVERIFY(after.contains(
        "Zeile3_Text=L\xC3\xB6sche;5 \xE2\x82\xAC \xE2\x80\x93 \xE2\x80\x9Egut\xE2\x80\x9C\r\n"));

    const IniFile ini(path);
    QCOMPARE(ini.ReadString(tafel, QStringLiteral("Zeile1_Farbe"), QString()), word);
    QCOMPARE(ini.ReadString(tafel, QStringLiteral("Zeile2_Text"), QString()),
             QStringLiteral("\u00e4;\u00f6;\u00fc;\u00df;\u00c4;\u00d6;\u00dc"));
    QCOMPARE(ini.ReadString(tafel, QStringLiteral("Zeile3_Text"), QString()),
             QStringLiteral("L\u00f6sche;5 \u20ac \u2013 \u201egut\u201c"));
}

// Covers a trap in guessing the encoding. A Windows-1252 file whose remaining bytes happen to be
// valid UTF-8 would be taken for UTF-8 at the next read and its text would change. In that case it
// is written in UTF-8 instead, where Ã¤ becomes C3 83 C2 A4.
void TestIniFile::windows1252BytesThatPassForUtf8_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("erase"); // a section erased before the write, if any
    QTest::addColumn<QString>("value"); // written to S/K
    QTest::addColumn<QByteArray>("after");

    // "Ã¤" in Windows-1252 is C3 A4, the UTF-8 bytes of "ä".
    const QString mojibake = QStringLiteral("\u00c3\u00a4");
    QTest::newRow("written value alone") << Bytes("[S]\r\nA=1\r\n") << QString() << mojibake
                                         << Bytes("[S]\r\nA=1\r\nK=\xC3\x83\xC2\xA4\r\n");
    // FC was the one byte that marked the file as Windows-1252. Once K is replaced, just C3 A4 is
    // left in A, which would now read as ä. So A is rewritten as well, though nobody wrote to it.
    QTest::newRow("replaced value held the only other byte")
        << Bytes("[S]\r\nK=\xFC\r\nA=\xC3\xA4\r\n") << QString() << QStringLiteral("x")
        << Bytes("[S]\r\nK=x\r\nA=\xC3\x83\xC2\xA4\r\n");
    QTest::newRow("erased section held the only other byte")
        << Bytes("[T]\r\nB=\xFC\r\n[S]\r\nA=\xC3\xA4\r\n") << QStringLiteral("T")
        << QStringLiteral("x") << Bytes("[S]\r\nA=\xC3\x83\xC2\xA4\r\nK=x\r\n");
    // The byte FC outweighs the mark, so the file is read as Windows-1252 at first. On writing
    // UTF-8 the three bytes of the mark stay as they are and are neither doubled nor converted
    // like text.
    QTest::newRow("byte order mark")
        << Bytes("\xEF\xBB\xBF[T]\r\nB=\xFC\r\n[S]\r\nA=\xC3\xA4\r\n") << QStringLiteral("T")
        << QStringLiteral("x") << Bytes("\xEF\xBB\xBF[S]\r\nA=\xC3\x83\xC2\xA4\r\nK=x\r\n");
    // FC in B is still there after the write, so the file cannot be mistaken for UTF-8 and nothing
    // needs converting.
    QTest::newRow("other bytes keep it Windows-1252")
        << Bytes("[S]\r\nA=\xC3\xA4\r\nB=\xFC\r\n") << QString() << mojibake
        << Bytes("[S]\r\nA=\xC3\xA4\r\nB=\xFC\r\nK=\xC3\xA4\r\n");
}

void TestIniFile::windows1252BytesThatPassForUtf8() {
    QFETCH(QByteArray, before);
    QFETCH(QString, erase);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    const QString s = QStringLiteral("S");
    const QString a = QStringLiteral("A");
    const QString k = QStringLiteral("K");
    QVERIFY(WriteBytes(IniPath(), before));
    // What A means before the change, read through an object of its own so that the writing object
    // below starts from nothing.
    const QString readBefore = IniFile(IniPath()).ReadString(s, a, QString());
    QVERIFY(!readBefore.isEmpty());
    {
        IniFile ini(IniPath());
        if (!erase.isEmpty())
            ini.EraseSection(erase);
        ini.WriteString(s, k, value);
        ini.Close();
    }
    QCOMPARE(ReadBytes(IniPath()), after);
    const IniFile ini(IniPath());
    // This is the actual rule: a write to K may change the bytes of A, but not what A reads as.
    QCOMPARE(ini.ReadString(s, a, QString()), readBefore);
    QCOMPARE(ini.ReadString(s, k, QString()), value);
}

// Input that is hardly a settings file. It must be read without trouble, and all of it must
// survive a write.
void TestIniFile::malformedFiles_data() {
    QTest::addColumn<QByteArray>("file");

    QByteArray garbage(64 * 1024, Qt::Uninitialized);
    // The fixed seed gives the same garbage in each run, so a failure can be repeated.
    QRandomGenerator random(20240611);
    for (char& byte : garbage)
        byte = char(random.bounded(256));

    QTest::newRow("binary garbage") << garbage;
    QTest::newRow("NUL bytes") << Bytes("\0\0[System]\0\r\nSchrift=\0"
                                        "5\r\n\0");
    QTest::newRow("lines without equals sign") << Bytes("nur Text\r\nnoch mehr\r\n[System\r\n");
    // All three kinds of line end in one file, with nothing between them.
    QTest::newRow("line ends only") << Bytes("\r\n\r\n\n\r\r");
    QTest::newRow("brackets and equals signs") << Bytes("[[[]]]=][\r\n=\r\n[]\r\n]=[\r\n");
    QTest::newRow("100000 characters without line end") << QByteArray(100000, 'x');
    QTest::newRow("100000 character key") << "[S]\r\n" + QByteArray(100000, 'k') + "=1\r\n";
    QTest::newRow("missing last line end") << Bytes("[System]\r\nSchrift=70");
    QTest::newRow("byte order mark only") << Bytes("\xEF\xBB\xBF");
    // C3 is followed by a byte that cannot continue it, and the file ends in the middle of a
    // three-byte character.
    QTest::newRow("broken UTF-8") << Bytes("\xC3\x28\xFF\xFE\r\n\xE2\x82");
}

// Uses a section and key that none of the inputs contain, so reading must give the default and
// writing must append a new section.
void TestIniFile::malformedFiles() {
    QFETCH(QByteArray, file);

    QVERIFY(WriteBytes(IniPath(), file));
    const QString section = QStringLiteral("Zeigwort");
    const QString key = QStringLiteral("Probe");
    {
        IniFile ini(IniPath());
        QCOMPARE(ini.ReadInteger(section, key, 7), 7);
        QVERIFY(!ini.SectionExists(section));
        (void)ini.ReadString(QStringLiteral("System"), QStringLiteral("Schrift"), QString());
        ini.WriteInteger(section, key, 1);
        ini.Close();
    }
    // Nothing of what was there is lost; the new section follows it.
    const QByteArray after = ReadBytes(IniPath());
    QVERIFY(after.startsWith(file));
    // The new lines take the first line end of the file, which may be of any kind, in the garbage
    // above all; hence three permitted endings.
    QVERIFY(after.endsWith("[Zeigwort]\r\nProbe=1\r\n") ||
            after.endsWith("[Zeigwort]\nProbe=1\n") || after.endsWith("[Zeigwort]\rProbe=1\r"));
    // The most that may be added: 2 bytes to finish an open last line, 12 for "[Zeigwort]" and 9
    // for "Probe=1", both with CR LF, make 23.
    QVERIFY(after.size() - file.size() <= 23);
    const IniFile ini(IniPath());
    QCOMPARE(ini.ReadInteger(section, key, 7), 1);
}

// About 10 MiB with well over 100000 keys in one section, to show that a large file is read and
// written in full. Time is not measured, but work that grew with the square of the number of lines
// would be felt here.
void TestIniFile::largeFile() {
    QByteArray file = "[Tafel]\r\n";
    for (int n = 1; file.size() < 10 * 1024 * 1024; ++n)
        file += "Zeile" + QByteArray::number(n) + "_Text=" + QByteArray(50, char('a' + n % 26)) +
                "\r\n";
    // At the very end, so reading Schrift has to get past everything before it, and the new key is
    // expected as the last line of the file.
    file += "[System]\r\nSchrift=77\r\n";
    QVERIFY(WriteBytes(IniPath(), file));
    {
        IniFile ini(IniPath());
        QCOMPARE(ini.ReadInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 53), 77);
        // The letter repeats every 26 lines: 100000 % 26 is 4, so this line holds fifty times "e".
        // A search that was off by one line would give another letter.
        QCOMPARE(
            ini.ReadString(QStringLiteral("Tafel"), QStringLiteral("Zeile100000_Text"), QString()),
            QString(50, QChar(char16_t(u'a' + 100000 % 26))));
        ini.WriteInteger(QStringLiteral("System"), QStringLiteral("FontIdx"), 2);
        ini.Close();
    }
    QCOMPARE(ReadBytes(IniPath()), file + "FontIdx=2\r\n");
}

// Runs the slots without creating an application object, so nothing in these tests may depend on
// one. The moc file included below is needed because the Q_OBJECT class is declared in a source
// file and not in a header.
QTEST_APPLESS_MAIN(TestIniFile)
#include "test_inifile.moc"
