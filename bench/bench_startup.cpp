// What a user waits for: the board build at start and after "Anwenden", the re-layout behind
// "Größer"/"Kleiner", and reading the settings file. The baseline, measured in the same run,
// is Qt itself creating as many plain text boxes as the full board has. Run by hand: bench_startup
// [-median 9].
#include "board/tchararray.h"
#include "settings/inifile.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

class BenchStartup : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void baselinePlainBoxes();
    void fullBoardBuild();
    void fullBoardLayout();
    void settingsFileRead();

private:
    static QStringList RowTexts(int row);

    // A shown group box of the main window's size for the boxes, and the board's hooks.
    std::unique_ptr<QGroupBox> box;
    BoardHooks hooks;
};

void BenchStartup::init() {
    box = std::make_unique<QGroupBox>();
    box->resize(409, 700);
    box->show();
    hooks.ActiveColor = [] { return WinColor(0x0000FF00); };
}

void BenchStartup::cleanup() {
    box.reset();
}

QStringList BenchStartup::RowTexts(int row) {
    QStringList texts;
    for (int i = 0; i < 20; ++i)
        texts << QStringLiteral("Wort%1_%2").arg(row).arg(i);
    return texts;
}

void BenchStartup::baselinePlainBoxes() {
    QBENCHMARK {
        std::vector<std::unique_ptr<QLineEdit>> boxes;
        for (int row = 0; row <= 13; ++row)
            for (const QString& text : RowTexts(row)) {
                boxes.push_back(std::make_unique<QLineEdit>(text, box.get()));
                boxes.back()->show();
            }
        QCoreApplication::processEvents();
    }
}

void BenchStartup::fullBoardBuild() {
    QBENCHMARK {
        TCharArray board(box.get(), 20, 20, hooks);
        for (int row = 0; row <= 13; ++row)
            board.AddRow(RowTexts(row), 80, row % 2 == 0, 0x00C0C0C0);
        board.Reset();
        QCoreApplication::processEvents();
    }
}

void BenchStartup::fullBoardLayout() {
    TCharArray board(box.get(), 20, 20, hooks);
    for (int row = 0; row <= 13; ++row)
        board.AddRow(RowTexts(row), 80, false, 0x00C0C0C0);
    int size = 80;
    QBENCHMARK {
        size = size == 80 ? 81 : 80;
        board.Layout(size);
        QCoreApplication::processEvents();
    }
}

void BenchStartup::settingsFileRead() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    {
        IniFile ini(path);
        ini.WriteInteger(QStringLiteral("Tafel"), QStringLiteral("Anzahl"), 13);
        for (int n = 1; n <= 13; ++n) {
            const QString key = QStringLiteral("Zeile%1").arg(n);
            ini.WriteString(QStringLiteral("Tafel"), key + QStringLiteral("_Text"),
                            RowTexts(n).join(QLatin1Char(';')));
            ini.WriteString(QStringLiteral("Tafel"), key + QStringLiteral("_Farbe"),
                            QString::number(n % 9 + 1));
            ini.WriteBool(QStringLiteral("Tafel"), key + QStringLiteral("_TB"), n % 2 == 0);
        }
        ini.Close();
    }
    QBENCHMARK {
        IniFile ini(path);
        const int rows = ini.ReadInteger(QStringLiteral("Tafel"), QStringLiteral("Anzahl"), 0);
        for (int n = 1; n <= rows; ++n) {
            const QString key = QStringLiteral("Zeile%1").arg(n);
            QVERIFY(!ini.ReadString(QStringLiteral("Tafel"), key + QStringLiteral("_Text"), {})
                         .isEmpty());
        }
    }
}

QTEST_MAIN(BenchStartup)
#include "bench_startup.moc"
