// The section "Sätze": what is read from a file, what a save writes back.
#include "settings/inifile.h"
#include "settings/sentencesettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks the sentence settings in both directions. The reading rows pair the raw bytes of a file
// with the value expected from them, covering two encodings, limits and malformed text. The
// writing test saves a value, closes the file, reads it back and then compares the stored text key
// by key. A last test makes sure that a save leaves other sections alone. Small helpers build the
// expected values and the files, so that a row states only what differs from the defaults.
class TestSentenceSettings : public QObject {
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void writeReadsBack_data();
    void writeReadsBack();
    void writeKeepsOtherSections();
};

using namespace Qt::StringLiterals;

namespace {
// Splits at single blanks, so one string can list nine keys or nine values that are then matched
// by position; a doubled blank would shift them.
QStringList Values(const QString& words) {
    return words.split(QLatin1Char(' '));
}

// All flags default to off, so a row can name just the ones it sets. Rows that list all six
// without names depend on the order of the members.
struct Items {
    bool remember = false;
    bool again = false;
    bool copy = false;
    bool send = false;
    bool history = false;
    bool menu = false;
};

SentenceSettings Make(bool enabled, int count, int row, Items items = {}) {
    SentenceSettings settings;
    settings.Enabled = enabled;
    settings.Count = count;
    settings.Row = row;
    settings.RememberItem = items.remember;
    settings.AgainItem = items.again;
    settings.CopyItem = items.copy;
    settings.SendItem = items.send;
    settings.KeepHistory = items.history;
    settings.MenuCommands = items.menu;
    return settings;
}

// The directory stays with the caller and must outlive the use of the path, since QTemporaryDir
// deletes its files when it is destroyed.
QString WriteFile(const QTemporaryDir& dir, const QByteArray& content) {
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}
} // namespace

void TestSentenceSettings::read_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<SentenceSettings>("expected");
    QTest::newRow("no section: everything off, six boxes right under the control row")
        << QByteArray("[System]\r\nSchrift=80\r\n") << Make(false, 6, 1);
    QTest::newRow("empty file") << QByteArray() << Make(false, 6, 1);
    // E4 and FC are "ä" and "ü" in Windows-1252, so this row covers a non-ASCII section name and a
    // non-ASCII key.
    QTest::newRow("values, Windows-1252 section name")
        << QByteArray("[S\xE4tze]\r\nEin=1\r\nAnzahl=4\r\nZeile=3\r\nMerken=1\r\nNochmal=1\r\n"
                      "Kopieren=1\r\nSenden=1\r\nVerlauf=1\r\nMen\xFC=1\r\n")
        << Make(true, 4, 3, {true, true, true, true, true, true});
    // The same section name in UTF-8, where "ä" is the two bytes C3 A4, behind a byte order mark
    // and with bare line feeds.
    QTest::newRow("UTF-8 section name")
        << QByteArray("\xEF\xBB\xBF[S\xC3\xA4tze]\nEin=1\nVerlauf=1\n")
        << Make(true, 6, 1, {.history = true});
    QTest::newRow("each item alone: Merken")
        << QByteArray("[S\xE4tze]\r\nMerken=1\r\n") << Make(false, 6, 1, {.remember = true});
    QTest::newRow("each item alone: Nochmal")
        << QByteArray("[S\xE4tze]\r\nNochmal=1\r\n") << Make(false, 6, 1, {.again = true});
    QTest::newRow("each item alone: Kopieren")
        << QByteArray("[S\xE4tze]\r\nKopieren=1\r\n") << Make(false, 6, 1, {.copy = true});
    QTest::newRow("each item alone: Senden")
        << QByteArray("[S\xE4tze]\r\nSenden=1\r\n") << Make(false, 6, 1, {.send = true});
    QTest::newRow("menu commands alone")
        << QByteArray("[S\xE4tze]\r\nMen\xFC=1\r\n") << Make(false, 6, 1, {.menu = true});
    // 0xC is 12, so this also shows that hexadecimal is read and that the largest count is kept.
    QTest::newRow("case and blanks")
        << QByteArray("[s\xE4tze]\r\n ein = 1 \r\nanzahl= 0xC\r\n") << Make(true, 12, 1);
    // Together with the next row this gives both ranges: the count goes from 0 to 1 and from 50 to
    // 12, the row from 99 to 14 and from -3 to 1.
    QTest::newRow("out of range is brought into range")
        << QByteArray("[S\xE4tze]\r\nAnzahl=0\r\nZeile=99\r\n") << Make(false, 1, 14);
    QTest::newRow("above twelve boxes, row below one")
        << QByteArray("[S\xE4tze]\r\nAnzahl=50\r\nZeile=-3\r\n") << Make(false, 12, 1);
    // Unreadable text gives the default and not the lower limit: "sechs" yields 6 boxes, not 1.
    QTest::newRow("malformed takes defaults")
        << QByteArray("[S\xE4tze]\r\nEin=ja\r\nAnzahl=sechs\r\nZeile=1.5\r\nVerlauf=nein\r\n")
        << Make(false, 6, 1);
    QTest::newRow("another section of similar name is not read")
        << QByteArray("[Saetze]\r\nEin=1\r\n") << Make(false, 6, 1);
}

