// Renders the program information picture into the file given, by default resources/info.png
// of the source tree (see CMakeLists.txt: target render-info-picture).
#include "render-info/infopicture.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <exception>

int main(int argc, char* argv[]) {
    // Drawing into an image needs no display, and none may change the result.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: render-info OUTPUT.png\n");
        return 2;
    }
    try {
        const QByteArray png = InfoPicture::EncodePng(InfoPicture::Render());
        QFile file(QString::fromLocal8Bit(argv[1]));
        if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.flush()) {
            std::fprintf(stderr, "render-info: cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "render-info: %s\n", error.what());
        return 1;
    }
    return 0;
}
