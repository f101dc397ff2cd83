// The control row as one value: its items for each choice of extras, and what each index is.
#include "text/controlrow.h"
#include "text/selectrule.h"

#include <QtTest>

Q_DECLARE_METATYPE(ControlRow::Kind)

namespace {
using Kind = ControlRow::Kind;
} // namespace

class TestControlRow : public QObject {
    Q_OBJECT

private slots:
    void basicTexts();
    void rows_data();
    void rows();
    void kindAt_data();
    void kindAt();
};

void TestControlRow::basicTexts() {
    const QStringList texts = ControlRow::BasicTexts();
    QCOMPARE(texts, QStringList({QStringLiteral("_"), QStringLiteral("Lösche Buchstabe"),
                                 QStringLiteral("Lösche Wort")}));
    QCOMPARE(texts[0], QString(PendingBlank));
}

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
    QCOMPARE(row.Texts().mid(0, ControlRow::FirstExtra), ControlRow::BasicTexts());
}

void TestControlRow::kindAt_data() {
    QTest::addColumn<bool>("speak");
    QTest::addColumn<bool>("tempo");
    QTest::addColumn<int>("index");
    QTest::addColumn<Kind>("kind");
    QTest::newRow("space") << false << false << 0 << Kind::Space;
    QTest::newRow("delete letter") << false << false << 1 << Kind::DeleteLetter;
    QTest::newRow("delete word") << false << false << 2 << Kind::DeleteWord;
    QTest::newRow("beyond the three") << false << false << 3 << Kind::None;
    QTest::newRow("before the row") << false << false << -1 << Kind::None;
    QTest::newRow("space, with extras") << true << true << 0 << Kind::Space;
    QTest::newRow("delete word, with extras") << true << true << 2 << Kind::DeleteWord;
    QTest::newRow("Sprechen") << true << false << 3 << Kind::Speak;
    QTest::newRow("beyond Sprechen") << true << false << 4 << Kind::None;
    QTest::newRow("Schneller alone") << false << true << 3 << Kind::Faster;
    QTest::newRow("Langsamer alone") << false << true << 4 << Kind::Slower;
    QTest::newRow("beyond Langsamer") << false << true << 5 << Kind::None;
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

QTEST_APPLESS_MAIN(TestControlRow)
#include "test_controlrow.moc"
