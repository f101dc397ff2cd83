// The control row as one value: its items for each choice of extras, and what each index is.
#include "text/controlrow.h"
#include "text/selectrule.h"

#include <QtTest>

// Lets QtTest store a Kind in a data column and fetch it again; it has to stand at global scope,
// outside the namespace below.
Q_DECLARE_METATYPE(ControlRow::Kind)

namespace {
using Kind = ControlRow::Kind;
} // namespace

// Each slot ending in _data fills a table, and QtTest runs the slot of the same name once for
// every row of it. Column names in addColumn and variable names in QFETCH must match, or the test
// fails at run time.
class TestControlRow : public QObject {
    Q_OBJECT

private slots:
    void basicTexts();
    void rows_data();
    void rows();
    void kindAt_data();
    void kindAt();
    void extras_data();
    void extras();
    void extraTexts_data();
    void extraTexts();
};

// Fixes the order and the spelling of the three items that are in the row whatever the extras are.
void TestControlRow::basicTexts() {
    const QStringList texts = ControlRow::BasicTexts();
    QCOMPARE(texts, QStringList({QStringLiteral("_"), QStringLiteral("Lösche Buchstabe"),
                                 QStringLiteral("Lösche Wort")}));
    // Ties the text of the space item to PendingBlank, so that changing one without the other is
    // noticed. The comparison above has ended the test already if the list is too short to index.
    QCOMPARE(texts[0], QString(PendingBlank));
}

// Covers the four combinations of speak and tempo. One tempo flag adds two items, so the rows have
// three, four, five and six texts.
void TestControlRow::rows_data() {
    QTest::addColumn<bool>("speak");
    QTest::addColumn<bool>("tempo");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("extras");
    const QStringList three = {QStringLiteral("_"), QStringLiteral("Lösche Buchstabe"),
                               QStringLiteral("Lösche Wort")};
    QTest::newRow("the three alone") << false << false << three << false;
    QTest::newRow("Sprechen") << true << false << three + QStringList{QStringLiteral("Sprechen")}
                              << true;
    QTest::newRow("tempo") << false << true
                           << three + QStringList{QStringLiteral("Schneller"),
                                                  QStringLiteral("Langsamer")}
                           << true;
    QTest::newRow("Sprechen and tempo")
        << true << true
        << three + QStringList{QStringLiteral("Sprechen"), QStringLiteral("Schneller"),
                               QStringLiteral("Langsamer")}
        << true;
}

// Checks Texts(), HasExtras() and At() against each other for the same row, so that what is shown
// and what an index stands for cannot drift apart.
void TestControlRow::rows() {
    QFETCH(bool, speak);
    QFETCH(bool, tempo);
    QFETCH(QStringList, texts);
    QFETCH(bool, extras);
    const ControlRow row(speak, tempo);
    QCOMPARE(row.Texts(), texts);
    QCOMPARE(row.HasExtras(), extras);
    // Every index names the item with its text; the three keep their places.
    for (int index = 0; index < texts.size(); ++index)
        QCOMPARE(ControlRow::Text(row.At(index)), texts[index]);
    // With extras in the row this holds only if FirstExtra equals the number of basic texts,
    // three; code that takes FirstExtra as the start of the extras relies on it.
    QCOMPARE(row.Texts().mid(0, ControlRow::FirstExtra), ControlRow::BasicTexts());
}

// The same index means different things in different rows: 3 is Speak with speak on, Faster with
// tempo alone, and None without extras.
void TestControlRow::kindAt_data() {
    QTest::addColumn<bool>("speak");
    QTest::addColumn<bool>("tempo");
    QTest::addColumn<int>("index");
    QTest::addColumn<Kind>("kind");
    QTest::newRow("space") << false << false << 0 << Kind::Space;
    QTest::newRow("delete letter") << false << false << 1 << Kind::DeleteLetter;
    QTest::newRow("delete word") << false << false << 2 << Kind::DeleteWord;
    // One past the end gives None instead of an access outside the row; the other "beyond" rows
    // check this for each length.
    QTest::newRow("beyond the three") << false << false << 3 << Kind::None;
    // A negative index is allowed and gives None as well.
    QTest::newRow("before the row") << false << false << -1 << Kind::None;
    QTest::newRow("space, with extras") << true << true << 0 << Kind::Space;
    QTest::newRow("delete word, with extras") << true << true << 2 << Kind::DeleteWord;
    QTest::newRow("Sprechen") << true << false << 3 << Kind::Speak;
    QTest::newRow("beyond Sprechen") << true << false << 4 << Kind::None;
    QTest::newRow("Schneller alone") << false << true << 3 << Kind::Faster;
    QTest::newRow("Langsamer alone") << false << true << 4 << Kind::Slower;
    QTest::newRow("beyond Langsamer") << false << true << 5 << Kind::None;
    // With both extras on, speak takes index 3 and moves the tempo items from 3 and 4 to 4 and 5.
    QTest::newRow("Sprechen before tempo") << true << true << 3 << Kind::Speak;
    QTest::newRow("Schneller after Sprechen") << true << true << 4 << Kind::Faster;
    QTest::newRow("Langsamer after Sprechen") << true << true << 5 << Kind::Slower;
    QTest::newRow("beyond all") << true << true << 6 << Kind::None;
}

