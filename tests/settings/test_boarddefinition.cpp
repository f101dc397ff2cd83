// The board definition as a value: its rules (row count, blank digits, row colours) and its
// read and write through the settings file.
#include "core/zeigworterror.h"
#include "settings/boarddefinition.h"
#include "settings/inifile.h"
#include "settingstestfiles.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace SettingsTestFiles;

// Checks the row rules, the row colours and the storage of a board definition, partly in memory
// and partly through a settings file on disk. Qt Test runs init before and cleanup after each data
// row, so a file written in one run is gone in the next. The storage tests either put bytes in the
// file and read a definition from them, or write a definition and compare the reread value or the
// raw bytes. Rows builds the definitions, but its callers set RowCount themselves before they
// write.
class TestBoardDefinition : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void blankText_data();
    void blankText();
    void rowCount_data();
    void rowCount();
    void blankDigitsBecomeOne();
    void rowColor_data();
    void rowColor();
    void read_data();
    void read();
    void readPalette();
    void writeReplacesTafelAndKeepsOtherColors();
    void writeWithFewerRowsLeavesNoStaleKeys();
    void roundTrip_data();
    void roundTrip();
    void blanksAtTheEndsOfARowTextAreDropped();
    void windowsFileKeepsUntouchedLines();
    void writeProtectedFileStaysAsItWas();

private:
    // Gives a path only; the file exists once a test has written it. Valid between init and
    // cleanup, because m_dir is null outside them.
    [[nodiscard]] QString IniPath() const {
        return m_dir->filePath(QStringLiteral("Zeigwort.ini"));
    }
    // Can be called more than once in a test: the second call writes over the file the first one
    // left.
    [[nodiscard]] BoardDefinition WriteAndReadBack(const BoardDefinition& definition);

    // Held by pointer so that init can put a new directory in place for each run; destroying the
    // old one deletes its files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {
// Slots count from 1 and the list from 0, so texts[0] lands in slot 1. RowCount is not set here; a
// test that writes the definition or asks for colours sets it afterwards.
BoardDefinition Rows(const QStringList& texts) {
    BoardDefinition definition;
    for (int n = 1; n <= texts.size(); ++n)
        definition.Slot(n).Text = texts[n - 1];
    return definition;
}
} // namespace

void TestBoardDefinition::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestBoardDefinition::cleanup() {
    m_dir.reset();
}

// The writer is closed and destroyed before a second IniFile opens the same path, so the result
// comes from the file and not from values still held in memory. If nothing counts as stored, a
// default definition comes back and the caller's comparison fails, instead of an empty optional
// being dereferenced.
BoardDefinition TestBoardDefinition::WriteAndReadBack(const BoardDefinition& definition) {
    {
        IniFile ini(IniPath());
        WriteBoardDefinition(ini, definition);
        ini.Close();
    }
    const IniFile ini(IniPath());
    const std::optional<BoardDefinition> read = ReadBoardDefinition(ini);
    return read.value_or(BoardDefinition{});
}

void TestBoardDefinition::blankText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blank");
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("blanks") << QStringLiteral("   ") << true;
    // Tab, U+0001 and U+001F count as blank just like the space, while the no-break space below
    // does not. The rule therefore differs from Unicode white space, and QString::trimmed would
    // give another answer for U+00A0.
    QTest::newRow("control characters") << QStringLiteral("\t\x01 \x1f") << true;
    QTest::newRow("a letter among blanks") << QStringLiteral("  a ") << false;
    QTest::newRow("no-break space") << QStringLiteral("\u00a0") << false;
    QTest::newRow("a semicolon") << QStringLiteral(";") << false;
}

void TestBoardDefinition::blankText() {
    QFETCH(QString, text);
    QFETCH(bool, blank);
    QCOMPARE(IsBlankText(text), blank);
}

void TestBoardDefinition::rowCount_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("count");
    QTest::newRow("none") << QStringList() << 0;
    QTest::newRow("all blank") << QStringList(
                                      {QStringLiteral(" "), QString(), QStringLiteral("\t")})
                               << 0;
    // The count is the number of the last slot with text, not the number of texts: texts in slots
    // 1, 2 and 5 give 5.
    QTest::newRow("gaps count as rows")
        << QStringList({QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("  "),
                        QStringLiteral("c")})
        << 5;
    QTest::newRow("blank slots after the last text do not")
        << QStringList({QStringLiteral("a"), QString(), QStringLiteral(" ")}) << 1;
    // Makes 13 null strings; index 12 is slot 13, so a single text there gives a count of 13.
    QStringList thirteen(13);
    thirteen[12] = QStringLiteral("z");
    QTest::newRow("only the last slot") << thirteen << 13;
}

