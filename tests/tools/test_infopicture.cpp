// The program information picture: drawn again, it is the file the program embeds.
#include "render-info/infopicture.h"

#include <QFile>
#include <QtTest>

// Draws the information picture once and checks that one image for its bytes as a file, its
// colours and the width of its text. The slots after initTestCase only read it, so their order
// does not matter. The colour table works apart from it, on an image of a single pixel.
class TestInfoPicture : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void reproducesEmbeddedFile();
    void sixteenColours();
    void textStaysInsideDesignedView();
    void nearestColour_data();
    void nearestColour();

private:
    QImage m_picture;
};

void TestInfoPicture::initTestCase() {
    m_picture = InfoPicture::Render();
    QCOMPARE(m_picture.size(), QSize(InfoPicture::Width, InfoPicture::Height));
}

void TestInfoPicture::reproducesEmbeddedFile() {
    QFile file(QStringLiteral(ZEIGWORT_INFO_PICTURE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray embedded = file.readAll();
    const QByteArray drawn = InfoPicture::EncodePng(m_picture);
    // The encoded bytes are compared, not the pixels, so a change in the PNG encoding alone fails
    // as well.
    QVERIFY2(drawn == embedded,
             "resources/info.png differs from what tools/render-info draws: after changing the "
             "picture's code, run the build target render-info-picture and commit the file");
}

void TestInfoPicture::sixteenColours() {
    QCOMPARE(m_picture.format(), QImage::Format_Indexed8);
    QCOMPARE(m_picture.colorTable(), InfoPicture::Palette());
    QCOMPARE(m_picture.colorCount(), 16);
    // The set drops equal colours, so a size of 16 means that no palette entry is repeated.
    QCOMPARE(QSet<QRgb>(m_picture.colorTable().cbegin(), m_picture.colorTable().cend()).size(), 16);
}

// The window shows 601 × 396 pixels of the picture at its designed size: below the title band
// every line of text fits that width, so reading needs no sideways scrolling.
void TestInfoPicture::textStaysInsideDesignedView() {
    // The bottom right pixel stands for the background, so nothing may be drawn there.
    const QRgb background =
        m_picture.color(m_picture.pixelIndex(InfoPicture::Width - 1, InfoPicture::Height - 1));
    int inked = 0;
    for (int y = 90; y < InfoPicture::Height; ++y) {
        for (int x = 0; x < InfoPicture::Width; ++x) {
            if (m_picture.pixel(x, y) == background)
                continue;
            ++inked;
            QVERIFY2(x < 601, qPrintable(QStringLiteral("ink at %1, %2").arg(x).arg(y)));
        }
    }
    // Without this lower bound an empty picture would pass, as the loop would find no ink to
    // check.
    QVERIFY(inked > 10000);
}

void TestInfoPicture::nearestColour_data() {
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<QRgb>("expected");
    QTest::newRow("white") << qRgb(255, 255, 255) << qRgb(255, 255, 255);
    QTest::newRow("black") << qRgb(0, 0, 0) << qRgb(0, 0, 0);
    QTest::newRow("half grey") << qRgb(128, 128, 128) << qRgb(128, 128, 128);
    QTest::newRow("faint grey") << qRgb(250, 250, 250) << qRgb(255, 255, 255);
    QTest::newRow("blue") << qRgb(28, 61, 122) << qRgb(28, 61, 122);
    // This colour is not in the palette; the expected one differs by only 8, 7 and 3 in red, green
    // and blue.
    QTest::newRow("blue edge") << qRgb(150, 165, 195) << qRgb(158, 172, 198);
}

void TestInfoPicture::nearestColour() {
    QFETCH(QRgb, colour);
    QFETCH(QRgb, expected);
    // A format without a colour table lets the pixel hold the exact colour before it is reduced.
    QImage single(1, 1, QImage::Format_RGB32);
    single.setPixel(0, 0, colour);
    const QImage reduced = InfoPicture::ToPalette(single);
    QCOMPARE(reduced.pixel(0, 0), expected);
}

QTEST_MAIN(TestInfoPicture)
#include "test_infopicture.moc"