void TestControlRow::kindAt() {
    QFETCH(bool, speak);
    QFETCH(bool, tempo);
    QFETCH(int, index);
    QFETCH(Kind, kind);
    QCOMPARE(ControlRow(speak, tempo).At(index), kind);
}

// The items for saved sentences and taking the text elsewhere come after the others, in the
// order "Merken", "Nochmal", "Kopieren", "Senden".
void TestControlRow::extras_data() {
    QTest::addColumn<bool>("speak");
    QTest::addColumn<bool>("tempo");
    QTest::addColumn<bool>("remember");
    QTest::addColumn<bool>("again");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("send");
    QTest::addColumn<QList<Kind>>("kinds");
    // Every expected row starts with these, so an extra that displaced one of them would fail at
    // index 0, 1 or 2.
    const QList<Kind> three = {Kind::Space, Kind::DeleteLetter, Kind::DeleteWord};
    QTest::newRow("none") << false << false << false << false << false << false << three;
    QTest::newRow("Merken") << false << false << true << false << false << false
                            << three + QList<Kind>{Kind::Remember};
    QTest::newRow("Nochmal") << false << false << false << true << false << false
                             << three + QList<Kind>{Kind::Again};
    QTest::newRow("Kopieren") << false << false << false << false << true << false
                              << three + QList<Kind>{Kind::Copy};
    QTest::newRow("Senden") << false << false << false << false << false << true
                            << three + QList<Kind>{Kind::Send};
    // Items that are off leave no gap: copy and send move up to indices 3 and 4.
    QTest::newRow("Kopieren and Senden") << false << false << false << false << true << true
                                         << three + QList<Kind>{Kind::Copy, Kind::Send};
    // Remember follows directly on Speak, at index 4, because tempo is off.
    QTest::newRow("Merken and Nochmal after Sprechen")
        << true << false << true << true << false << false
        << three + QList<Kind>{Kind::Speak, Kind::Remember, Kind::Again};
    // Ten items at indices 0 to 9. This row alone fixes the complete order, so a new item needs
    // its place here.
    QTest::newRow("every item") << true << true << true << true << true << true
                                << three + QList<Kind>{Kind::Speak,    Kind::Faster, Kind::Slower,
                                                       Kind::Remember, Kind::Again,  Kind::Copy,
                                                       Kind::Send};
}

// Walks through the expected kinds by index and collects their texts on the way, so the expected
// result of Texts() follows from the kinds and need not be written out in the table.
void TestControlRow::extras() {
    QFETCH(bool, speak);
    QFETCH(bool, tempo);
    QFETCH(bool, remember);
    QFETCH(bool, again);
    QFETCH(bool, copy);
    QFETCH(bool, send);
    QFETCH(QList<Kind>, kinds);
    // Designated initialisers must follow the order in which Extras declares its members, or the
    // code does not compile.
    const ControlRow row(ControlRow::Extras{.speak = speak,
                                            .tempo = tempo,
                                            .remember = remember,
                                            .again = again,
                                            .copy = copy,
                                            .send = send});
    QStringList texts;
    for (int index = 0; index < kinds.size(); ++index) {
        QCOMPARE(row.At(index), kinds[index]);
        texts << ControlRow::Text(kinds[index]);
    }
    // The index just past the last item: 3 for the row "none", 10 for "every item".
    QCOMPARE(row.At(int(kinds.size())), Kind::None);
    QCOMPARE(row.Texts(), texts);
    // Three kinds give false, since 3 > 3 does not hold; a single extra makes it 4 > 3.
    QCOMPARE(row.HasExtras(), kinds.size() > ControlRow::FirstExtra);
    // The old constructor builds the same row as the extras without the new items.
    if (!remember && !again && !copy && !send)
        QCOMPARE(row.Texts(), ControlRow(speak, tempo).Texts());
}

// The texts are written out here, because extras() takes its expected texts from ControlRow::Text
// itself and would not notice a wrong one.
void TestControlRow::extraTexts_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("Merken") << Kind::Remember << QStringLiteral("Merken");
    QTest::newRow("Nochmal") << Kind::Again << QStringLiteral("Nochmal");
    QTest::newRow("Kopieren") << Kind::Copy << QStringLiteral("Kopieren");
    QTest::newRow("Senden") << Kind::Send << QStringLiteral("Senden");
    // None has an empty text, so the result of At() for an index outside the row can be passed on
    // to Text() unchecked.
    QTest::newRow("beyond the row") << Kind::None << QString();
}

void TestControlRow::extraTexts() {
    QFETCH(Kind, kind);
    QFETCH(QString, text);
    QCOMPARE(ControlRow::Text(kind), text);
}

// Runs without an application object, so ControlRow must not come to need one.
QTEST_APPLESS_MAIN(TestControlRow)
#include "test_controlrow.moc"
