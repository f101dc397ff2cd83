// A window of another program for the tests of sending: a line edit that reports on standard
// output, one line each, when it becomes active or inactive ("active 1"/"active 0") and its text
// whenever it changes ("text " and the text percent-encoded in UTF-8).
#include <QApplication>
#include <QLineEdit>
#include <QTextStream>
#include <QWindow>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QTextStream out(stdout);
    QLineEdit edit;
    edit.setWindowTitle(QStringLiteral("Zielfenster"));
    edit.resize(500, 60);
    QObject::connect(&edit, &QLineEdit::textChanged, [&](const QString& text) {
        out << "text " << text.toUtf8().toPercentEncoding() << '\n';
        out.flush();
    });
    QObject::connect(&application, &QGuiApplication::focusWindowChanged, [&](QWindow* window) {
        out << "active " << (window ? 1 : 0) << '\n';
        out.flush();
    });
    edit.show();
    edit.activateWindow();
    return QApplication::exec();
}
