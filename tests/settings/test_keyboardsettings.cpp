// The section "Keyboard": the repeat rates read from a file, the rates put into force from
// them, and what a save writes.
#include "core/zeigworterror.h"
#include "settings/inifile.h"
#include "settings/keyboardsettings.h"
#include "settingstestfiles.h"

#include <QTemporaryDir>
#include <QtTest>

using SettingsTestFiles::CrLfLines;
using SettingsTestFiles::ReadBytes;
using SettingsTestFiles::WriteBytes;

// Checks how KeyboardSettings travels between an INI file and memory. Each test function and each
// data row starts with a new directory from init, and all of them reach the file through Path.
// Reading is checked against the expected numbers and against the untouched bytes of the file;
// writing is checked byte for byte and then by reading back. Limiting to the scales is tested
// apart from files, since neither Read nor Write does it.
class TestKeyboardSettings : public QObject {
    Q_OBJECT

private slots:
    void init();
    void defaultsAndScales();
    void read_data();
    void read();
    void readingWithoutFileCreatesNone();
    void bounded_data();
    void bounded();
    void write_data();
    void write();
    void writeFailsOnProtectedFile();

private:
    // Valid only after init has set m_dir. The name is only put together here, so the file need
    // not exist.
    [[nodiscard]] QString Path() const { return m_dir->filePath(QStringLiteral("Zeigwort.ini")); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test calls this slot before each test function and each data row. Assigning the new directory
// destroys the one before together with its files, so a row that expects no file really starts
// without one.
void TestKeyboardSettings::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Plain numbers pin the defaults and the scales. The rows below rely on the same ones: 8 and 1
// where a key is missing, 31 and 3 as the upper ends.
void TestKeyboardSettings::defaultsAndScales() {
    const KeyboardSettings settings;
    QCOMPARE(settings.Speed, 8);
    QCOMPARE(settings.Delay, 1);
    QCOMPARE(KeyboardSettings::MinSpeed, 0);
    QCOMPARE(KeyboardSettings::MaxSpeed, 31);
    QCOMPARE(KeyboardSettings::MinDelay, 0);
    QCOMPARE(KeyboardSettings::MaxDelay, 3);
}

void TestKeyboardSettings::read_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("delay");

    QTest::newRow("empty file") << QByteArray() << 8 << 1;
    QTest::newRow("other sections only")
        << CrLfLines({"[System]", "Schrift=80", "[Placement]", "Top=3"}) << 8 << 1;
    QTest::newRow("saved") << CrLfLines({"[Keyboard]", "Speed=20", "Delay=3"}) << 20 << 3;
    // Zero is a saved value like others and must not be mistaken for a missing key, which would
    // give 8 and 1.
    QTest::newRow("saved zero") << CrLfLines({"[Keyboard]", "Speed=0", "Delay=0"}) << 0 << 0;
    // Each key falls back on its own: Speed is taken from the file while the missing Delay becomes
    // 1.
    QTest::newRow("only Speed") << CrLfLines({"[Keyboard]", "Speed=12"}) << 12 << 1;
    QTest::newRow("only Delay") << CrLfLines({"[Keyboard]", "Delay=2"}) << 8 << 2;
    QTest::newRow("malformed") << CrLfLines({"[Keyboard]", "Speed=schnell", "Delay=1.5"}) << 8 << 1;
    // A key without a value counts as missing, so Speed is 8 and not 0.
    QTest::newRow("empty values") << CrLfLines({"[Keyboard]", "Speed=", "Delay="}) << 8 << 1;
    // Both prefixes mark hexadecimal numbers: $1F is 16 + 15 = 31, and 0x2 is 2.
    QTest::newRow("hexadecimal") << CrLfLines({"[Keyboard]", "Speed=$1F", "Delay=0x2"}) << 31 << 2;
    QTest::newRow("case and blanks")
        << CrLfLines({"[keyboard]", " speed = 5 ", "DELAY=2"}) << 5 << 2;
    // Kept as read: only putting them into force brings them onto the scales.
    QTest::newRow("beyond the scales")
        << CrLfLines({"[Keyboard]", "Speed=45", "Delay=-2"}) << 45 << -2;
    QTest::newRow("Linux line ends") << QByteArray("[Keyboard]\nSpeed=4\nDelay=0\n") << 4 << 0;
}

void TestKeyboardSettings::read() {
    QFETCH(QByteArray, content);
    QFETCH(int, speed);
    QFETCH(int, delay);

    QVERIFY(WriteBytes(Path(), content));
    const IniFile file(Path());
    const KeyboardSettings settings = KeyboardSettings::Read(file);
    QCOMPARE(settings.Speed, speed);
    QCOMPARE(settings.Delay, delay);
    QCOMPARE(ReadBytes(Path()), content); // reading writes nothing
}

void TestKeyboardSettings::readingWithoutFileCreatesNone() {
    {
        // Opening, reading and closing all happen on a path without a file, and the block ends
        // before the check, so the destructor is covered too.
        IniFile file(Path());
        QCOMPARE(KeyboardSettings::Read(file), KeyboardSettings());
        file.Close();
    }
    QVERIFY(!QFile::exists(Path()));
}

void TestKeyboardSettings::bounded_data() {
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("boundedSpeed");
    QTest::addColumn<int>("boundedDelay");

    QTest::newRow("within") << 20 << 2 << 20 << 2;
    QTest::newRow("lower ends") << 0 << 0 << 0 << 0;
    QTest::newRow("upper ends") << 31 << 3 << 31 << 3;
    // Values beyond a scale move to its nearest end, 45 to 31 and 4 to 3; they do not return to
    // the defaults 8 and 1.
    QTest::newRow("above") << 45 << 4 << 31 << 3;
    QTest::newRow("below") << -1 << -2 << 0 << 0;
    // The extremes of int show that the limiting itself does not overflow.
    QTest::newRow("far off") << std::numeric_limits<int>::max() << std::numeric_limits<int>::min()
                             << 31 << 0;
}

void TestKeyboardSettings::bounded() {
    QFETCH(int, speed);
    QFETCH(int, delay);
    QFETCH(int, boundedSpeed);
    QFETCH(int, boundedDelay);

    KeyboardSettings settings;
    settings.Speed = speed;
    settings.Delay = delay;
    const KeyboardSettings bounded = settings.Bounded();
    QCOMPARE(bounded.Speed, boundedSpeed);
    QCOMPARE(bounded.Delay, boundedDelay);
    QCOMPARE(settings.Speed, speed); // the value itself is left as it was
}

void TestKeyboardSettings::write_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("delay");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("no file") << QByteArray() << 20 << 2
                             << CrLfLines({"[Keyboard]", "Speed=20", "Delay=2"});
    QTest::newRow("replaces the values") << CrLfLines({"[Keyboard]", "Speed=4", "Delay=0"}) << 0
                                         << 3 << CrLfLines({"[Keyboard]", "Speed=0", "Delay=3"});
    // A section the file does not have yet is added after the existing ones, with no blank line
    // between.
    QTest::newRow("keeps other sections")
        << CrLfLines({"[System]", "Schrift=80"}) << 11 << 0
        << CrLfLines({"[System]", "Schrift=80", "[Keyboard]", "Speed=11", "Delay=0"});
    // Write does not limit: 45 and -2 go to the file as they are, just as Read keeps them.
    QTest::newRow("writes what it holds")
        << QByteArray() << 45 << -2 << CrLfLines({"[Keyboard]", "Speed=45", "Delay=-2"});
}

