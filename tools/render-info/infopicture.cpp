/*
 * Paints a German help page for the program onto a full-colour canvas and turns it into PNG bytes
 * with a small colour table. Render loads the two font files, lets DrawBand paint the title strip,
 * then sends the text through Page, whose cursor moves down as blocks are added. Once everything
 * is drawn, the final cursor position shows whether the text fitted, and ToPalette maps the canvas
 * to the colours from Palette. EncodePng is a separate step that takes the finished image. Missing
 * fonts, overlong text and failed encoding all end in a std::runtime_error.
 */
#include "render-info/infopicture.h"

#include <QBuffer>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <climits>
#include <stdexcept>
#include <string>

namespace {
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb Blue = qRgb(28, 61, 122);

// The visible part of the picture in the window's designed size is 601 pixels wide: the text
// stays inside it, so nobody has to scroll sideways to read a line.
constexpr int Left = 24;
constexpr int Right = 580;
constexpr int BandHeight = 78;
constexpr int LabelWidth = 122;
constexpr int BottomMargin = 10;

// Mixes ink over paper for a coverage from 0 to 1. The 0.5 makes the truncating cast round to
// nearest: black on white at 1/8 gives 223.125 per channel, stored as 223.
QRgb Blend(QRgb ink, QRgb paper, double coverage) {
    auto mix = [coverage](int a, int b) { return int(a * coverage + b * (1.0 - coverage) + 0.5); };
    return qRgb(mix(qRed(ink), qRed(paper)), mix(qGreen(ink), qGreen(paper)),
                mix(qBlue(ink), qBlue(paper)));
}

// Registers the font file with the application and returns the family name Qt reads from it, so
// the fonts are requested by the file's own name. A failed load gives id -1; a file without
// families is treated the same way.
QString LoadFamily(const QString& fileName) {
    const QString path = QStringLiteral(ZEIGWORT_FONT_DIR "/") + fileName;
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty())
        throw std::runtime_error("font file missing: " + path.toStdString() +
                                 " (Debian package fonts-dejavu-core)");
    return families.first();
}

QFont MakeFont(const QString& family, int pixelSize, bool bold) {
    QFont font(family);
    // Pixels rather than points, so the text size does not depend on the device's DPI.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // Hinted outlines on whole pixels, grey edges only: crisp at 100 % on any screen.
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(
        QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    font.setKerning(true);
    return font;
}

// Writes top-down, each block below the one before.
class Page {
public:
    Page(QPainter& painter, const QString& family)
        : m_painter(painter)
        , m_body(MakeFont(family, 14, false))
        , m_bold(MakeFont(family, 14, true))
        , m_heading(MakeFont(family, 16, true)) {}

    void Gap(int pixels) { m_y += pixels; }
    void MoveTo(int y) { m_y = y; }
    [[nodiscard]] int Y() const { return m_y; }

    void Paragraph(const QString& text) { m_y = Text(m_body, Black, Left, Right, text); }

    // Leaves 2 pixels under the text, draws a 1-pixel rule across the column, then moves 6 pixels
    // on from the top of the rule, so 5 stay clear below it.
    void Heading(const QString& text) {
        m_y = Text(m_heading, Blue, Left, Right, text) + 2;
        m_painter.fillRect(QRect(Left, m_y, Right - Left, 1), Blend(Blue, White, 0.5));
        m_y += 6;
    }

    // Both columns start at the same m_y, which works because Text returns the new bottom without
    // moving the cursor. The taller column decides where the next block begins.
    void Labelled(const QString& label, const QString& text) {
        // The 8 pixels keep a wrapped label off the text: labels span 24 to 138, the text starts
        // at 146.
        const int labelBottom = Text(m_bold, Blue, Left, Left + LabelWidth - 8, label);
        m_y = qMax(labelBottom, Text(m_body, Black, Left + LabelWidth, Right, text));
    }

    int Text(const QFont& font, QRgb colour, int left, int right, const QString& text) {
        constexpr int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        m_painter.setFont(font);
        m_painter.setPen(QColor(colour));
        // Measures first, with 1000 as a generous height limit, then draws with the same width and
        // flags so that the line breaks match the measured height.
        const QRect box = m_painter.boundingRect(QRect(left, m_y, right - left, 1000), flags, text);
        m_painter.drawText(QRect(left, m_y, right - left, box.height()), flags, text);
        return m_y + box.height();
    }

private:
    QPainter& m_painter;
    QFont m_body;
    QFont m_bold;
    QFont m_heading;
    // Top edge of the next block, in canvas pixels.
    int m_y = 0;
};

void DrawBand(QPainter& painter, const QString& family) {
    painter.fillRect(QRect(0, 0, InfoPicture::Width, BandHeight), QColor(Blue));
    painter.setPen(QColor(White));
    painter.setFont(MakeFont(family, 32, true));
    painter.drawText(QRect(Left, 10, Right - Left, 42), Qt::AlignLeft | Qt::AlignBottom,
                     QStringLiteral("Zeigwort"));
    // This box ends 4 pixels above the title's: both are bottom-aligned, and the larger font
    // reaches further below its baseline.
    painter.setFont(MakeFont(family, 16, true));
    painter.drawText(QRect(Left, 10, Right - Left, 38), Qt::AlignRight | Qt::AlignBottom,
                     QStringLiteral("Version " ZEIGWORT_VERSION));
    painter.setFont(MakeFont(family, 15, false));
    painter.drawText(QRect(Left, 50, Right - Left, 22), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("Kommunikationshilfe: zeigen statt sprechen und schreiben"));
}
} // namespace

