// Where the listener's window opens.
#include "features/partnerplace.h"

#include <QtTest>

// Checks the choice of a rectangle for the second window from the screens, the main window and the
// place saved last. A saved place wins if enough of it still shows on a screen. Otherwise another
// screen is taken whole, and with one screen the window goes beside, below or above the main
// window. Each row gives all four inputs and the one rectangle expected.
class TestPartnerPlace : public QObject {
    Q_OBJECT

private slots:
    void place_data();
    void place();
};

// Rectangles are x, y, width, height, and an empty QRect means that no place was saved. Beside the
// main window the height of that window is kept; below or above it the full screen width is used.
void TestPartnerPlace::place_data() {
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<int>("mainScreen");
    QTest::addColumn<QRect>("mainWindow");
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<QRect>("expected");
    const QRect laptop(0, 0, 1280, 1024);
    const QRect external(1280, 0, 1920, 1080);
    QTest::newRow("one screen: right of the main window")
        << QList<QRect>{laptop} << 0 << QRect(0, 0, 800, 600) << QRect() << QRect(800, 0, 480, 600);
    // The main window spans 600 to 1200, which leaves 80 on the right and 600 on the left.
    QTest::newRow("one screen: left of it when there is more room there")
        << QList<QRect>{laptop} << 0 << QRect(600, 100, 600, 500) << QRect()
        << QRect(0, 100, 600, 500);
    // The sides leave 100 and 80, too little for either; below there are 1024 - 700 = 324.
    QTest::newRow("one screen: below it when neither side has room")
        << QList<QRect>{laptop} << 0 << QRect(100, 0, 1100, 700) << QRect()
        << QRect(0, 700, 1280, 324);
    QTest::newRow("one screen: above it when there is more room there")
        << QList<QRect>{laptop} << 0 << QRect(100, 500, 1100, 500) << QRect()
        << QRect(0, 0, 1280, 500);
    // A third of 1024 is 341 in whole numbers, so the top is at 1024 - 341 = 683.
    QTest::newRow("one screen filled: its lower third")
        << QList<QRect>{laptop} << 0 << QRect(0, 0, 1280, 1024) << QRect()
        << QRect(0, 683, 1280, 341);
    // Of the width 1000 starting at -300, the part from 0 to 700 shows, which leaves 580 on the
    // right.
    QTest::newRow("a main window reaching past the screen counts as far as it shows")
        << QList<QRect>{laptop} << 0 << QRect(-300, 0, 1000, 600) << QRect()
        << QRect(700, 0, 580, 600);
    QTest::newRow("two screens: the other one, whole")
        << QList<QRect>{laptop, external} << 0 << QRect(0, 0, 800, 600) << QRect() << external;
    QTest::newRow("two screens, the main window on the second: the first")
        << QList<QRect>{laptop, external} << 1 << QRect(1300, 0, 800, 600) << QRect() << laptop;
    QTest::newRow("saved place on a screen is kept")
        << QList<QRect>{laptop, external} << 0 << QRect(0, 0, 800, 600) << QRect(100, 650, 700, 300)
        << QRect(100, 650, 700, 300);
    // A strip of 80 by 124 still shows, and that is enough.
    QTest::newRow("saved place partly off the screen is kept")
        << QList<QRect>{laptop} << 0 << QRect(0, 0, 800, 600) << QRect(1200, 900, 700, 300)
        << QRect(1200, 900, 700, 300);
    QTest::newRow("saved place on a screen that is gone: placed afresh")
        << QList<QRect>{laptop} << 0 << QRect(0, 0, 800, 600) << QRect(1500, 100, 900, 400)
        << QRect(800, 0, 480, 600);
    // Only 30 of the width shows. Its area, 30 by 400, is larger than the strip kept above, so
    // area alone does not decide.
    QTest::newRow("saved place with only a sliver on the screen: placed afresh")
        << QList<QRect>{laptop} << 0 << QRect(0, 0, 800, 600) << QRect(1250, 100, 900, 400)
        << QRect(800, 0, 480, 600);
}

void TestPartnerPlace::place() {
    QFETCH(QList<QRect>, screens);
    QFETCH(int, mainScreen);
    QFETCH(QRect, mainWindow);
    QFETCH(QRect, saved);
    QFETCH(QRect, expected);
    // The values are filled in by position, so their order has to match the fields of
    // PartnerPlace.
    const PartnerPlace place{screens, mainScreen, mainWindow, saved};
    QCOMPARE(place.Place(), expected);
}

QTEST_GUILESS_MAIN(TestPartnerPlace)
#include "test_partnerplace.moc"
