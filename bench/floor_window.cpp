// The floor of the start-up benchmark: a plain Qt Widgets program that builds the same kind of
// window as Zeigwort with the example word board, with nothing behind it. A menu bar of seven
// entries, a group box of 45 read-only line edits in Tahoma and a plain text box in
// MS Sans Serif, at the example board's size.
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QVBoxLayout>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    QFont windowFont(QStringLiteral("Tahoma"));
    windowFont.setPixelSize(11);
    window.setFont(windowFont);

    QMenu* system = window.menuBar()->addMenu(QStringLiteral("System"));
    for (const char* item : {"Ausgabetext größer", "Ausgabetext kleiner", "Tafel konfigurieren",
                             "Tastatur-Setup", "RS232-Setup", "Einstellungen speichern"})
        system->addAction(QString::fromUtf8(item));
    QMenu* control = window.menuBar()->addMenu(QStringLiteral("Steuerung"));
    for (const char* item : {"Maus", "Tastatur", "Mausrad", "Externe RS232-Taste"})
        control->addAction(QString::fromUtf8(item))->setCheckable(true);
    for (const char* item : {"Lösche Text", "Größer", "Kleiner", "Info"})
        window.menuBar()->addAction(QString::fromUtf8(item));

    auto* client = new QWidget(&window);
    auto* layout = new QVBoxLayout(client);
    auto* board = new QGroupBox(client);
    board->setMinimumHeight(7 * 34 + 30);
    constexpr int Columns = 7;
    for (int i = 0; i < 45; ++i) {
        auto* box = new QLineEdit(QStringLiteral("Wort %1").arg(i + 1), board);
        box->setReadOnly(true);
        box->setGeometry(20 + (i % Columns) * 96, 20 + (i / Columns) * 34, 90, 28);
    }
    layout->addWidget(board);
    auto* output = new QPlainTextEdit(client);
    QFont outputFont(QStringLiteral("MS Sans Serif"));
    outputFont.setPixelSize(24);
    output->setFont(outputFont);
    layout->addWidget(output);
    window.setCentralWidget(client);
    window.resize(720, 560);
    window.show();
    return app.exec();
}
