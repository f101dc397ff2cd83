// Draws the picture of an example board that "Womit beginnen?" shows: the main window as it
// opens on the example's settings file, made small. Run at build time (see CMakeLists.txt):
//   render-example EXAMPLE_FOLDER OUTPUT.png
#include "platform/serial/comport_fake.h"
#include "settings/exampleboard.h"
#include "ui/app/zeigwortwindows.h"
#include "ui/mainwindow/tform1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {
// Wide enough to tell letters from words, small enough for three beside a list.
constexpr int PictureWidth = 300;
} // namespace

int main(int argc, char* argv[]) {
    // Drawn without a display, so that every build machine can make it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: render-example EXAMPLE_FOLDER OUTPUT.png\n");
        return 2;
    }
    const QDir example(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir dir;
    if (!dir.isValid() || !QFile::copy(example.filePath(ExampleBoard::SettingsFileName),
                                       dir.filePath(ExampleBoard::SettingsFileName))) {
        std::fprintf(stderr, "render-example: cannot read %s\n", argv[1]);
        return 1;
    }
    // A message while the windows open means the example is broken: a box that would wait for
    // an answer is closed at once and the picture is not made.
    QStringList messages;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&messages] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            messages << box->windowTitle();
            box->close();
        }
    });
    closer.start(50);
    QDir::setCurrent(dir.path());
    ZeigwortWindows windows([] { return std::make_unique<FakeComPort>(); });
    windows.Form1->show();
    QCoreApplication::processEvents();
    closer.stop();
    if (!messages.isEmpty()) {
        std::fprintf(stderr, "render-example: %s: a message was shown\n", argv[1]);
        return 1;
    }
    const QImage picture =
        windows.Form1->grab().toImage().scaledToWidth(PictureWidth, Qt::SmoothTransformation);
    windows.CloseProgram();
    if (!picture.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "render-example: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