void TestBoardDefinition::rowCount() {
    QFETCH(QStringList, texts);
    QFETCH(int, count);
    BoardDefinition definition = Rows(texts);
    // No data row expects 7, so a CountRows that left the old value standing would fail in each of
    // them.
    definition.RowCount = 7;
    definition.CountRows();
    QCOMPARE(definition.RowCount, count);
}

void TestBoardDefinition::blankDigitsBecomeOne() {
    BoardDefinition definition =
        Rows({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    definition.Slot(1).Digit = QString();
    definition.Slot(2).Digit = QStringLiteral(" ");
    definition.Slot(3).Digit = QStringLiteral("7");
    definition.Slot(4).Digit = QString();
    // Slot 4 has a text but lies beyond RowCount. Its digit must stay empty, which shows that the
    // filling goes by RowCount and not by the texts.
    definition.RowCount = 3;
    definition.FillBlankDigits();
    QCOMPARE(definition.Slot(1).Digit, QStringLiteral("1"));
    QCOMPARE(definition.Slot(2).Digit, QStringLiteral("1"));
    QCOMPARE(definition.Slot(3).Digit, QStringLiteral("7"));
    QCOMPARE(definition.Slot(4).Digit, QString()); // not in use
}

void TestBoardDefinition::rowColor_data() {
    QTest::addColumn<QString>("digit");
    QTest::addColumn<int>("entry"); // 0: the conversion fails
    for (int k = 1; k <= 9; ++k)
        QTest::addRow("%d", k) << QString::number(k) << k;
    // A number outside 1 to 9 is no error: it falls back to entry 1, unlike a digit that is no
    // number at all.
    QTest::newRow("0 names no entry") << QStringLiteral("0") << 1;
    QTest::newRow("12 names no entry") << QStringLiteral("12") << 1;
    QTest::newRow("-1 names no entry") << QStringLiteral("-1") << 1;
    // The conversion accepts a leading blank and a plus sign, so " 3" is 3 and "+4" is 4. A blank
    // with nothing after it fails.
    QTest::newRow("leading blank") << QStringLiteral(" 3") << 3;
    QTest::newRow("plus sign") << QStringLiteral("+4") << 4;
    QTest::newRow("a letter") << QStringLiteral("x") << 0;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("a blank") << QStringLiteral(" ") << 0;
}

void TestBoardDefinition::rowColor() {
    QFETCH(QString, digit);
    QFETCH(int, entry);
    BoardDefinition definition = Rows({QStringLiteral("a")});
    definition.RowCount = 1;
    // Gives each entry its own value, for example 0x00030000 for entry 3, so picking a wrong entry
    // cannot go unnoticed.
    for (int k = 1; k <= 9; ++k)
        definition.Entry(k) = 0x00010000u * k;
    definition.Slot(1).Digit = digit;
    if (entry > 0) {
        QCOMPARE(definition.RowColor(1), definition.Entry(entry));
        return;
    }
    // Reached for entry 0, where RowColor must throw. QFAIL runs if it returns normally.
    try {
        (void)definition.RowColor(1);
        QFAIL("the digit is no number");
    } catch (const ConvertError& error) {
        // The message quotes the digit as it is stored, so an empty digit gives a pair of quotes
        // with nothing between them.
        QCOMPARE(error.Message(), QStringLiteral("'%1' ist kein gültiger Integerwert").arg(digit));
    }
}

void TestBoardDefinition::read_data() {
    QTest::addColumn<QByteArray>("file"); // empty: no file
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("rows"); // text|digit|flag of each row in use

    QTest::newRow("no file") << QByteArray() << false << 0 << QStringList();
    QTest::newRow("no Tafel") << QByteArray("[System]\r\nSchrift=80\r\n") << false << 0
                              << QStringList();
    // A count of 0 means that no board is stored, even though a row text is there; a count that is
    // no number is treated the same way.
    QTest::newRow("Anzahl 0") << QByteArray("[Tafel]\r\nAnzahl=0\r\nZeile1_Text=a\r\n") << false
                              << 0 << QStringList();
    QTest::newRow("Anzahl no number")
        << QByteArray("[Tafel]\r\nAnzahl=drei\r\nZeile1_Text=a\r\n") << false << 0 << QStringList();
    // A text key that is missing reads as "?", while a missing colour is an empty digit and a
    // missing flag is 0.
    QTest::newRow("Anzahl 3, only row 1's text")
        << QByteArray("[Tafel]\r\nAnzahl=3\r\nZeile1_Text=ja;nein\r\n") << true << 3
        << QStringList(
               {QStringLiteral("ja;nein||0"), QStringLiteral("?||0"), QStringLiteral("?||0")});
    // Section and key names match in any case. The blanks and the single quotes around 'ja;nein'
    // are dropped, but "x";y keeps its quotes, since they do not enclose the whole value. The
    // digit 12 stays as text, the flag -1 counts as set, and the flag "ja", being no number,
    // counts as not set.
    QTest::newRow("values as stored")
        << QByteArray("[tafel]\r\nanzahl=2\r\nZeile1_Text= 'ja;nein' \r\nZeile1_Farbe=12\r\n"
                      "Zeile1_TB=-1\r\nZeile2_Text=\"x\";y\r\nZeile2_Farbe=\r\nZeile2_TB=ja\r\n")
        << true << 2 << QStringList({QStringLiteral("ja;nein|12|1"), QStringLiteral("\"x\";y||0")});
    // Unlike 0, a negative count does count as stored, only with no rows in use; readPalette
    // relies on this.
    QTest::newRow("negative Anzahl")
        << QByteArray("[Tafel]\r\nAnzahl=-2\r\nZeile1_Text=a\r\n") << true << 0 << QStringList();
    QByteArray many = "[Tafel]\r\nAnzahl=20\r\n";
    QStringList thirteen;
    // Writes a row 14 as well, which must not be read. The digits run through 1 to 9: row 8 gets
    // 9, row 9 gets 1 and row 13 gets 5.
    for (int n = 1; n <= 14; ++n) {
        many += QStringLiteral("Zeile%1_Text=r%1\r\nZeile%1_Farbe=%2\r\n")
                    .arg(n)
                    .arg(n % 9 + 1)
                    .toLatin1();
        if (n <= 13)
            thirteen << QStringLiteral("r%1|%2|0").arg(n).arg(n % 9 + 1);
    }
    QTest::newRow("Anzahl above 13 takes the first 13 rows") << many << true << 13 << thirteen;
}

void TestBoardDefinition::read() {
    QFETCH(QByteArray, file);
    QFETCH(bool, stored);
    QFETCH(int, count);
    QFETCH(QStringList, rows);
    // Without bytes no file is created, and IniFile is opened on a path that does not exist; that
    // must read as nothing stored.
    if (!file.isEmpty())
        QVERIFY(WriteBytes(IniPath(), file));
    const IniFile ini(IniPath());
    const std::optional<BoardDefinition> read = ReadBoardDefinition(ini);
    QCOMPARE(read.has_value(), stored);
    if (!read)
        return;
    QCOMPARE(read->RowCount, count);
    // Goes through the slots beyond the rows too: those must equal a default row, so a text such
    // as Zeile1_Text under Anzahl=-2 must not slip in.
    for (int n = 1; n <= BoardDefinition::SlotCount; ++n) {
        const BoardRow& row = read->Slot(n);
        if (n <= rows.size()) {
            const QString shown = row.Text + QLatin1Char('|') + row.Digit + QLatin1Char('|') +
                                  QString::number(row.Space);
            QCOMPARE(shown, rows[n - 1]);
        } else {
            QCOMPARE(row, BoardRow{});
        }
    }
}

void TestBoardDefinition::readPalette() {
    // Anzahl=-1 makes the definition count as stored without any rows; with 0 or no Tafel the read
    // would return nothing and the palette could not be looked at.
    QVERIFY(WriteBytes(IniPath(), "[Tafel]\r\nAnzahl=-1\r\n[Colors]\r\nC1=$FF00000F\r\nC3=255\r\n"
                                  "C4=blau\r\nC9=0x00FF0000\r\n"));
    const IniFile ini(IniPath());
    const std::optional<BoardDefinition> read = ReadBoardDefinition(ini);
    QVERIFY(read);
    // Starts from the defaults because missing entries such as C2, and C4 with its malformed
    // "blau", must keep them. C1 is index 0, and the values may be decimal or hexadecimal with $
    // or 0x.
    auto expected = BoardDefinition::DefaultPalette;
    expected[0] = 0xFF00000F;
    expected[2] = 255;
    expected[8] = 0x00FF0000;
    QCOMPARE(read->Palette, expected);
    QCOMPARE(read->Entry(9), 0x00FF0000u);
    QCOMPARE(BoardDefinition::DefaultEntry(1), 0xFF000005u);
    QCOMPARE(BoardDefinition::DefaultEntry(9), 0x0000FF00u);
}

void TestBoardDefinition::writeReplacesTafelAndKeepsOtherColors() {
    QVERIFY(
        WriteBytes(IniPath(), CrLfLines({"[Tafel]", "Anzahl=1", "Zeile1_Text=alt", "Notiz=von Hand",
                                         "[Colors]", "C2=1", "C10=77", "[Keyboard]", "Speed=8"})));
    // No colours are set except entry 9, so C1 to C8 are expected with their default values.
    BoardDefinition definition = Rows({QStringLiteral("ja;nein"), QStringLiteral("a;e")});
    definition.RowCount = 2;
    definition.Slot(1).Digit = QStringLiteral("2");
    definition.Slot(1).Space = true;
    definition.Entry(9) = 0x00123456;
    {
        IniFile ini(IniPath());
        WriteBoardDefinition(ini, definition);
        ini.Close();
    }
    // C2 is replaced where it stands, C10 is kept, and the missing entries follow at the end of
    // their section. Tafel is removed whole, with the foreign key Notiz, and written anew after
    // the last section. Colours are written as signed 32-bit decimals, so 0xFF000005 becomes
    // -16777211 and 0x00123456 becomes 1193046. An empty digit still gets its key.
    QCOMPARE(ReadBytes(IniPath()),
             CrLfLines({"[Colors]",       "C2=255",      "C10=77",          "C1=-16777211",
                        "C3=15780518",    "C4=16776960", "C5=65535",        "C6=12639424",
                        "C7=16711935",    "C8=12632256", "C9=1193046",      "[Keyboard]",
                        "Speed=8",        "[Tafel]",     "Anzahl=2",        "Zeile1_Text=ja;nein",
                        "Zeile1_Farbe=2", "Zeile1_TB=1", "Zeile2_Text=a;e", "Zeile2_Farbe=",
                        "Zeile2_TB=0"}));
}

void TestBoardDefinition::writeWithFewerRowsLeavesNoStaleKeys() {
    BoardDefinition five = Rows({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                 QStringLiteral("d"), QStringLiteral("e")});
    five.RowCount = 5;
    QCOMPARE(WriteAndReadBack(five), five);
    BoardDefinition two = Rows({QStringLiteral("x"), QStringLiteral("y")});
    two.RowCount = 2;
    // Writes over the file with five rows from above. Reading back would not reveal leftover keys,
    // because rows beyond the count are ignored, hence the look at the raw bytes below.
    QCOMPARE(WriteAndReadBack(two), two);
    const QByteArray file = ReadBytes(IniPath());
    QVERIFY(file.contains("Zeile2_TB=0\r\n"));
    QVERIFY(!file.contains("Zeile3"));
    QVERIFY(!file.contains("Zeile5"));
}

void TestBoardDefinition::roundTrip_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("digit");
    QTest::newRow("umlauts") << QStringLiteral("Grüße;Äpfel;öl;ß") << QStringLiteral("2");
    QTest::newRow("quoted item with a semicolon")
        << QStringLiteral("\"ja; gern\";nein") << QStringLiteral("3");
    QTest::newRow("quotes at both ends")
        << QStringLiteral("\"Guten Tag\";\"bis bald\"") << QStringLiteral("4");
    // Reading strips a pair of single quotes around a value, as the read test shows, so writing
    // has to protect quotes that belong to the text.
    QTest::newRow("single quotes at both ends") << QStringLiteral("'ja;nein'") << QString();
    // One character is both the first and the last here; a check for a quote at both ends must not
    // take it for a pair.
    QTest::newRow("a lone quote") << QStringLiteral("\"") << QStringLiteral("5");
    QTest::newRow("doubled quotes")
        << QStringLiteral("\"sag \"\"hallo\"\"\"") << QStringLiteral("6");
    // Most of these lie at 0x80 to 0x9F in Windows-1252, where Latin-1 has control characters, so
    // storing the text as Latin-1 would lose them.
    QTest::newRow("Windows-1252 characters")
        << QStringLiteral("€;‚;ƒ;„;…;†;‡;ˆ;‰;Š;‹;Œ;Ž;‘;’;“;”;•;–;—;˜;™;š;›;œ;ž;Ÿ;¡;¿;×;÷;ÿ")
        << QStringLiteral("7");
    QTest::newRow("no-break space inside an item")
        << QStringLiteral("a\u00a0b;c") << QStringLiteral("8");
    // Windows-1252 has no Ł and no ź, yet the text must come back whole rather than with
    // substitutes.
    QTest::newRow("a character outside the code page")
        << QStringLiteral("Łódź;ok") << QStringLiteral("9");
    QTest::newRow("digit as stored") << QStringLiteral("x") << QStringLiteral("12");
}

void TestBoardDefinition::roundTrip() {
    QFETCH(QString, text);
    QFETCH(QString, digit);
    // The text under test stands between a plain row and an empty one. The empty row must come
    // back empty and not as "?", so its key has to be written even without a value.
    BoardDefinition definition = Rows({QStringLiteral("ja"), text, QString()});
    definition.RowCount = 3;
    definition.Slot(2).Digit = digit;
    definition.Slot(2).Space = true;
    definition.Entry(5) = 0x00ABCDEF;
    // The top bit is set, so this value passes through the file as a negative number and must come
    // back unsigned.
    definition.Entry(1) = 0xFF00000F;
    QCOMPARE(WriteAndReadBack(definition), definition);
}

// Blanks at the ends are not protected in the way quotes are, so such a definition does not come
// back equal; the items between them are untouched.
void TestBoardDefinition::blanksAtTheEndsOfARowTextAreDropped() {
    BoardDefinition definition = Rows({QStringLiteral("  ja;nein  ")});
    definition.RowCount = 1;
    QCOMPARE(WriteAndReadBack(definition).Slot(1).Text, QStringLiteral("ja;nein"));
}

void TestBoardDefinition::windowsFileKeepsUntouchedLines() {
    QVERIFY(QFile::copy(QStringLiteral(ZEIGWORT_TEST_DATA "/windows.ini"), IniPath()));
    // QFile::copy takes over the permissions of the source, so a copy from a read-only source tree
    // could not be written without this.
    QVERIFY(QFile::setPermissions(IniPath(), QFile::ReadOwner | QFile::WriteOwner));
    const QByteArray before = ReadBytes(IniPath());
    std::optional<BoardDefinition> read;
    {
        const IniFile ini(IniPath());
        read = ReadBoardDefinition(ini);
    }
    QVERIFY(read);
    // Checks the decoding first: the byte comparison at the end could also hold for a text misread
    // and written back with the same wrong mapping.
    QCOMPARE(read->Slot(3).Text, QStringLiteral("Lösche;5 € – „gut“"));
    {
        IniFile ini(IniPath());
        WriteBoardDefinition(ini, *read);
        ini.Close();
    }
    // The section "Tafel" is written anew at the end; every line keeps its bytes.
    const qsizetype start = before.indexOf("[Tafel]\r\n");
    // The cut takes everything from [Tafel] up to [Colors], so the data file must keep these two
    // sections next to each other in this order. If either is missing, indexOf gives -1 and the
    // check below stops the test.
    const qsizetype end = before.indexOf("[Colors]\r\n");
    QVERIFY(start > 0 && end > start);
    const QByteArray tafel = before.mid(start, end - start);
    QByteArray expected = before;
    expected.remove(start, end - start);
    expected += tafel;
    QCOMPARE(ReadBytes(IniPath()), expected);
}

void TestBoardDefinition::writeProtectedFileStaysAsItWas() {
    const QByteArray before = CrLfLines({"[Tafel]", "Anzahl=1", "Zeile1_Text=ja"});
    QVERIFY(WriteBytes(IniPath(), before));
    QVERIFY(QFile::setPermissions(IniPath(), QFile::ReadOwner | QFile::ReadGroup));
    BoardDefinition definition = Rows({QStringLiteral("neu")});
    definition.RowCount = 1;
    // Opening, writing and closing all stand inside the block, so the test does not depend on
    // which of them reports the protection.
    try {
        IniFile ini(IniPath());
        WriteBoardDefinition(ini, definition);
        ini.Close();
        QFAIL("a write-protected file cannot be written");
    } catch (const SettingsWriteError& error) {
        QCOMPARE(error.Message(),
                 QStringLiteral("In %1 kann nicht geschrieben werden").arg(IniPath()));
    }
    // A failed save must leave the old bytes in place, neither emptied nor half written.
    QCOMPARE(ReadBytes(IniPath()), before);
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc include has to follow
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestBoardDefinition)
#include "test_boarddefinition.moc"
