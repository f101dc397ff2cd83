// The example boards that are installed for carers to copy in place: each is a settings file
// exactly as the program writes one (Windows-1252, CRLF, only keys the program knows, every
// value in the form it writes), holding a board the program builds without a message.
#include "core/integerrule.h"
#include "settings/inidocument.h"
#include "settings/inifile.h"
#include "settings/predictionsettings.h"
#include "text/delimitedlist.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {
const QString Tafel = QStringLiteral("Tafel");

QString ExamplePath(const QString& name) {
    return QStringLiteral(ZEIGWORT_EXAMPLES_DIR "/%1/Zeigwort.ini").arg(name);
}

QString RowKey(int n, const char* suffix) {
    return QStringLiteral("Zeile%1").arg(n) + QLatin1String(suffix);
}

// The keys the program reads, per section; the row keys are checked against "Anzahl".
const QHash<QString, QSet<QString>>& KnownKeys() {
    static const QHash<QString, QSet<QString>> keys = [] {
        QHash<QString, QSet<QString>> known{
            {QStringLiteral("System"), {QStringLiteral("Schrift"), QStringLiteral("FontIdx")}},
            {QStringLiteral("Placement"),
             {QStringLiteral("Top"), QStringLiteral("Left"), QStringLiteral("Width"),
              QStringLiteral("Height")}},
            {QStringLiteral("Keyboard"), {QStringLiteral("Speed"), QStringLiteral("Delay")}},
            {QStringLiteral("RS232"), {QStringLiteral("Port"), QStringLiteral("Prellzeit")}},
            {QStringLiteral("Vorhersage"),
             {QStringLiteral("Ein"), QStringLiteral("Anzahl"), QStringLiteral("Zeile"),
              QStringLiteral("Lernen"), QStringLiteral("Buchstabenzeile")}},
        };
        QSet<QString>& colors = known[QStringLiteral("Colors")];
        for (int k = 1; k <= 9; ++k)
            colors.insert(QStringLiteral("C%1").arg(k));
        QSet<QString>& tafel = known[Tafel];
        tafel.insert(QStringLiteral("Anzahl"));
        for (int n = 1; n <= 13; ++n)
            for (const char* suffix : {"_Text", "_Farbe", "_TB"})
                tafel.insert(RowKey(n, suffix));
        return known;
    }();
    return keys;
}

// A whole number as the program writes one: decimal, no sign but "-", no leading zeros.
bool IsWrittenInteger(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^(0|-?[1-9][0-9]*)$"));
    return form.match(text).hasMatch() && ParseInteger(text).has_value();
}

struct Board {
    struct Row {
        QStringList items;
        int digit = 0;
        bool space = false;
    };
    std::vector<Row> rows;
};

Board ReadBoard(const QString& path) {
    IniFile ini(path);
    Board board;
    const int count = ini.ReadInteger(Tafel, QStringLiteral("Anzahl"), 0);
    for (int n = 1; n <= count; ++n) {
        Board::Row row;
        row.items =
            SplitDelimited(ini.ReadString(Tafel, RowKey(n, "_Text"), QString()), QLatin1Char(';'));
        row.digit = ini.ReadInteger(Tafel, RowKey(n, "_Farbe"), 0);
        row.space = ini.ReadBool(Tafel, RowKey(n, "_TB"), false);
        board.rows.push_back(row);
    }
    return board;
}
} // namespace

class TestExamples : public QObject {
    Q_OBJECT

private slots:
    void fileFormat_data();
    void fileFormat();
    void keysAndValues_data();
    void keysAndValues();
    void letterBoard();
    void wordBoard();
    void letterBoardWithPrediction();
};

void TestExamples::fileFormat_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("buchstaben") << ExamplePath(QStringLiteral("buchstaben"));
    QTest::newRow("woerter") << ExamplePath(QStringLiteral("woerter"));
    QTest::newRow("buchstaben-vorhersage") << ExamplePath(QStringLiteral("buchstaben-vorhersage"));
}

