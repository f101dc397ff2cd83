// The section "Partner": what is read from a file, what a save writes back.
#include "settings/inifile.h"
#include "settings/partnersettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks how PartnerSettings is read from and written to an INI file. Make builds the expected
// settings and WriteFile puts a row's bytes into a temporary directory, so each read row compares
// two complete settings objects. The write tests save, close the file and parse it anew, looking
// at the single keys as well as the settings as a whole.
class TestPartnerSettings : public QObject {
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void writeReadsBack();
    void writeKeepsOtherSections();
};

namespace {
// Without bounds, or with a rectangle lacking a positive width or height, the four position fields
// keep their defaults, which is how the rows express "not placed".
PartnerSettings Make(bool open, int pointSize, QRect bounds = {}) {
    PartnerSettings settings;
    settings.Open = open;
    settings.PointSize = pointSize;
    if (bounds.isValid()) {
        settings.Left = bounds.left();
        settings.Top = bounds.top();
        settings.Width = bounds.width();
        settings.Height = bounds.height();
    }
    return settings;
}

// The returned path lies inside dir, so the caller must keep dir alive for as long as the file is
// used.
QString WriteFile(const QTemporaryDir& dir, const QByteArray& content) {
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}
} // namespace

void TestPartnerSettings::read_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<PartnerSettings>("expected");
    QTest::newRow("no section: closed, 48 pt, not placed")
        << QByteArray("[System]\r\nSchrift=80\r\n") << Make(false, 48);
    QTest::newRow("empty file") << QByteArray() << Make(false, 48);
    // A negative position is kept: Oben=-20 is read as -20.
    QTest::newRow("values")
        << QByteArray("[Partner]\r\nOffen=1\r\nSchrift=72\r\nLinks=1300\r\nOben=-20\r\n"
                      "Breite=800\r\nHoehe=400\r\n")
        << Make(true, 72, QRect(1300, -20, 800, 400));
    // Hexadecimal is accepted here too: 0x20 is 32.
    QTest::newRow("case and blanks")
        << QByteArray("[partner]\r\n offen = 1 \r\nschrift= 0x20\r\n") << Make(true, 32);
    // Sizes beyond the range move to its nearest end, here 3 to 12 and in the next row 9999 to
    // 160, while text that is no number gives the default 48.
    QTest::newRow("type too small") << QByteArray("[Partner]\r\nSchrift=3\r\n") << Make(false, 12);
    QTest::newRow("type too large")
        << QByteArray("[Partner]\r\nSchrift=9999\r\n") << Make(false, 160);
    // A width of 20 discards the whole placement, including the usable position and the height of
    // 400, so no half-placed window results.
    QTest::newRow("a window too small to see is not placed")
        << QByteArray("[Partner]\r\nLinks=10\r\nOben=10\r\nBreite=20\r\nHoehe=400\r\n")
        << Make(false, 48);
    QTest::newRow("a size without a height is not placed")
        << QByteArray("[Partner]\r\nLinks=10\r\nOben=10\r\nBreite=500\r\n") << Make(false, 48);
    QTest::newRow("malformed takes defaults")
        << QByteArray("[Partner]\r\nOffen=ja\r\nSchrift=gross\r\n") << Make(false, 48);
}

void TestPartnerSettings::read() {
    QFETCH(QByteArray, content);
    QFETCH(PartnerSettings, expected);
    QTemporaryDir dir;
    QCOMPARE(PartnerSettings::Read(IniFile(WriteFile(dir, content))), expected);
}

void TestPartnerSettings::writeReadsBack() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    const PartnerSettings settings = Make(true, 60, QRect(-1200, 30, 1000, 300));
    IniFile out(path);
    settings.Write(out);
    out.Close();
    QCOMPARE(PartnerSettings::Read(IniFile(path)), settings);
    // A round trip would still succeed if Read and Write agreed on a wrong key. Reading each key
    // by its name ties the save to the names and the text in the file.
    IniFile in(path);
    const QString section = QStringLiteral("Partner");
    const QStringList keys = {QStringLiteral("Offen"),  QStringLiteral("Schrift"),
                              QStringLiteral("Links"),  QStringLiteral("Oben"),
                              QStringLiteral("Breite"), QStringLiteral("Hoehe")};
    const QStringList values = {QStringLiteral("1"),     QStringLiteral("60"),
                                QStringLiteral("-1200"), QStringLiteral("30"),
                                QStringLiteral("1000"),  QStringLiteral("300")};
    // Names and values are paired by index. The fallback "fehlt" equals none of the values, so a
    // missing key fails.
    for (qsizetype index = 0; index < keys.size(); ++index)
        QCOMPARE(in.ReadString(section, keys[index], QStringLiteral("fehlt")), values[index]);
}

void TestPartnerSettings::writeKeepsOtherSections() {
    QTemporaryDir dir;
    const QString path =
        WriteFile(dir, QByteArray("[System]\r\nSchrift=66\r\n[Sprache]\r\nSprechen=1\r\n"));
    IniFile out(path);
    Make(true, 50).Write(out);
    out.Close();
    IniFile in(path);
    // "System" and "Partner" both have a key Schrift; the 66 must survive although 50 is saved
    // under the same name.
    QCOMPARE(in.ReadInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 0), 66);
    QCOMPARE(in.ReadBool(QStringLiteral("Sprache"), QStringLiteral("Sprechen"), false), true);
    // The settings were saved without a placement, so this also shows that "not placed" survives a
    // save.
    QCOMPARE(PartnerSettings::Read(in), Make(true, 50));
}

QTEST_GUILESS_MAIN(TestPartnerSettings)
#include "test_partnersettings.moc"