void TestKeyboardSettings::write() {
    QFETCH(QByteArray, before);
    QFETCH(int, speed);
    QFETCH(int, delay);
    QFETCH(QByteArray, after);

    // An empty "before" means that no file is created, so the save has to make it.
    if (!before.isEmpty())
        QVERIFY(WriteBytes(Path(), before));
    KeyboardSettings settings;
    settings.Speed = speed;
    settings.Delay = delay;
    IniFile file(Path());
    settings.Write(file);
    file.Close();
    // Comparing the whole file also fixes the order of the keys, the line ends and the absence of
    // duplicate keys.
    QCOMPARE(ReadBytes(Path()), after);

    const IniFile again(Path());
    QCOMPARE(KeyboardSettings::Read(again), settings);
}

void TestKeyboardSettings::writeFailsOnProtectedFile() {
    const QByteArray content = CrLfLines({"[Keyboard]", "Speed=4", "Delay=0"});
    QVERIFY(WriteBytes(Path(), content));
    QFile::setPermissions(Path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    KeyboardSettings settings;
    // Differs from the 4 in the file, so a save that got through would change the bytes compared
    // at the end.
    settings.Speed = 30;
    IniFile file(Path());
    // The error has to come out of Write itself; Close is not reached in this test.
    QVERIFY_THROWS_EXCEPTION(SettingsWriteError, settings.Write(file));
    QCOMPARE(ReadBytes(Path()), content);
}

QTEST_MAIN(TestKeyboardSettings)
#include "test_keyboardsettings.moc"
