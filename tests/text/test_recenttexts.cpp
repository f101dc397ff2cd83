// The list of recent texts: most recent first, each once, never longer than its limit.
#include "text/recenttexts.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Fills RecentTexts lists by adding and by assigning, then compares their order, length and first
// entry with what is expected. Each data function builds a table whose columns the slot of the
// matching name fetches by name. Qt Test runs that slot once for each row, and every run makes its
// own list, so no row depends on another.
class TestRecentTexts : public QObject {
    Q_OBJECT

private slots:
    void add_data();
    void add();
    void addReportsChange();
    void assign_data();
    void assign();
    void clear();
};

void TestRecentTexts::add_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("nothing") << 3 << QStringList() << QStringList();
    QTest::newRow("most recent first")
        << 3 << QStringList{u"a"_s, u"b"_s, u"c"_s} << QStringList{u"c"_s, u"b"_s, u"a"_s};
    QTest::newRow("oldest dropped beyond the limit")
        << 3 << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s} << QStringList{u"d"_s, u"c"_s, u"b"_s};
    // The list is c, b, a before the last step; adding a takes it from the end to the front,
    // giving a, c, b with nothing dropped.
    QTest::newRow("a repeated text moves to the front")
        << 3 << QStringList{u"a"_s, u"b"_s, u"c"_s, u"a"_s} << QStringList{u"a"_s, u"c"_s, u"b"_s};
    QTest::newRow("a repeated text makes no room for the oldest to go")
        << 2 << QStringList{u"a"_s, u"b"_s, u"a"_s} << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("empty text ignored")
        << 3 << QStringList{u"a"_s, QString(), u"b"_s} << QStringList{u"b"_s, u"a"_s};
    QTest::newRow("texts differing in case are two")
        << 3 << QStringList{u"Ja"_s, u"ja"_s} << QStringList{u"ja"_s, u"Ja"_s};
    QTest::newRow("limit of one") << 1 << QStringList{u"a"_s, u"b"_s} << QStringList{u"b"_s};
    QTest::newRow("limit of zero keeps nothing") << 0 << QStringList{u"a"_s} << QStringList();
}

void TestRecentTexts::add() {
    QFETCH(int, limit);
    QFETCH(QStringList, added);
    QFETCH(QStringList, texts);
    RecentTexts recent(limit);
    for (const QString& text : added)
        recent.Add(text);
    QCOMPARE(recent.Texts(), texts);
    QCOMPARE(recent.IsEmpty(), texts.isEmpty());
    // QStringList::first() must not be called on an empty list, hence the choice.
    // RecentTexts::First() itself has to answer an empty list with an empty string.
    QCOMPARE(recent.First(), texts.isEmpty() ? QString() : texts.first());
    QCOMPARE(recent.Limit(), limit);
}

void TestRecentTexts::addReportsChange() {
    RecentTexts recent(50);
    QVERIFY(recent.Add(u"Hallo"_s));
    QVERIFY(!recent.Add(u"Hallo"_s)); // first already
    QVERIFY(!recent.Add(QString()));
    QVERIFY(recent.Add(u"Tschüss"_s));
    QVERIFY(recent.Add(u"Hallo"_s)); // moved to the front
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(recent.Texts(), (QStringList{u"Hallo"_s, u"Tschüss"_s}));
    // Every number is new, so Add reports a change even when the list is full and an old entry
    // goes. Of 62 texts 50 stay: both words and 0 to 9 drop out, leaving 59 first and 10 last.
    for (int number = 0; number < 60; ++number)
        QVERIFY(recent.Add(QString::number(number)));
    QCOMPARE(recent.Texts().size(), 50);
    QCOMPARE(recent.First(), u"59"_s);
    QCOMPARE(recent.Texts().last(), u"10"_s);
}

void TestRecentTexts::assign_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("assigned");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("order kept") << 5 << QStringList{u"c"_s, u"a"_s, u"b"_s}
                                << QStringList{u"c"_s, u"a"_s, u"b"_s};
    QTest::newRow("later duplicates dropped")
        << 5 << QStringList{u"a"_s, u"b"_s, u"a"_s, u"c"_s, u"b"_s}
        << QStringList{u"a"_s, u"b"_s, u"c"_s};
    QTest::newRow("empty texts dropped")
        << 5 << QStringList{QString(), u"a"_s, QString()} << QStringList{u"a"_s};
    QTest::newRow("cut at the limit")
        << 2 << QStringList{u"a"_s, u"b"_s, u"c"_s} << QStringList{u"a"_s, u"b"_s};
    // The second a is skipped before counting, so b still gets the second place and c is cut.
    // Cutting to two first would leave a alone.
    QTest::newRow("duplicates do not count towards the limit")
        << 2 << QStringList{u"a"_s, u"a"_s, u"b"_s, u"c"_s} << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("nothing") << 2 << QStringList() << QStringList();
}

void TestRecentTexts::assign() {
    QFETCH(int, limit);
    QFETCH(QStringList, assigned);
    QFETCH(QStringList, texts);
    RecentTexts recent(limit);
    // No row expects this text, so each one also shows that Assign replaces the old content, even
    // with an empty list.
    recent.Add(u"vorher"_s);
    recent.Assign(assigned);
    QCOMPARE(recent.Texts(), texts);
}

void TestRecentTexts::clear() {
    RecentTexts recent(3);
    recent.Add(u"a"_s);
    recent.Add(u"b"_s);
    recent.Clear();
    QVERIFY(recent.IsEmpty());
    QCOMPARE(recent.First(), QString());
    // After Clear the same text counts as new, so Add reports a change again.
    QVERIFY(recent.Add(u"a"_s));
    QCOMPARE(recent.Texts(), QStringList{u"a"_s});
}

QTEST_APPLESS_MAIN(TestRecentTexts)
#include "test_recenttexts.moc"
