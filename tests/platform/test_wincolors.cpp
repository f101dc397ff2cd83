// Tests of the colour conversion: plain values must come out with red in the lowest byte,
// system colours must follow whatever palette the desktop gives, and odd values must still
// paint something definite.
#include "platform/desktop/wincolors.h"

#include <QGuiApplication>
#include <QTest>

namespace {

// Every group and role of this palette holds a colour of its own, so a system colour that is
// looked up in the wrong slot cannot pass by accident.
QColor SlotColour(QPalette::ColorGroup group, QPalette::ColorRole role) {
    // The group steps red by 70, the role steps green and blue, so no two slots share a colour and
    // all parts stay within 0 to 255. Active and Button, numbers 0 and 1, give 30, 14, 241.
    return QColor(30 + 70 * int(group), 3 + 11 * int(role), 250 - 9 * int(role));
}

QPalette DistinctPalette() {
    QPalette palette;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = QPalette::ColorRole(role);
            // NoRole lies in the middle of the role numbers and not at their end, so the loop
            // meets it and has to pass over it.
            if (r != QPalette::NoRole) {
                palette.setColor(group, r, SlotColour(group, r));
            }
        }
    }
    return palette;
}

} // namespace

// Covers ToQColor with plain and system colours, FromQColor, and the two in a row. The rows for
// system colours expect what SlotColour gives, so they hold only with the palette from
// DistinctPalette.
class TestWinColors : public QObject {
    Q_OBJECT

private slots:
    void toQColor_data();
    void toQColor();
    void systemColourFollowsPalette();
    void systemColourIsOpaque();
    void applicationPaletteIsTheDefault();
    void fromQColor_data();
    void fromQColor();
    void plainValuesSurviveTheRoundTrip();
};