// Index 0 is white, 1 black, 2 to 8 greys from light to dark, 9 the full blue and 10 to 15 its
// tints from light to dark. The blends stand for the partly covered pixels at smoothed text edges.
QList<QRgb> InfoPicture::Palette() {
    QList<QRgb> palette{White, Black};
    for (int k = 1; k <= 7; ++k)
        palette << Blend(Black, White, k / 8.0);
    palette << Blue;
    for (int k = 1; k <= 6; ++k)
        palette << Blend(Blue, White, k / 7.0);
    return palette;
}

QImage InfoPicture::Render() {
    const QString family = LoadFamily(QStringLiteral("DejaVuSans.ttf"));
    // The returned name is not needed; loading registers the bold face, so that MakeFont's bold
    // flag can find it under the same family.
    LoadFamily(QStringLiteral("DejaVuSans-Bold.ttf"));

    QImage canvas(Width, Height, QImage::Format_RGB32);
    canvas.fill(White);
    QPainter painter(&canvas);
    DrawBand(painter, family);

    Page page(painter, family);
    page.MoveTo(BandHeight + 12);
    page.Paragraph(QStringLiteral(
        "Zeigwort hilft Menschen, die weder sprechen noch schreiben können und nur ein oder "
        "zwei Tasten bedienen. Eine Markierung wandert über die Wörter und Buchstaben der "
        "Tafel; was ausgewählt wird, erscheint im Textfeld darunter."));

    page.Gap(14);
    page.Heading(QStringLiteral("Bedienung – im Menü „Steuerung“ wählen"));
    const QList<QPair<QString, QString>> modes{
        {QStringLiteral("Maus"),
         QStringLiteral("Die rechte Taste geht zum nächsten Feld der Zeile, die linke zur "
                        "nächsten Zeile, beide Tasten zusammen wählen aus.")},
        {QStringLiteral("Tastatur"),
         QStringLiteral("Pfeil links und rechts gehen ein Feld zurück und vor, auf und ab "
                        "eine Zeile, Einfg oder 0 auf dem Ziffernblock wählt aus.")},
        {QStringLiteral("Mausrad"),
         QStringLiteral("Das Rad vom Körper weg geht zur nächsten Zeile, zum Körper hin zum "
                        "nächsten Feld, jede Maustaste wählt aus.")},
        {QStringLiteral("Externe RS232-Taste"),
         QStringLiteral("Taster an COM1 bis COM4: „Rechts“ geht zum nächsten Feld, „Links“ "
                        "zur nächsten Zeile, „Unten“ oder „Rechts“ und „Links“ zusammen "
                        "wählen aus.")},
    };
    for (const auto& [label, text] : modes) {
        page.Labelled(label, text);
        page.Gap(6);
    }

    // Together with the 6 pixels after the last mode this makes 14, the same gap as before the
    // other headings.
    page.Gap(8);
    page.Heading(QStringLiteral("Einstellungen"));
    page.Paragraph(QStringLiteral(
        "Tafel, Farben, Größe und Fensterlage stehen in „Zeigwort.ini“ im Ordner, aus dem "
        "Zeigwort gestartet wird. Geschrieben wird die Datei nur beim Speichern („System“ › "
        "„Einstellungen speichern“, OK in einem Setup-Fenster)."));

    page.Gap(14);
    page.Heading(QStringLiteral("Lizenz"));
    page.Paragraph(QStringLiteral(
        "Zeigwort ist freie Software: Sie dürfen es nach der GNU General Public License, "
        "Version 3 oder (nach Ihrer Wahl) jeder späteren Version, weitergeben und verändern "
        "(GPL-3.0-or-later). Es wird ohne jede Gewährleistung bereitgestellt."));
    page.Paragraph(QStringLiteral("Lizenztext: https://www.gnu.org/licenses/gpl-3.0.html"));
    // Finishes painting before the canvas is read. Page's Y() stays usable because it only returns
    // a stored number.
    painter.end();

    // Drawing past the canvas edge is silently cut off, so this check is what reports it: the
    // cursor may reach 576, and 577 throws.
    if (page.Y() > Height - BottomMargin)
        throw std::runtime_error("the text needs " + std::to_string(page.Y()) +
                                 " pixels, more than the picture's height");
    return ToPalette(canvas);
}

QImage InfoPicture::ToPalette(const QImage& image) {
    const QList<QRgb> palette = Palette();
    // One 32-bit value per pixel is what the QRgb cast below relies on.
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QImage result(source.size(), QImage::Format_Indexed8);
    result.setColorTable(palette);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* out = result.scanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            int best = 0;
            int bestDistance = INT_MAX;
            for (int i = 0; i < palette.size(); ++i) {
                const int dr = qRed(in[x]) - qRed(palette[i]);
                const int dg = qGreen(in[x]) - qGreen(palette[i]);
                const int db = qBlue(in[x]) - qBlue(palette[i]);
                const int distance = dr * dr + dg * dg + db * db;
                // On a tie the lower index wins. The heading rule (142, 158, 189), for example, is
                // 533 from the 3/7 blue tint and 585 from the 4/7 one, so it becomes index 12.
                if (distance < bestDistance) {
                    best = i;
                    bestDistance = distance;
                }
            }
            // Each byte is an index into the colour table, not a colour; with 16 entries it fits
            // easily.
            out[x] = uchar(best);
        }
    }
    return result;
}

QByteArray InfoPicture::EncodePng(const QImage& image) {
    QByteArray bytes;
    // The buffer writes into bytes, which is declared first and so outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw std::runtime_error("the picture could not be encoded as PNG");
    return bytes;
}
