// The section "Verweilklick": what is read from a file, also one edited by hand, and what a
// save writes back.
#include "settings/dwellsettings.h"
#include "settings/inifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks how the dwell-click settings are read from a settings file and written to it. The read
// rows feed raw file contents through WriteFile and compare the result with a value from Make,
// which covers defaults, limits and malformed entries. The write tests save into a new or an
// already filled file, close it and open it again, looking at the stored strings and at the
// neighbouring sections. Each test, and each data row, works in its own temporary directory.
class TestDwellSettings : public QObject {
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void writeReadsBack_data();
    void writeReadsBack();
    void writeKeepsOtherSections();
};

namespace {
DwellSettings Make(int dwellMs, int repeatMs, int tolerancePx) {
    DwellSettings settings;
    settings.DwellMs = dwellMs;
    settings.RepeatMs = repeatMs;
    settings.TolerancePx = tolerancePx;
    return settings;
}

// The QFile is destroyed on return, which flushes and closes it, so the content is on disk before
// the caller opens the path. The directory belongs to the caller and must outlive the use of the
// path.
QString WriteFile(const QTemporaryDir& dir, const QByteArray& content) {
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}
} // namespace

void TestDwellSettings::read_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<DwellSettings>("expected");
    QTest::newRow("no section: one second, no repeat")
        << QByteArray("[System]\r\nSchrift=80\r\n") << Make(1000, 0, 8);
    QTest::newRow("empty file") << QByteArray() << Make(1000, 0, 8);
    QTest::newRow("values")
        << QByteArray("[Verweilklick]\r\nAuswahlzeit=1500\r\nWiederholzeit=2500\r\nToleranz=3\r\n")
        << Make(1500, 2500, 3);
    // Lines may end in a bare LF. A tolerance of 0 is a valid value and is not replaced by the
    // default of 8.
    QTest::newRow("case and blanks")
        << QByteArray("[verweilklick]\n auswahlzeit = 700 \nTOLERANZ=0\n") << Make(700, 0, 0);
    QTest::newRow("shortest and longest")
        << QByteArray("[Verweilklick]\r\nAuswahlzeit=300\r\nWiederholzeit=10000\r\nToleranz=40\r\n")
        << Make(300, 10000, 40);
    // A repeat of 1 is switched on but too short, so it is raised to 300; the dwell time has the
    // same lower limit, and the tolerance stops at 0.
    QTest::newRow("below the ranges")
        << QByteArray("[Verweilklick]\r\nAuswahlzeit=10\r\nWiederholzeit=1\r\nToleranz=-5\r\n")
        << Make(300, 300, 0);
    // The upper limits differ: 5000 for the dwell time, 10000 for the repeat and 40 for the
    // tolerance.
    QTest::newRow("above the ranges")
        << QByteArray("[Verweilklick]\r\nAuswahlzeit=99999\r\nWiederholzeit=60000\r\n"
                      "Toleranz=500\r\n")
        << Make(5000, 10000, 40);
    // Zero or less has to be recognised before the limits are applied, or -200 would become 300
    // and switch the repeat on.
    QTest::newRow("repeat of zero or less is off")
        << QByteArray("[Verweilklick]\r\nWiederholzeit=-200\r\n") << Make(1000, 0, 8);
    // "1,5" is not cut down to 1, which would then be raised to 300; it counts as malformed and
    // gives the default of 1000.
    QTest::newRow("malformed takes defaults")
        << QByteArray("[Verweilklick]\r\nAuswahlzeit=1,5\r\nWiederholzeit=ja\r\nToleranz=\r\n")
        << Make(1000, 0, 8);
    QTest::newRow("the scan's own dwell is another thing")
        << QByteArray("[Automatik]\r\nVerweilzeit=3000\r\n") << Make(1000, 0, 8);
}

void TestDwellSettings::read() {
    QFETCH(QByteArray, content);
    QFETCH(DwellSettings, expected);
    QTemporaryDir dir;
    QCOMPARE(DwellSettings::Read(IniFile(WriteFile(dir, content))), expected);
}

void TestDwellSettings::writeReadsBack_data() {
    QTest::addColumn<DwellSettings>("settings");
    QTest::addColumn<QStringList>("values"); // Auswahlzeit, Wiederholzeit, Toleranz
    // The defaults are written out as well, including the 0 of a repeat that is off, so a saved
    // file has all three keys.
    QTest::newRow("defaults") << DwellSettings()
                              << QStringList({QStringLiteral("1000"), QStringLiteral("0"),
                                              QStringLiteral("8")});
    QTest::newRow("repeat on") << Make(400, 3000, 12)
                               << QStringList({QStringLiteral("400"), QStringLiteral("3000"),
                                               QStringLiteral("12")});
}

void TestDwellSettings::writeReadsBack() {
    QFETCH(DwellSettings, settings);
    QFETCH(QStringList, values);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    IniFile out(path);
    settings.Write(out);
    out.Close();
    QCOMPARE(DwellSettings::Read(IniFile(path)), settings);
    IniFile in(path);
    // Must stay in the order of the column "values", because the two lists are compared by index.
    const QStringList keys = {QStringLiteral("Auswahlzeit"), QStringLiteral("Wiederholzeit"),
                              QStringLiteral("Toleranz")};
    // The fallback "fehlt" equals none of the expected values, so a key that was not written shows
    // up as missing.
    for (qsizetype index = 0; index < keys.size(); ++index)
        QCOMPARE(in.ReadString(DwellSettings::Section, keys[index], QStringLiteral("fehlt")),
                 values[index]);
}

void TestDwellSettings::writeKeepsOtherSections() {
    QTemporaryDir dir;
    // Verweilzeit stands in the section Automatik and is a setting of its own; saving the dwell
    // click must leave its 500 alone.
    const QString path =
        WriteFile(dir, QByteArray("[System]\r\nSchrift=66\r\n[Automatik]\r\nVerweilzeit=500\r\n"));
    IniFile out(path);
    Make(2000, 0, 4).Write(out);
    out.Close();
    IniFile in(path);
    QCOMPARE(in.ReadInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 0), 66);
    QCOMPARE(in.ReadInteger(QStringLiteral("Automatik"), QStringLiteral("Verweilzeit"), 0), 500);
    // Read from the same open file as the two values above, so the old and the new sections are
    // seen together.
    QCOMPARE(DwellSettings::Read(in), Make(2000, 0, 4));
}

QTEST_GUILESS_MAIN(TestDwellSettings)
#include "test_dwellsettings.moc"
