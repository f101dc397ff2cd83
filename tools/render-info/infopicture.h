#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>

// Draws the program information picture that the info window shows: the program's name,
// version, purpose, input modes, settings file and licence, in German, on a fixed 16-colour
// palette. Everything that could vary between runs is pinned down (font files, pixel sizes,
// hinting, no subpixel smoothing, nearest-colour reduction without dithering), so the same
// machine setup always gives the same file.
class InfoPicture {
public:
    static constexpr int Width = 657;
    static constexpr int Height = 586;

    // Needs a QGuiApplication. Throws std::runtime_error when a font file is missing or the
    // text no longer fits the picture.
    [[nodiscard]] static QImage Render();

    [[nodiscard]] static QList<QRgb> Palette();

    // Reduces a full-colour image to the palette, each pixel to its nearest colour: text edges
    // keep their own shade instead of being spread over neighbours as dithering would.
    [[nodiscard]] static QImage ToPalette(const QImage& image);

    [[nodiscard]] static QByteArray EncodePng(const QImage& image);
};
