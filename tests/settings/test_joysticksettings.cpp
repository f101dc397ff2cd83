// The section "Joystick": what is read from a file edited by hand, and what a save writes back.
#include "settings/inifile.h"
#include "settings/joysticksettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Runs JoystickSettings against real files in temporary directories. The read rows pass through
// ReadContent, which puts the bytes on disk, parses them with IniFile and hands back the settings
// for comparison field by field. The GUID rows call the static CleanGuid directly and need no
// file. The two write tests save through an IniFile, close it, and only then look at the file
// again, once parsed and once as raw bytes.
class TestJoystickSettings : public QObject {
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void cleanGuid_data();
    void cleanGuid();
    void writeReadsBack();
    void writeLeavesOtherSections();
};

namespace {
// 32 lowercase hexadecimal digits, the form CleanGuid passes unchanged. The rows derive their
// capital, shortened, lengthened and broken variants from it.
const QString Guid = QStringLiteral("030000005e0400008e02000010010000");

// WriteOnly truncates, so the content given is the whole file afterwards. Without the Text flag
// the \r\n of the rows reaches the disk unchanged.
void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The return value is built before the locals are destroyed, so the directory and its file still
// exist while Read runs, and both are gone once the caller has the settings.
JoystickSettings ReadContent(const QByteArray& content) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    WriteFile(path, content);
    return JoystickSettings::Read(IniFile(path));
}
} // namespace

void TestJoystickSettings::read_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("guid");
    QTest::addColumn<QList<int>>("buttons"); // right, left, down, scan
    QTest::addColumn<QString>("scanDevice");
    QTest::addColumn<QString>("scanGuid");
    // Movement buttons count from 1, which leaves 0 free to mean that no scan button is set.
    const QList<int> defaults{1, 2, 3, 0};
    // WriteFile still creates the file here, so this row covers an empty file, not a missing one.
    QTest::newRow("no file content")
        << QByteArray() << QString() << QString() << defaults << QString() << QString();
    QTest::newRow("other sections only") << QByteArray("[RS232]\r\nRechts=5\r\n") << QString()
                                         << QString() << defaults << QString() << QString();
    QTest::newRow("everything set")
        << QByteArray("[Joystick]\r\nGeraet=Switch Box\r\nGUID=" + Guid.toLatin1() +
                      "\r\nRechts=4\r\nLinks=5\r\nUnten=6\r\nAutomatikTaste=2\r\n"
                      "AutomatikGeraet=Pad\r\nAutomatikGUID=" +
                      Guid.toLatin1() + "\r\n")
        << QStringLiteral("Switch Box") << Guid << QList<int>{4, 5, 6, 2} << QStringLiteral("Pad")
        << Guid;
    // Values outside 1 to 128 fall back to each button's own default instead of moving to the
    // nearest end: 129 for Unten gives 3, not 128.
    QTest::newRow("button 0 is no button")
        << QByteArray("[Joystick]\r\nRechts=0\r\nLinks=-3\r\nUnten=129\r\n") << QString()
        << QString() << defaults << QString() << QString();
    QTest::newRow("highest button kept")
        << QByteArray("[Joystick]\r\nUnten=128\r\nAutomatikTaste=128\r\n") << QString() << QString()
        << QList<int>{1, 2, 128, 128} << QString() << QString();
    QTest::newRow("not a number takes the default")
        << QByteArray("[Joystick]\r\nRechts=eins\r\nAutomatikTaste=zwei\r\n") << QString()
        << QString() << defaults << QString() << QString();
    // The scan button follows the same rule with its own default: 500 becomes 0, not 128.
    QTest::newRow("scan switch beyond the buttons is none")
        << QByteArray("[Joystick]\r\nAutomatikTaste=500\r\n") << QString() << QString() << defaults
        << QString() << QString();
    QTest::newRow("blanks around names, GUID in capitals")
        << QByteArray("[Joystick]\r\nGeraet=  Box  \r\nGUID= " + Guid.toUpper().toLatin1() +
                      " \r\n")
        << QStringLiteral("Box") << Guid << defaults << QString() << QString();
    // The second GUID has the right length, 31 good digits and a "g", so only the check of the
    // characters can reject it.
    QTest::newRow("broken GUIDs are forgotten")
        << QByteArray("[Joystick]\r\nGUID=xyz\r\nAutomatikGUID=" + Guid.left(31).toLatin1() +
                      "g\r\n")
        << QString() << QString() << defaults << QString() << QString();
}

void TestJoystickSettings::read() {
    QFETCH(QByteArray, content);
    QFETCH(QString, device);
    QFETCH(QString, guid);
    QFETCH(QList<int>, buttons);
    QFETCH(QString, scanDevice);
    QFETCH(QString, scanGuid);
    const JoystickSettings settings = ReadContent(content);
    QCOMPARE(settings.DeviceName, device);
    QCOMPARE(settings.DeviceGuid, guid);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. The order must match that of the "buttons" column.
    QCOMPARE((QList<int>{settings.Right, settings.Left, settings.Down, settings.ScanButton}),
             buttons);
    QCOMPARE(settings.ScanDeviceName, scanDevice);
    QCOMPARE(settings.ScanDeviceGuid, scanGuid);
}

void TestJoystickSettings::cleanGuid_data() {
    QTest::addColumn<QString>("guid");
    QTest::addColumn<QString>("clean");
    QTest::newRow("as SDL writes it") << Guid << Guid;
    QTest::newRow("capitals") << Guid.toUpper() << Guid;
    QTest::newRow("too short") << Guid.left(30) << QString();
    QTest::newRow("too long") << Guid + QStringLiteral("00") << QString();
    // One character is exchanged and the length stays 32, so the length check cannot be what
    // rejects it. The copy is needed because replace changes the string in place.
    QTest::newRow("not hexadecimal") << QString(Guid).replace(0, 1, u'x') << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestJoystickSettings::cleanGuid() {
    QFETCH(QString, guid);
    QFETCH(QString, clean);
    QCOMPARE(JoystickSettings::CleanGuid(guid), clean);
}

void TestJoystickSettings::writeReadsBack() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    JoystickSettings settings;
    // The letter outside ASCII makes the round trip cover the text encoding of the file as well.
    settings.DeviceName = QStringLiteral("Tasterbox \u00C4");
    settings.DeviceGuid = Guid;
    // The four button numbers differ from each other and from the defaults 1, 2, 3 and 0, so a key
    // that is swapped or not written shows up.
    settings.Right = 7;
    settings.Left = 8;
    settings.Down = 9;
    settings.ScanButton = 12;
    settings.ScanDeviceName = QStringLiteral("Arcade");
    settings.ScanDeviceGuid = Guid;
    {
        IniFile ini(path);
        settings.Write(ini);
        ini.Close();
    }
    // A new IniFile parses the path, so the values come from the disk and not from the object that
    // wrote them.
    QCOMPARE(JoystickSettings::Read(IniFile(path)), settings);
}

void TestJoystickSettings::writeLeavesOtherSections() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    WriteFile(path, "[Automatik]\r\nSchrittzeit=900\r\n");
    {
        IniFile ini(path);
        JoystickSettings().Write(ini);
        ini.Close();
    }
    const QByteArray written = ReadFile(path);
    QVERIFY(written.contains("[Automatik]\r\nSchrittzeit=900\r\n"));
    QVERIFY(written.contains("[Joystick]\r\n"));
    // "No scan button" is written out as 0; the key is not left out.
    QVERIFY(written.contains("AutomatikTaste=0\r\n"));
}

QTEST_GUILESS_MAIN(TestJoystickSettings)
#include "test_joysticksettings.moc"