void TestExamples::fileFormat() {
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.endsWith("\r\n"));
    // Every line ends in CR LF, and no CR or LF stands anywhere else.
    QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    // Umlauts are single Windows-1252 bytes, as the Windows program wrote them.
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(IniDocument::Parse(bytes).TextEncoding(), IniDocument::Encoding::Windows1252);
    QVERIFY(std::any_of(bytes.begin(), bytes.end(), [](char byte) { return byte & 0x80; }));
    // Read and written back unchanged: the program's own writer would produce these bytes.
    QCOMPARE(IniDocument::Parse(bytes).Serialize(), bytes);
}

void TestExamples::keysAndValues_data() {
    fileFormat_data();
}

void TestExamples::keysAndValues() {
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));

    // Only sections and keys the program knows, each once, each line a section or a key.
    QHash<QString, QSet<QString>> seen;
    QString section;
    for (QByteArray line : file.readAll().split('\n')) {
        line.chop(line.endsWith('\r') ? 1 : 0);
        if (line.isEmpty())
            continue;
        const QString decoded = QString::fromLatin1(line); // names are ASCII
        if (decoded.startsWith(QLatin1Char('[')) && decoded.endsWith(QLatin1Char(']'))) {
            section = decoded.mid(1, decoded.size() - 2);
            QVERIFY2(KnownKeys().contains(section), qPrintable(decoded));
            QVERIFY2(!seen.contains(section), qPrintable(decoded));
            seen[section];
            continue;
        }
        const QString key = decoded.section(QLatin1Char('='), 0, 0);
        QVERIFY2(decoded.contains(QLatin1Char('=')) && !section.isEmpty(), qPrintable(decoded));
        QVERIFY2(KnownKeys().value(section).contains(key), qPrintable(decoded));
        QVERIFY2(!seen[section].contains(key), qPrintable(decoded));
        seen[section].insert(key);
    }

    IniFile ini(path);
    const auto raw = [&ini](const QString& section, const QString& key) {
        return ini.ReadString(section, key, QStringLiteral("<absent>"));
    };
    // Board size and output font a carer expects at the first start.
    const QString system = QStringLiteral("System");
    QVERIFY(IsWrittenInteger(raw(system, QStringLiteral("Schrift"))));
    QVERIFY(IsWrittenInteger(raw(system, QStringLiteral("FontIdx"))));
    const int boardSize = ini.ReadInteger(system, QStringLiteral("Schrift"), 0);
    QVERIFY(boardSize >= 50 && boardSize <= 100);
    const int fontIdx = ini.ReadInteger(system, QStringLiteral("FontIdx"), -1);
    QVERIFY(fontIdx >= 0 && fontIdx <= 4);
    // A placement is all four bounds or none, and fits a 1024 x 768 screen.
    const QString placement = QStringLiteral("Placement");
    if (ini.SectionExists(placement)) {
        QCOMPARE(seen.value(placement).size(), 4);
        for (const QString& key : KnownKeys().value(placement))
            QVERIFY2(IsWrittenInteger(raw(placement, key)), qPrintable(key));
        QVERIFY(ini.ReadInteger(placement, QStringLiteral("Left"), 0) +
                    ini.ReadInteger(placement, QStringLiteral("Width"), 0) <=
                1024);
        QVERIFY(ini.ReadInteger(placement, QStringLiteral("Top"), 0) +
                    ini.ReadInteger(placement, QStringLiteral("Height"), 0) <=
                768);
    }

    // A board: "Anzahl" rows, each with all three keys in the form the setup window saves.
    QVERIFY(IsWrittenInteger(raw(Tafel, QStringLiteral("Anzahl"))));
    const int count = ini.ReadInteger(Tafel, QStringLiteral("Anzahl"), 0);
    QVERIFY(count >= 1 && count <= 13);
    QCOMPARE(seen.value(Tafel).size(), 1 + 3 * count);
    QSet<int> digits;
    for (int n = 1; n <= count; ++n) {
        const QString rowText = raw(Tafel, RowKey(n, "_Text"));
        const QStringList items = SplitDelimited(rowText, QLatin1Char(';'));
        QVERIFY2(!items.isEmpty(), qPrintable(rowText));
        QVERIFY2(!items.contains(QString()), qPrintable(rowText));
        QCOMPARE(rowText, rowText.trimmed());
        const QString digit = raw(Tafel, RowKey(n, "_Farbe"));
        // A row in palette colour 9 would hide the highlight.
        QVERIFY2(digit.size() == 1 && digit >= QLatin1String("1") && digit <= QLatin1String("8"),
                 qPrintable(digit));
        digits.insert(digit.toInt());
        const QString flag = raw(Tafel, RowKey(n, "_TB"));
        QVERIFY2(flag == QLatin1String("0") || flag == QLatin1String("1"), qPrintable(flag));
    }

    // All nine palette entries, the highlight unlike every row colour in use.
    const QString colors = QStringLiteral("Colors");
    QCOMPARE(seen.value(colors).size(), 9);
    std::array<qint32, 10> palette{};
    for (int k = 1; k <= 9; ++k) {
        const QString key = QStringLiteral("C%1").arg(k);
        QVERIFY2(IsWrittenInteger(raw(colors, key)), qPrintable(key));
        palette[k] = ini.ReadInteger(colors, key, 0);
    }
    for (int digit : digits)
        QVERIFY(palette[digit] != palette[9]);
}

