// The main window's settings read from and written to the settings file, without a window.
#include "settings/windowsettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Handed to Read as the window's present placement. Its four numbers all differ, so a row shows
// which of them was taken over.
const QRect Current(198, 110, 409, 530);
}

class TestWindowSettings : public QObject {
    Q_OBJECT

private slots:
    void withoutFile();
    void read_data();
    void read();
    void writeThenRead();
    void fontIdxInRange_data();
    void fontIdxInRange();
    void ranges();

private:
    QTemporaryDir m_dir;
    [[nodiscard]] QString Path() const { return m_dir.filePath(QStringLiteral("Zeigwort.ini")); }
};

// Without a file the board size is 80, whereas a file that lacks the key gives 53 (see read_data).
// The placement stays all zero and does not take the values of Current.
void TestWindowSettings::withoutFile() {
    QVERIFY(m_dir.isValid());
    // The directory is shared by all test functions, and others leave their file in it.
    QFile::remove(Path());
    const WindowSettings settings = WindowSettings::Read(Path(), Current);
    QCOMPARE(settings.BoardSize, 80);
    QCOMPARE(settings.OutputFontIdx, 4);
    QCOMPARE(settings.Width, 0);
    QCOMPARE(settings.Height, 0);
    QCOMPARE(settings.Left, 0);
    QCOMPARE(settings.Top, 0);
    QVERIFY(!QFile::exists(Path())); // reading creates nothing
}

void TestWindowSettings::read_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("boardSize");
    QTest::addColumn<int>("fontIdx");
    QTest::addColumn<QRect>("placement");
    // A file without any placement key yields zeros, not Current.
    QTest::newRow("empty file") << QByteArray() << 53 << 4 << QRect(0, 0, 0, 0);
    QTest::newRow("System keys") << QByteArray("[System]\r\nSchrift=66\r\nFontIdx=1\r\n") << 66 << 1
                                 << QRect(0, 0, 0, 0);
    // Text that is no number and an empty value both count as a missing key, so the defaults 53
    // and 4 apply.
    QTest::newRow("malformed values")
        << QByteArray("[System]\r\nSchrift=x\r\nFontIdx=\r\n") << 53 << 4 << QRect(0, 0, 0, 0);
    // Read does not limit what it finds: 500 lies above LargestBoardSize and -3 below the first
    // font index, yet both come back unchanged. Limiting the index is left to FontIdxInRange.
    QTest::newRow("values used as read") << QByteArray("[System]\r\nSchrift=500\r\nFontIdx=-3\r\n")
                                         << 500 << -3 << QRect(0, 0, 0, 0);
    // The file lists Top before Left, while QRect takes left, top, width, height.
    QTest::newRow("whole placement")
        << QByteArray("[Placement]\r\nTop=90\r\nLeft=100\r\nWidth=500\r\nHeight=400\r\n") << 53 << 4
        << QRect(100, 90, 500, 400);
    // One placement key is enough for the missing ones to come from Current: Left is 300 from the
    // file, while top 110, width 409 and height 530 are Current's.
    QTest::newRow("only Left") << QByteArray("[Placement]\r\nLeft=300\r\n") << 53 << 4
                               << QRect(300, 110, 409, 530);
    // A stored 0 counts as a value and is not replaced by Current's width of 409.
    QTest::newRow("Width 0") << QByteArray("[Placement]\r\nWidth=0\r\n") << 53 << 4
                             << QRect(198, 110, 0, 530);
    // The section header alone does not count as a placement, so nothing is filled in from
    // Current.
    QTest::newRow("section without keys")
        << QByteArray("[Placement]\r\n[System]\r\nSchrift=60\r\n") << 60 << 4 << QRect(0, 0, 0, 0);
}

void TestWindowSettings::read() {
    QFETCH(QByteArray, content);
    QFETCH(int, boardSize);
    QFETCH(int, fontIdx);
    QFETCH(QRect, placement);
    QFile file(Path());
    // Truncating removes the content of the row before, since all rows write to the same path.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    const WindowSettings settings = WindowSettings::Read(Path(), Current);
    QCOMPARE(settings.BoardSize, boardSize);
    QCOMPARE(settings.OutputFontIdx, fontIdx);
    QCOMPARE(QRect(settings.Left, settings.Top, settings.Width, settings.Height), placement);
}

void TestWindowSettings::writeThenRead() {
    QFile::remove(Path());
    WindowSettings settings;
    settings.BoardSize = 54;
    settings.OutputFontIdx = 3;
    settings.Left = 150;
    settings.Top = 160;
    settings.Width = 450;
    settings.Height = 420;
    settings.Write(Path());
    QFile file(Path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compared byte for byte, which fixes the CRLF line ends, the order of sections and keys, and
    // that nothing else is written.
    QCOMPARE(file.readAll(), QByteArray("[System]\r\nSchrift=54\r\nFontIdx=3\r\n[Placement]\r\n"
                                        "Top=160\r\nLeft=150\r\nWidth=450\r\nHeight=420\r\n"));
    // All four placement keys are in the file, so none of Current's values may show up here.
    const WindowSettings read = WindowSettings::Read(Path(), Current);
    QCOMPARE(read.BoardSize, 54);
    QCOMPARE(read.OutputFontIdx, 3);
    QCOMPARE(QRect(read.Left, read.Top, read.Width, read.Height), QRect(150, 160, 450, 420));
}

void TestWindowSettings::fontIdxInRange_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("inRange");

    QTest::newRow("smallest") << 0 << 0;
    QTest::newRow("within") << 2 << 2;
    QTest::newRow("largest") << 4 << 4;
    // The largest index is 4, one less than FontIdxCount; anything above it becomes 4 and anything
    // below zero becomes 0.
    QTest::newRow("one beyond") << 5 << 4;
    QTest::newRow("far beyond") << 500 << 4;
    QTest::newRow("negative") << -3 << 0;
    QTest::newRow("lowest integer") << std::numeric_limits<int>::min() << 0;
}

void TestWindowSettings::fontIdxInRange() {
    QFETCH(int, stored);
    QFETCH(int, inRange);
    WindowSettings settings;
    settings.OutputFontIdx = stored;
    QCOMPARE(settings.FontIdxInRange(), inRange);
    QCOMPARE(settings.OutputFontIdx, stored); // kept as read
}

void TestWindowSettings::ranges() {
    // Written as plain numbers so that a changed constant fails here; the rows of
    // fontIdxInRange_data rely on a count of 5.
    QCOMPARE(WindowSettings::SmallestBoardSize, 50);
    QCOMPARE(WindowSettings::LargestBoardSize, 100);
    QCOMPARE(WindowSettings::FontIdxCount, 5);
    // The defaults lie within the ranges.
    QVERIFY(WindowSettings::DefaultFontIdx < WindowSettings::FontIdxCount);
    QVERIFY(WindowSettings::DefaultBoardSize >= WindowSettings::SmallestBoardSize);
    QVERIFY(WindowSettings::BoardSizeWithoutFile <= WindowSettings::LargestBoardSize);
}

QTEST_APPLESS_MAIN(TestWindowSettings)
#include "test_windowsettings.moc"