void TestWinColors::toQColor_data() {
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QColor>("expected");

    const auto rgb = [](const char* name, quint32 value, int r, int g, int b) {
        QTest::newRow(name) << value << QColor(r, g, b);
    };
    rgb("red", clRed, 255, 0, 0);
    rgb("lime", clLime, 0, 255, 0);
    rgb("green", clGreen, 0, 128, 0);
    rgb("silver", clSilver, 192, 192, 192);
    // Red is the lowest byte, so blue is the third, the reverse of the usual RGB notation.
    rgb("blue", 0x00FF0000, 0, 0, 255);
    rgb("money green", 0x00C0DCC0, 192, 220, 192);
    // Read from the low end: A6 is 166 for red, CA is 202 for green, F0 is 240 for blue.
    rgb("sky blue", 0x00F0CAA6, 166, 202, 240);
    rgb("black", 0x00000000, 0, 0, 0);
    rgb("white", 0x00FFFFFF, 255, 255, 255);
    rgb("byte order", 0x00123456, 0x56, 0x34, 0x12);
    // Values the program never writes: other high bytes paint their low three bytes.
    rgb("palette-relative form", 0x02123456, 0x56, 0x34, 0x12);
    rgb("palette-index form", 0x01000005, 5, 0, 0);
    // Only a high byte of FF marks a system colour. 80 does not, so the 5 is an amount of red here
    // and not the number of WINDOW.
    rgb("negative, not a system colour", 0x80000005, 5, 0, 0);
    // One below the mark: still a plain value, whose low byte FF is full red.
    rgb("high byte FE", 0xFE0000FF, 255, 0, 0);
    // System colour numbers without a colour.
    rgb("system colour 25", 0xFF000019, 0, 0, 0);
    rgb("system colour 31", 0xFF00001F, 0, 0, 0);
    // The same low bytes as in the row before, but now 255 is a system colour number. It has no
    // colour, so black is expected and not red.
    rgb("system colour 255", 0xFF0000FF, 0, 0, 0);

    struct System {
        quint32 index;
        const char* name;
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    };
    // Number 25 is missing because it has no colour; it is among the rows for black above.
    const System systemColours[] = {
        {0, "SCROLLBAR", QPalette::Active, QPalette::Button},
        {1, "BACKGROUND", QPalette::Active, QPalette::Dark},
        {2, "ACTIVECAPTION", QPalette::Active, QPalette::Highlight},
        {3, "INACTIVECAPTION", QPalette::Inactive, QPalette::Highlight},
        {4, "MENU", QPalette::Active, QPalette::Window},
        {5, "WINDOW", QPalette::Active, QPalette::Base},
        {6, "WINDOWFRAME", QPalette::Active, QPalette::Shadow},
        {7, "MENUTEXT", QPalette::Active, QPalette::WindowText},
        {8, "WINDOWTEXT", QPalette::Active, QPalette::Text},
        {9, "CAPTIONTEXT", QPalette::Active, QPalette::HighlightedText},
        {10, "ACTIVEBORDER", QPalette::Active, QPalette::Button},
        {11, "INACTIVEBORDER", QPalette::Inactive, QPalette::Button},
        {12, "APPWORKSPACE", QPalette::Active, QPalette::Mid},
        {13, "HIGHLIGHT", QPalette::Active, QPalette::Highlight},
        {14, "HIGHLIGHTTEXT", QPalette::Active, QPalette::HighlightedText},
        {15, "BTNFACE", QPalette::Active, QPalette::Button},
        {16, "BTNSHADOW", QPalette::Active, QPalette::Dark},
        {17, "GRAYTEXT", QPalette::Disabled, QPalette::Text},
        {18, "BTNTEXT", QPalette::Active, QPalette::ButtonText},
        {19, "INACTIVECAPTIONTEXT", QPalette::Inactive, QPalette::HighlightedText},
        {20, "BTNHIGHLIGHT", QPalette::Active, QPalette::Light},
        {21, "3DDKSHADOW", QPalette::Active, QPalette::Shadow},
        {22, "3DLIGHT", QPalette::Active, QPalette::Midlight},
        {23, "INFOTEXT", QPalette::Active, QPalette::ToolTipText},
        {24, "INFOBK", QPalette::Active, QPalette::ToolTipBase},
        {26, "HOTLIGHT", QPalette::Active, QPalette::Link},
        {27, "GRADIENTACTIVECAPTION", QPalette::Active, QPalette::Highlight},
        {28, "GRADIENTINACTIVECAPTION", QPalette::Inactive, QPalette::Highlight},
        {29, "MENUHILIGHT", QPalette::Active, QPalette::Highlight},
        {30, "MENUBAR", QPalette::Active, QPalette::Window},
    };
    for (const System& s : systemColours) {
        // The number goes into the low byte under the mark FF: 15 becomes 0xFF00000F and must give
        // the Button colour.
        QTest::addRow("%u %s", s.index, s.name)
            << (0xFF000000u | s.index) << SlotColour(s.group, s.role);
    }
    // The named constants are checked apart from the table, so that a wrong number in one of them
    // shows.
    QTest::newRow("clWindow") << clWindow << SlotColour(QPalette::Active, QPalette::Base);
    QTest::newRow("clBtnFace") << clBtnFace << SlotColour(QPalette::Active, QPalette::Button);
    // Only the low byte counts once the high byte marks a system colour.
    QTest::newRow("system colour with middle bytes")
        << quint32(0xFF12340F) << SlotColour(QPalette::Active, QPalette::Button);
}

void TestWinColors::toQColor() {
    QFETCH(quint32, value);
    QFETCH(QColor, expected);
    const QColor got = ToQColor(value, DistinctPalette());
    QCOMPARE(got, expected);
    // Opaque also for the numbers without a colour: these paint black, not nothing.
    QCOMPARE(got.alpha(), 255);
}

