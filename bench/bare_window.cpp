// The baseline of the start-up benchmark: the least a Qt Widgets program does to show a main
// window of the size of Zeigwort's.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(409, 530);
    window.show();
    return app.exec();
}
