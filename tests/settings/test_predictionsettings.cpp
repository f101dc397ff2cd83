// The section "Vorhersage": what is read from a file, what a save writes back.
#include "settings/inifile.h"
#include "settings/predictionsettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks how PredictionSettings is read, brought into range and saved. Most tests build their
// expected value with Make and compare whole settings objects; the letter row has its own pair of
// functions, which compare the one number after reading and again after saving. Each test works on
// a file in its own temporary directory, and a written file is closed before it is parsed again.
class TestPredictionSettings : public QObject {
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void writeReadsBack();
    void writeKeepsOtherSections();
    void letterRow_data();
    void letterRow();
};

namespace {
// Letters is not set here and keeps its default; letterRow covers it separately.
PredictionSettings Make(bool enabled, int count, int row, bool learn) {
    PredictionSettings settings;
    settings.Enabled = enabled;
    settings.Count = count;
    settings.Row = row;
    settings.Learn = learn;
    return settings;
}

// WriteOnly replaces earlier content. The path is valid only while the caller's dir exists.
QString WriteFile(const QTemporaryDir& dir, const QByteArray& content) {
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}
} // namespace

void TestPredictionSettings::read_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<PredictionSettings>("expected");
    QTest::newRow("no section: off, five words, under the first row, learning")
        << QByteArray("[System]\r\nSchrift=80\r\n") << Make(false, 5, 2, true);
    QTest::newRow("values") << QByteArray("[Vorhersage]\r\nEin=1\r\nAnzahl=3\r\nZeile=4\r\n"
                                          "Lernen=0\r\n")
                            << Make(true, 3, 4, false);
    // Only two keys are given, so the row and the learning come from the defaults 2 and true. 0x8
    // is read as 8.
    QTest::newRow("case and blanks")
        << QByteArray("[vorhersage]\r\n ein = 1 \r\nanzahl= 0x8\r\n") << Make(true, 8, 2, true);
    // Numbers move to the nearest end of their range: 0 words becomes 1, and row 99 becomes 14.
    // The next row shows the other ends, with 50 words becoming 8 and row -3 becoming 1.
    QTest::newRow("out of range is brought into range")
        << QByteArray("[Vorhersage]\r\nAnzahl=0\r\nZeile=99\r\n") << Make(false, 1, 14, true);
    QTest::newRow("above eight words, row below one")
        << QByteArray("[Vorhersage]\r\nAnzahl=50\r\nZeile=-3\r\n") << Make(false, 8, 1, true);
    // "nein" is not understood as a false value: Lernen takes its default, so learning stays on.
    QTest::newRow("malformed takes defaults")
        << QByteArray("[Vorhersage]\r\nEin=ja\r\nAnzahl=fünf\r\nZeile=1.5\r\nLernen=nein\r\n")
        << Make(false, 5, 2, true);
}

void TestPredictionSettings::read() {
    QFETCH(QByteArray, content);
    QFETCH(PredictionSettings, expected);
    QTemporaryDir dir;
    QCOMPARE(PredictionSettings::Read(IniFile(WriteFile(dir, content))), expected);
}

void TestPredictionSettings::writeReadsBack() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    // Both numbers sit on the upper ends of their ranges, which limiting must leave alone, and
    // both switches are the opposite of their defaults, so a key that was not written would show.
    const PredictionSettings settings = Make(true, 8, 14, false);
    IniFile out(path);
    settings.Write(out);
    out.Close();
    QCOMPARE(PredictionSettings::Read(IniFile(path)), settings);
    IniFile in(path);
    const QString section = QStringLiteral("Vorhersage");
    // The text of each key is checked too, since a round trip alone would not notice a key name
    // that is wrong on both sides. Switches are stored as 1 and 0.
    QCOMPARE(in.ReadString(section, QStringLiteral("Ein"), {}), QStringLiteral("1"));
    QCOMPARE(in.ReadString(section, QStringLiteral("Anzahl"), {}), QStringLiteral("8"));
    QCOMPARE(in.ReadString(section, QStringLiteral("Zeile"), {}), QStringLiteral("14"));
    QCOMPARE(in.ReadString(section, QStringLiteral("Lernen"), {}), QStringLiteral("0"));
}

void TestPredictionSettings::writeKeepsOtherSections() {
    QTemporaryDir dir;
    const QString path =
        WriteFile(dir, QByteArray("[System]\r\nSchrift=66\r\n[Sprache]\r\nTempo=2\r\n"));
    IniFile out(path);
    Make(true, 2, 3, true).Write(out);
    out.Close();
    IniFile in(path);
    QCOMPARE(in.ReadInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 0), 66);
    QCOMPARE(in.ReadInteger(QStringLiteral("Sprache"), QStringLiteral("Tempo"), 0), 2);
    QCOMPARE(PredictionSettings::Read(in), Make(true, 2, 3, true));
}

void TestPredictionSettings::letterRow_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("letters");
    // The key is missing here, so the expected number is taken from a default-constructed object
    // and follows the default if that changes.
    QTest::newRow("a file from before the letter row")
        << QByteArray("[Vorhersage]\r\nEin=1\r\nAnzahl=5\r\nZeile=2\r\nLernen=1\r\n")
        << PredictionSettings().Letters;
    // Zero is a valid choice and stays 0; it must not turn into the default for a missing key.
    QTest::newRow("none") << QByteArray("[Vorhersage]\r\nBuchstabenzeile=0\r\n") << 0;
    QTest::newRow("four") << QByteArray("[Vorhersage]\r\nBuchstabenzeile=4\r\n") << 4;
    // Limited to the range 0 to 8: 12 becomes 8, and -1 in the next row becomes 0.
    QTest::newRow("above eight") << QByteArray("[Vorhersage]\r\nBuchstabenzeile=12\r\n") << 8;
    QTest::newRow("below none") << QByteArray("[Vorhersage]\r\nBuchstabenzeile=-1\r\n") << 0;
}

void TestPredictionSettings::letterRow() {
    QFETCH(QByteArray, content);
    QFETCH(int, letters);
    QTemporaryDir dir;
    const QString path = WriteFile(dir, content);
    // The reading IniFile is a temporary and is gone at the end of this statement, before the
    // writing one opens the same path.
    const PredictionSettings read = PredictionSettings::Read(IniFile(path));
    QCOMPARE(read.Letters, letters);
    IniFile out(path);
    // Saves the value as it was read, so a 12 in the file is replaced by 8, and a file without the
    // key gains it.
    read.Write(out);
    out.Close();
    // The fallback -1 lies outside 0 to 8, so a key that was not written cannot pass for a saved
    // value.
    QCOMPARE(IniFile(path).ReadInteger(QStringLiteral("Vorhersage"),
                                       QStringLiteral("Buchstabenzeile"), -1),
             letters);
}

QTEST_GUILESS_MAIN(TestPredictionSettings)
#include "test_predictionsettings.moc"