void TestWinColors::systemColourFollowsPalette() {
    QPalette light;
    // Without a group, setColor sets the role for all groups, so it does not matter here which
    // group is looked up.
    light.setColor(QPalette::Base, QColor(250, 250, 250));
    light.setColor(QPalette::Button, QColor(240, 240, 240));
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(20, 20, 20));
    dark.setColor(QPalette::Button, QColor(50, 50, 50));

    QCOMPARE(ToQColor(clWindow, light), QColor(250, 250, 250));
    QCOMPARE(ToQColor(clWindow, dark), QColor(20, 20, 20));
    QCOMPARE(ToQColor(clBtnFace, light), QColor(240, 240, 240));
    QCOMPARE(ToQColor(clBtnFace, dark), QColor(50, 50, 50));
    // A plain value must come out the same whatever the palette holds.
    QCOMPARE(ToQColor(clRed, dark), QColor(255, 0, 0));
}

void TestWinColors::systemColourIsOpaque() {
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(10, 20, 30, 100));
    // The alpha of 100 is dropped and the three colour parts stay as they are, without blending.
    QCOMPARE(ToQColor(clWindow, palette), QColor(10, 20, 30));
}

void TestWinColors::applicationPaletteIsTheDefault() {
    const QPalette saved = QGuiApplication::palette();
    const QPalette palette = DistinctPalette();
    QGuiApplication::setPalette(palette);
    // The results are taken first and compared only after the old palette is back. A failing
    // QCOMPARE returns at once, and the test palette would otherwise stay set for the tests that
    // follow.
    const QColor window = ToQColor(clWindow);
    const QColor face = ToQColor(clBtnFace);
    const QColor red = ToQColor(clRed);
    QGuiApplication::setPalette(saved);

    QCOMPARE(window, SlotColour(QPalette::Active, QPalette::Base));
    QCOMPARE(face, SlotColour(QPalette::Active, QPalette::Button));
    QCOMPARE(red, QColor(255, 0, 0));
}

void TestWinColors::fromQColor_data() {
    QTest::addColumn<QColor>("color");
    QTest::addColumn<quint32>("expected");

    QTest::newRow("red") << QColor(255, 0, 0) << quint32(0x000000FF);
    QTest::newRow("blue") << QColor(0, 0, 255) << quint32(0x00FF0000);
    QTest::newRow("sky blue") << QColor(166, 202, 240) << quint32(0x00F0CAA6);
    QTest::newRow("white") << QColor(Qt::white) << quint32(0x00FFFFFF);
    QTest::newRow("black") << QColor(Qt::black) << quint32(0);
    // Even a fully transparent colour keeps its parts: 1, 2, 3 become 0x00030201.
    QTest::newRow("alpha is dropped") << QColor(1, 2, 3, 0) << quint32(0x00030201);
    // The colour is stored as hue, saturation and value, so its parts have to be converted to RGB
    // before they are packed; hue 120 at full strength is pure green.
    QTest::newRow("hsv colour") << QColor::fromHsv(120, 255, 255) << quint32(0x0000FF00);
    // An invalid colour gives the same value as black.
    QTest::newRow("invalid colour") << QColor() << quint32(0);
}

void TestWinColors::fromQColor() {
    QFETCH(QColor, color);
    QFETCH(quint32, expected);
    QCOMPARE(FromQColor(color), expected);
}

void TestWinColors::plainValuesSurviveTheRoundTrip() {
    // The ends of the range, both sides of the top bit and a few between, in each position: 8 * 8
    // * 8 = 512 values.
    const quint32 bytes[] = {0x00, 0x01, 0x12, 0x7F, 0x80, 0xA6, 0xFE, 0xFF};
    const QPalette palette = DistinctPalette();
    for (const quint32 r : bytes) {
        for (const quint32 g : bytes) {
            for (const quint32 b : bytes) {
                // The high byte stays 0, so none of these is taken for a system colour, which
                // could not come back as the same number.
                const WinColor value = r | (g << 8) | (b << 16);
                QCOMPARE(FromQColor(ToQColor(value, palette)), value);
            }
        }
    }
}

QTEST_MAIN(TestWinColors)
#include "test_wincolors.moc"