void TestSentenceSettings::read() {
    QFETCH(QByteArray, content);
    QFETCH(SentenceSettings, expected);
    QTemporaryDir dir;
    QCOMPARE(SentenceSettings::Read(IniFile(WriteFile(dir, content))), expected);
}

void TestSentenceSettings::writeReadsBack_data() {
    QTest::addColumn<SentenceSettings>("settings");
    QTest::addColumn<QStringList>("values"); // Ein, Anzahl, Zeile, Merken, ..., Verlauf
    QTest::newRow("everything on, largest")
        << Make(true, 12, 14, {true, true, true, true, true, true})
        << Values(u"1 12 14 1 1 1 1 1 1"_s);
    QTest::newRow("defaults") << SentenceSettings() << Values(u"0 6 1 0 0 0 0 0 0"_s);
    // By position: "Ein" 0, "Anzahl" 1, "Zeile" 5, then 1 only for "Nochmal" and "Senden".
    QTest::newRow("some items") << Make(false, 1, 5, {.again = true, .send = true})
                                << Values(u"0 1 5 0 1 0 1 0 0"_s);
}

void TestSentenceSettings::writeReadsBack() {
    QFETCH(SentenceSettings, settings);
    QFETCH(QStringList, values);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    IniFile out(path);
    settings.Write(out);
    out.Close();
    // Equality alone would also hold if saving and reading shared the same wrong key, which is why
    // the stored text is compared below.
    QCOMPARE(SentenceSettings::Read(IniFile(path)), settings);
    IniFile in(path);
    const QString section = QStringLiteral("Sätze");
    const QStringList keys =
        Values(u"Ein Anzahl Zeile Merken Nochmal Kopieren Senden Verlauf Menü"_s);
    // The fallback "fehlt" is not among the expected values, so a key that was not written fails
    // here.
    for (qsizetype index = 0; index < keys.size(); ++index)
        QCOMPARE(in.ReadString(section, keys[index], QStringLiteral("fehlt")), values[index]);
}

void TestSentenceSettings::writeKeepsOtherSections() {
    QTemporaryDir dir;
    const QString path =
        WriteFile(dir, QByteArray("[System]\r\nSchrift=66\r\n[Vorhersage]\r\nEin=1\r\n"));
    // The other section has a key "Ein" too, so the save must find its keys by section and not by
    // name alone.
    IniFile out(path);
    Make(true, 2, 3, {.copy = true}).Write(out);
    out.Close();
    IniFile in(path);
    QCOMPARE(in.ReadInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 0), 66);
    QCOMPARE(in.ReadBool(QStringLiteral("Vorhersage"), QStringLiteral("Ein"), false), true);
    QCOMPARE(SentenceSettings::Read(in), Make(true, 2, 3, {.copy = true}));
}

QTEST_GUILESS_MAIN(TestSentenceSettings)
#include "test_sentencesettings.moc"