void TestExamples::letterBoard() {
    const Board board = ReadBoard(ExamplePath(QStringLiteral("buchstaben")));
    // Every letter of German once, on rows without the space flag, the most frequent first.
    QStringList letters;
    for (const Board::Row& row : board.rows)
        if (!row.space)
            letters += row.items;
    QStringList alphabet;
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter)
        alphabet << QString(QChar(letter));
    alphabet << QStringLiteral("Ä") << QStringLiteral("Ö") << QStringLiteral("Ü")
             << QStringLiteral("ß");
    QStringList sorted = letters;
    sorted.sort();
    alphabet.sort();
    QCOMPARE(sorted, alphabet);
    QCOMPARE(letters.mid(0, 6),
             (QStringList{QStringLiteral("E"), QStringLiteral("N"), QStringLiteral("I"),
                          QStringLiteral("S"), QStringLiteral("R"), QStringLiteral("A")}));
    QCOMPARE(letters.last(), QStringLiteral("Q"));
    // Whole words, and only they, carry the space flag.
    for (const Board::Row& row : board.rows)
        for (const QString& item : row.items)
            QCOMPARE(row.space, item.size() > 1);
    QVERIFY(std::any_of(board.rows.begin(), board.rows.end(),
                        [](const Board::Row& row) { return row.space; }));
}

void TestExamples::wordBoard() {
    const Board board = ReadBoard(ExamplePath(QStringLiteral("woerter")));
    QStringList words;
    for (const Board::Row& row : board.rows) {
        QVERIFY(row.space); // each word is followed by a blank
        words += row.items;
    }
    for (const char* core :
         {"ich", "du", "ja", "nein", "bitte", "danke", "trinken", "essen", "Schmerzen", "Toilette"})
        QVERIFY2(words.contains(QString::fromUtf8(core)), core);
    QCOMPARE(words.removeDuplicates(), 0);
}

// The same letter board, with word prediction on as the defaults have it, and the letter row of
// six letters, which saved scan steps on held-out text.
void TestExamples::letterBoardWithPrediction() {
    const QString path = ExamplePath(QStringLiteral("buchstaben-vorhersage"));
    const Board withPrediction = ReadBoard(path);
    const Board letters = ReadBoard(ExamplePath(QStringLiteral("buchstaben")));
    QCOMPARE(withPrediction.rows.size(), letters.rows.size());
    for (std::size_t n = 0; n < letters.rows.size(); ++n) {
        QCOMPARE(withPrediction.rows[n].items, letters.rows[n].items);
        QCOMPARE(withPrediction.rows[n].space, letters.rows[n].space);
    }
    PredictionSettings expected;
    expected.Enabled = true;
    expected.Letters = 6;
    QCOMPARE(PredictionSettings::Read(IniFile(path)), expected);
}

QTEST_GUILESS_MAIN(TestExamples)
#include "test_examples.moc"
