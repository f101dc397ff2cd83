// The section "Hilferuf": what is read from a file, also one edited by hand, and what a save
// writes back.
#include "settings/callforhelpsettings.h"
#include "settings/inifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks how the call-for-help settings are read from a settings file and written to it. The read
// test puts raw bytes in a file and compares the whole settings value, covering defaults,
// malformed entries and limits. The write test goes the other way: it saves into a file that
// already has another section, then reads back both the settings and the stored strings. Each test
// uses its own temporary directory.
class TestCallForHelpSettings : public QObject {
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void writeReadsBack();
};

namespace {
CallForHelpSettings Make(bool on, int hold, const QString& text, int minutes) {
    CallForHelpSettings settings;
    settings.On = on;
    settings.HoldSeconds = hold;
    settings.Text = text;
    settings.CallMinutes = minutes;
    return settings;
}
} // namespace

void TestCallForHelpSettings::read_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<CallForHelpSettings>("expected");
    // The default text, expected wherever the file gives none or a blank one.
    const QString help = QStringLiteral("Ich brauche Hilfe!");
    QTest::newRow("no section: off, 3 s, 5 min")
        << QByteArray("[System]\r\nSchrift=80\r\n") << Make(false, 3, help, 5);
    QTest::newRow("values") << QByteArray("[Hilferuf]\r\nEin=1\r\nHaltezeit=7\r\n"
                                          "Text=Bitte kommen!\r\nDauer=12\r\n")
                            << Make(true, 7, QStringLiteral("Bitte kommen!"), 12);
    // Blanks around names and values do not matter, and numbers may be hexadecimal: 0x2 is a hold
    // of 2 seconds.
    QTest::newRow("case and blanks")
        << QByteArray("[hilferuf]\r\n ein = 1 \r\nhaltezeit= 0x2\r\n") << Make(true, 2, help, 5);
    // The hold is limited to 1 to 10 seconds and the call to 1 to 60 minutes, so 0 becomes 1 and
    // 999 becomes 60. The next row tries the opposite ends: 11 becomes 10 and -3 becomes 1.
    QTest::newRow("out of range is brought into range")
        << QByteArray("[Hilferuf]\r\nHaltezeit=0\r\nDauer=999\r\n") << Make(false, 1, help, 60);
    QTest::newRow("too long a hold and no time at all")
        << QByteArray("[Hilferuf]\r\nHaltezeit=11\r\nDauer=-3\r\n") << Make(false, 10, help, 1);
    // A value that is no number takes its default and not the nearest limit: "drei" gives 3, not
    // 1.
    QTest::newRow("malformed takes defaults")
        << QByteArray("[Hilferuf]\r\nEin=ja\r\nHaltezeit=drei\r\nDauer=5min\r\n")
        << Make(false, 3, help, 5);
    QTest::newRow("an empty text is the default one")
        << QByteArray("[Hilferuf]\r\nEin=1\r\nText=   \r\n") << Make(true, 3, help, 5);
}

void TestCallForHelpSettings::read() {
    QFETCH(QByteArray, content);
    QFETCH(CallForHelpSettings, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing flushes QFile's buffer; without it IniFile could find the file still empty.
    file.close();
    QCOMPARE(CallForHelpSettings::Read(IniFile(path)), expected);
}

void TestCallForHelpSettings::writeReadsBack() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    {
        IniFile file(path);
        file.WriteInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 66);
        file.Close();
    }
    // 10 and 60 are the upper limits, so limiting on the way back must leave them as they are.
    const CallForHelpSettings settings = Make(true, 10, QStringLiteral("Hilfe, schnell!"), 60);
    IniFile out(path);
    settings.Write(out);
    // The object out lives on to the end of the test, so reading back depends on Close having put
    // the values in the file.
    out.Close();
    QCOMPARE(CallForHelpSettings::Read(IniFile(path)), settings);
    IniFile in(path);
    const QString section = QStringLiteral("Hilferuf");
    // The raw strings fix the key names and the form of the values; reading back alone would also
    // succeed if Write and Read shared a wrong name.
    QCOMPARE(in.ReadString(section, QStringLiteral("Ein"), {}), QStringLiteral("1"));
    QCOMPARE(in.ReadString(section, QStringLiteral("Haltezeit"), {}), QStringLiteral("10"));
    QCOMPARE(in.ReadString(section, QStringLiteral("Text"), {}), QStringLiteral("Hilfe, schnell!"));
    QCOMPARE(in.ReadString(section, QStringLiteral("Dauer"), {}), QStringLiteral("60"));
    QCOMPARE(in.ReadInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 0), 66);
}

QTEST_GUILESS_MAIN(TestCallForHelpSettings)
#include "test_callforhelpsettings.moc"
