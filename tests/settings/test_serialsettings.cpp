// The section "RS232": what is read from a file, what a save writes back, and what it leaves.
#include "settings/inifile.h"
#include "settings/serialsettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks the serial port settings against real files: reading with defaults, limits and device
// names, the bounding of the delay by itself, and saving. Port and delay make the round trip,
// while device names go one way, from the file into the value. Two tests hold that rule from both
// ends: one compares the complete bytes of a fresh file, the other saves over a file that already
// names a device. Each test makes its own temporary directory, and saves are closed before the
// file is read.
class TestSerialSettings : public QObject {
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void boundDelay_data();
    void boundDelay();
    void writeReadsBack();
    void writeLeavesDevicesAndOtherSections();
};

namespace {
void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

// A file that cannot be opened gives empty bytes, so the comparisons that follow fail instead of
// stopping the test here.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Turns the device list into a QStringList, the type of the test column, keeping the order so that
// positions can be compared.
QStringList DeviceStrings(const SerialSettings::DeviceList& devices) {
    return {devices.begin(), devices.end()};
}
} // namespace

void TestSerialSettings::read_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("delay");
    QTest::addColumn<QStringList>("devices");
    // One entry for each of the four ports; position 0 belongs to "COM1" and position 3 to "COM4".
    const QStringList none{QString(), QString(), QString(), QString()};
    QTest::newRow("no file content") << QByteArray() << 1 << 50 << none;
    // The same key names under another section must not count, so port and delay stay at 1 and 50.
    QTest::newRow("other sections only")
        << QByteArray("[System]\r\nPort=3\r\nPrellzeit=9\r\n") << 1 << 50 << none;
    QTest::newRow("port and delay")
        << QByteArray("[RS232]\r\nPort=3\r\nPrellzeit=120\r\n") << 3 << 120 << none;
    QTest::newRow("delay 0 is 1") << QByteArray("[RS232]\r\nPrellzeit=0\r\n") << 1 << 1 << none;
    QTest::newRow("delay 900 is 500")
        << QByteArray("[RS232]\r\nPrellzeit=900\r\n") << 1 << 500 << none;
    QTest::newRow("delay negative is 1")
        << QByteArray("[RS232]\r\nPrellzeit=-20\r\n") << 1 << 1 << none;
    // Unreadable text gives the default of 50, unlike 0 or a negative number, which is raised to
    // 1.
    QTest::newRow("delay not a number takes the default")
        << QByteArray("[RS232]\r\nPrellzeit=kurz\r\n") << 1 << 50 << none;
    // The probe says what a port beyond the ones found means; the value keeps it as stored.
    QTest::newRow("port as stored, above four")
        << QByteArray("[RS232]\r\nPort=7\r\n") << 7 << 50 << none;
    QTest::newRow("port as stored, zero") << QByteArray("[RS232]\r\nPort=0\r\n") << 0 << 50 << none;
    QTest::newRow("case and blanks of names and values")
        << QByteArray("[rs232]\r\n port = 2 \r\nprellzeit= 75\r\n") << 2 << 75 << none;
    // "COM2" fills position 1 without its surrounding blanks, "COM3" holds only a blank and stays
    // empty, and "COM4" fills position 3. "COM1" is absent and stays empty too.
    QTest::newRow("devices, trimmed; blank ones are none")
        << QByteArray("[RS232]\r\nCOM2= /dev/serial/by-id/usb-switchbox \r\nCOM3= \r\n"
                      "COM4=/dev/ttyS1\r\n")
        << 1 << 50
        << QStringList{QString(), QStringLiteral("/dev/serial/by-id/usb-switchbox"), QString(),
                       QStringLiteral("/dev/ttyS1")};
}

void TestSerialSettings::read() {
    QFETCH(QByteArray, content);
    QFETCH(int, port);
    QFETCH(int, delay);
    QFETCH(QStringList, devices);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    // The row with a null array creates no file, so it covers reading from a path where nothing
    // exists.
    if (!content.isNull())
        WriteFile(path, content);
    const SerialSettings settings = SerialSettings::Read(IniFile(path));
    QCOMPARE(settings.Port, port);
    QCOMPARE(settings.Prellzeit, delay);
    QCOMPARE(DeviceStrings(settings.Devices), devices);
}

void TestSerialSettings::boundDelay_data() {
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<int>("bounded");
    QTest::newRow("below") << qint64(-5) << 1;
    QTest::newRow("zero") << qint64(0) << 1;
    QTest::newRow("shortest") << qint64(1) << 1;
    QTest::newRow("inside") << qint64(230) << 230;
    QTest::newRow("longest") << qint64(500) << 500;
    QTest::newRow("above") << qint64(501) << 500;
    // This number does not fit into 32 bits, so the limit has to be applied before the value is
    // narrowed to int; the other way round the result could be any number.
    QTest::newRow("far above") << qint64(99999999999) << 500;
}

void TestSerialSettings::boundDelay() {
    QFETCH(qint64, milliseconds);
    QFETCH(int, bounded);
    QCOMPARE(SerialSettings::BoundDelay(milliseconds), bounded);
}

void TestSerialSettings::writeReadsBack() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    SerialSettings settings;
    settings.Port = 4;
    settings.Prellzeit = 275;
    IniFile out(path);
    settings.Write(out);
    out.Close();
    QCOMPARE(SerialSettings::Read(IniFile(path)), settings);
    // Comparing the whole file shows that no "COM" key is written, not even an empty one.
    QCOMPARE(ReadFile(path), QByteArray("[RS232]\r\nPort=4\r\nPrellzeit=275\r\n"));
}

void TestSerialSettings::writeLeavesDevicesAndOtherSections() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    // The file lacks "Prellzeit", so the save must replace one key, add another and leave "COM2"
    // between them as it is.
    WriteFile(path, "[System]\r\nSchrift=66\r\n[RS232]\r\nPort=1\r\nCOM2=/dev/ttyUSB3\r\n");
    // Devices in the value are never written: only the user names them, in the file.
    SerialSettings settings;
    settings.Port = 2;
    settings.Prellzeit = 40;
    // Position 0 would be stored as "COM1", the name the check below looks for.
    settings.Devices[0] = QStringLiteral("/dev/ttyS9");
    IniFile out(path);
    settings.Write(out);
    out.Close();
    const QByteArray written = ReadFile(path);
    QVERIFY(!written.contains("COM1"));
    QVERIFY(written.contains("COM2=/dev/ttyUSB3"));
    QVERIFY(written.contains("Port=2\r\n"));
    QVERIFY(written.contains("Prellzeit=40\r\n"));
    IniFile in(path);
    QCOMPARE(in.ReadInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 0), 66);
    const SerialSettings read = SerialSettings::Read(in);
    // Read back, the device in the file is still there at position 1, while the one set only in
    // memory is gone.
    QCOMPARE(read.Devices[1], QStringLiteral("/dev/ttyUSB3"));
    QCOMPARE(read.Devices[0], QString());
}

QTEST_GUILESS_MAIN(TestSerialSettings)
#include "test_serialsettings.moc"
