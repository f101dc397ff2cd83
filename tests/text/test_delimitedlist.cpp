// Tests of SplitDelimited and JoinDelimited: the board's row texts and the delete-word action
// depend on every detail of these rules, so they are pinned down case by case, plus a randomised
// check that joining and splitting are inverse to each other.
#include "text/delimitedlist.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Many tests run with both delimiters, since each has to be an ordinary character while the other
// one is in use.
const QChar kSemicolon = QChar(u';');
const QChar kUnderscore = QChar(u'_');

// Shows a list with every item between ‹ and ›, control characters spelled out, so that a
// failure message tells blanks, tabs and empty items apart.
QString Describe(const QString& text) {
    QString shown;
    for (const QChar c : text) {
        // A tab, code 9, comes out as \x09 and DEL as \x7f. Characters from U+0080 on are shown as
        // they are.
        if (c.unicode() < 32 || c.unicode() == 127) {
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            shown += c;
        }
    }
    return QStringLiteral("‹%1›").arg(shown);
}

// An empty list shows as [] and a list with one empty item as [‹›], a difference that several rows
// below depend on.
QString Describe(const QStringList& items) {
    QStringList shown;
    for (const QString& item : items) {
        shown.append(Describe(item));
    }
    return QStringLiteral("[%1]").arg(shown.join(QStringLiteral(", ")));
}

// The part of delete word that is pure list work: the text (its final "_" already dropped) is
// cut at "_", the last word goes, the rest is joined again.
QString DropLastWord(const QString& text) {
    // "Ich bin müde" becomes Ich, bin, müde; without the last word the join gives "Ich_bin".
    QStringList words = SplitDelimited(text, kUnderscore);
    // A text that is empty or all blanks splits into no items, and removeLast() must not be called
    // on an empty list.
    if (!words.isEmpty()) {
        words.removeLast();
    }
    return JoinDelimited(words, kUnderscore);
}

} // namespace

// The _data slots hold the tables, the slots of the same name check one row at a time. The tables
// for splitting, joining and deleting words state the rules by example; the last test looks for
// lists that the examples miss.
class TestDelimitedList : public QObject {
    Q_OBJECT

private slots:
    void splitSemicolon_data();
    void splitSemicolon();
    void joinSemicolon_data();
    void joinSemicolon();
    void splitUnderscore_data();
    void splitUnderscore();
    void joinUnderscore_data();
    void joinUnderscore();
    void splitFurtherCases_data();
    void splitFurtherCases();
    void blankBoundary_data();
    void blankBoundary();
    void deleteWordLists_data();
    void deleteWordLists();
    void splitAfterJoinGivesBackTheList_data();
    void splitAfterJoinGivesBackTheList();
};

void TestDelimitedList::splitSemicolon_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");

    // A null string compares equal to an empty one, so the tables make no difference between the
    // two.
    const QString empty;
    QTest::newRow("plain items") << QStringLiteral("Ja;Nein;Vielleicht")
                                 << QStringList{QStringLiteral("Ja"), QStringLiteral("Nein"),
                                                QStringLiteral("Vielleicht")};
    // A blank outside quotes ends an item just as the delimiter does, which is why JoinDelimited
    // has to quote items containing blanks.
    QTest::newRow("blank cuts like the delimiter")
        << QStringLiteral("Guten Morgen;Hallo")
        << QStringList{QStringLiteral("Guten"), QStringLiteral("Morgen"), QStringLiteral("Hallo")};
    QTest::newRow("quoted item keeps its blank")
        << QStringLiteral("\"Guten Morgen\";Hallo")
        << QStringList{QStringLiteral("Guten Morgen"), QStringLiteral("Hallo")};
    // A delimiter at the very end opens one more item, an empty one: two delimiters, three items.
    QTest::newRow("final delimiter")
        << QStringLiteral("A;B;") << QStringList{QStringLiteral("A"), QStringLiteral("B"), empty};
    // The blank after the final delimiter takes the empty last item away again, so this text and
    // the one above differ by one item.
    QTest::newRow("final delimiter then blank")
        << QStringLiteral("A;B; ") << QStringList{QStringLiteral("A"), QStringLiteral("B")};
    QTest::newRow("blanks around delimiter")
        << QStringLiteral(" A ; B ") << QStringList{QStringLiteral("A"), QStringLiteral("B")};
    // The blank and the delimiter after it make one cut together; the empty item comes from the
    // delimiter being last.
    QTest::newRow("blank before final delimiter")
        << QStringLiteral("A ;") << QStringList{QStringLiteral("A"), empty};
    QTest::newRow("leading delimiter")
        << QStringLiteral(";A") << QStringList{empty, QStringLiteral("A")};
    QTest::newRow("two delimiters")
        << QStringLiteral("A;;B") << QStringList{QStringLiteral("A"), empty, QStringLiteral("B")};
    // Two delimiters always enclose an item, even with nothing but a blank between them, whereas
    // blanks alone never produce an empty one.
    QTest::newRow("delimiters around blank")
        << QStringLiteral("A; ;B") << QStringList{QStringLiteral("A"), empty, QStringLiteral("B")};
    QTest::newRow("delimiter alone") << QStringLiteral(";") << QStringList{empty, empty};
    // No text means no items. One empty item has to be written as two quotes, as in the row "two
    // quotes" below.
    QTest::newRow("empty text") << QString() << QStringList{};
    QTest::newRow("blanks only") << QStringLiteral("   ") << QStringList{};
    QTest::newRow("quoted delimiter")
        << QStringLiteral("\"a;b\";c") << QStringList{QStringLiteral("a;b"), QStringLiteral("c")};
    // Within quotes a doubled quote stands for a single one and does not close the item.
    QTest::newRow("doubled quote in quoted item")
        << QStringLiteral("\"a\"\"b\";c")
        << QStringList{QStringLiteral("a\"b"), QStringLiteral("c")};
    // A quote opens a quoted item only at the start of the item; further in it is an ordinary
    // character and stays in the text.
    QTest::newRow("quote inside unquoted item")
        << QStringLiteral("a\"b;c") << QStringList{QStringLiteral("a\"b"), QStringLiteral("c")};
    // The closing quote ends the item by itself, so cd starts a new one without any delimiter or
    // blank.
    QTest::newRow("text right after closing quote")
        << QStringLiteral("\"ab\"cd;e")
        << QStringList{QStringLiteral("ab"), QStringLiteral("cd"), QStringLiteral("e")};
    QTest::newRow("two quotes") << QStringLiteral("\"\"") << QStringList{empty};
    QTest::newRow("two quotes then item")
        << QStringLiteral("\"\";x") << QStringList{empty, QStringLiteral("x")};
    // A missing closing quote is no error: the item runs to the end of the text.
    QTest::newRow("unclosed quote")
        << QStringLiteral("\"abc") << QStringList{QStringLiteral("abc")};
    QTest::newRow("unclosed quote with doubled quote")
        << QStringLiteral("\"a\"\"b") << QStringList{QStringLiteral("a\"b")};
    QTest::newRow("umlauts") << QStringLiteral("ä;ö;ü")
                             << QStringList{QStringLiteral("ä"), QStringLiteral("ö"),
                                            QStringLiteral("ü")};
    QTest::newRow("underscore is ordinary")
        << QStringLiteral("Ich_;du") << QStringList{QStringLiteral("Ich_"), QStringLiteral("du")};
}

void TestDelimitedList::splitSemicolon() {
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    const QStringList got = SplitDelimited(text, kSemicolon);
    // Describe shows both lists in full on failure, with control characters and empty items
    // visible.
    QVERIFY2(got == items, qPrintable(Describe(got) + QStringLiteral(" != ") + Describe(items)));
}

void TestDelimitedList::joinSemicolon_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("text");

    const QString empty;
    QTest::newRow("two items") << QStringList{QStringLiteral("a"), QStringLiteral("b")}
                               << QStringLiteral("a;b");
    // No quotes needed, because a final delimiter is read back as an empty last item.
    QTest::newRow("empty last") << QStringList{QStringLiteral("a"), empty} << QStringLiteral("a;");
    QTest::newRow("empty first") << QStringList{empty, QStringLiteral("a")} << QStringLiteral(";a");
    // The one empty item that needs quotes: a bare empty text would be read back as no items, see
    // the next row.
    QTest::newRow("single empty item") << QStringList{empty} << QStringLiteral("\"\"");
    QTest::newRow("no items") << QStringList{} << QString();
    // One delimiter between two empty items is enough, and splitting ";" gives both back.
    QTest::newRow("two empty items") << QStringList{empty, empty} << QStringLiteral(";");
    QTest::newRow("item with blank")
        << QStringList{QStringLiteral("guten Tag"), QStringLiteral("x")}
        << QStringLiteral("\"guten Tag\";x");
    // The quote inside makes the whole item quoted, and is doubled there so that it does not close
    // it.
    QTest::newRow("item with quote")
        << QStringList{QStringLiteral("a\"b")} << QStringLiteral("\"a\"\"b\"");
    QTest::newRow("item with delimiter")
        << QStringList{QStringLiteral("a;b"), QStringLiteral("c")} << QStringLiteral("\"a;b\";c");
}

void TestDelimitedList::joinSemicolon() {
    QFETCH(QStringList, items);
    QFETCH(QString, text);
    QCOMPARE(JoinDelimited(items, kSemicolon), text);
    // Also checks each expected text in the other direction, so that the table cannot ask for a
    // text that would split into a different list.
    const QStringList back = SplitDelimited(text, kSemicolon);
    QVERIFY2(back == items, qPrintable(Describe(back) + QStringLiteral(" != ") + Describe(items)));
}

void TestDelimitedList::splitUnderscore_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("blanks cut words")
        << QStringLiteral("Ich bin müde")
        << QStringList{QStringLiteral("Ich"), QStringLiteral("bin"), QStringLiteral("müde")};
    QTest::newRow("underscore cuts words")
        << QStringLiteral("Ich_du") << QStringList{QStringLiteral("Ich"), QStringLiteral("du")};
    // This is why delete word drops the final "_" first: otherwise the empty item would be removed
    // as the last word and "Ich" would stay.
    QTest::newRow("final underscore")
        << QStringLiteral("Ich_") << QStringList{QStringLiteral("Ich"), QString()};
    // A run of blanks is one cut, unlike a run of delimiters, which gives an empty item for each
    // gap.
    QTest::newRow("two blanks") << QStringLiteral("a  b")
                                << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("two quotes then word")
        << QStringLiteral("\"\" x") << QStringList{QString(), QStringLiteral("x")};
}

void TestDelimitedList::splitUnderscore() {
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    const QStringList got = SplitDelimited(text, kUnderscore);
    QVERIFY2(got == items, qPrintable(Describe(got) + QStringLiteral(" != ") + Describe(items)));
}

void TestDelimitedList::joinUnderscore_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("text");

    QTest::newRow("two words") << QStringList{QStringLiteral("Ich"), QStringLiteral("bin")}
                               << QStringLiteral("Ich_bin");
    QTest::newRow("word with blank")
        << QStringList{QStringLiteral("guten Tag")} << QStringLiteral("\"guten Tag\"");
    QTest::newRow("single empty item") << QStringList{QString()} << QStringLiteral("\"\"");
    // Quotes depend on the delimiter in use: a;b stays bare here, but is quoted when joining with
    // a semicolon.
    QTest::newRow("semicolon is ordinary")
        << QStringList{QStringLiteral("a;b"), QStringLiteral("c")} << QStringLiteral("a;b_c");
    QTest::newRow("word with underscore")
        << QStringList{QStringLiteral("a_b"), QStringLiteral("c")} << QStringLiteral("\"a_b\"_c");
}

void TestDelimitedList::joinUnderscore() {
    QFETCH(QStringList, items);
    QFETCH(QString, text);
    // Splitting the result back is left to the randomised test, which covers this delimiter too.
    QCOMPARE(JoinDelimited(items, kUnderscore), text);
}

void TestDelimitedList::splitFurtherCases_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("delimiter");
    QTest::addColumn<QStringList>("items");

    const QString empty;
    QTest::newRow("semicolon is ordinary with underscore")
        << QStringLiteral("a;b_c") << kUnderscore
        << QStringList{QStringLiteral("a;b"), QStringLiteral("c")};
    // Control characters count as blanks. The space after \x01 also ends the escape in the source:
    // without it the B would be read as another hex digit.
    QTest::newRow("tabs and line breaks are blanks")
        << QStringLiteral("\tA\r\n;\x01 B\x1f") << kSemicolon
        << QStringList{QStringLiteral("A"), QStringLiteral("B")};
    QTest::newRow("quoted items separated by blank")
        << QStringLiteral("\"a b\" \"c\"") << kSemicolon
        << QStringList{QStringLiteral("a b"), QStringLiteral("c")};
    QTest::newRow("blanks around quoted items")
        << QStringLiteral("  \"a b\"  ;  \"c\"  ") << kSemicolon
        << QStringList{QStringLiteral("a b"), QStringLiteral("c")};
    // The closing quote has ended the item, so the first delimiter adds no extra one; the second
    // and the end of the text account for the two empty items.
    QTest::newRow("quoted item then two delimiters")
        << QStringLiteral("\"a\";;") << kSemicolon
        << QStringList{QStringLiteral("a"), empty, empty};
    // With nothing else in the text, n delimiters give n + 1 empty items, here 3 and 4.
    QTest::newRow("three delimiters")
        << QStringLiteral(";;;") << kSemicolon << QStringList{empty, empty, empty, empty};
    // Of the three quotes at the end, the first two stand for one quote in the text and the third
    // closes the item.
    QTest::newRow("quoted item ending in doubled quote")
        << QStringLiteral("\"a\"\"\"") << kSemicolon << QStringList{QStringLiteral("a\"")};
    // An opened quote already makes an item, so this gives one empty item and not an empty list.
    QTest::newRow("lone quote") << QStringLiteral("\"") << kSemicolon << QStringList{empty};
    // After the closing quote, b starts an unquoted item, in which the later quotes are ordinary
    // characters.
    QTest::newRow("unquoted item right after closing quote")
        << QStringLiteral("\"a\"b\"c\"") << kSemicolon
        << QStringList{QStringLiteral("a"), QStringLiteral("b\"c\"")};
    // Inside the open quote neither the blank nor the delimiter cuts.
    QTest::newRow("blank inside unclosed quote")
        << QStringLiteral("x \"a b;c") << kSemicolon
        << QStringList{QStringLiteral("x"), QStringLiteral("a b;c")};
}

void TestDelimitedList::splitFurtherCases() {
    QFETCH(QString, text);
    QFETCH(QChar, delimiter);
    QFETCH(QStringList, items);
    const QStringList got = SplitDelimited(text, delimiter);
    QVERIFY2(got == items, qPrintable(Describe(got) + QStringLiteral(" != ") + Describe(items)));
}

void TestDelimitedList::blankBoundary_data() {
    QTest::addColumn<QChar>("c");
    QTest::addColumn<bool>("isBlank");

    // Names each row by its code, as in U+0009, since most of these characters would be unreadable
    // in a test name.
    const auto row = [](char16_t code, bool blank) {
        QTest::addRow("U+%04X", unsigned(code)) << QChar(code) << blank;
    };
    // Takes both ends of the range of blanks, U+0001 and U+0020, and some codes between them.
    for (const char16_t code : {u'\x01', u'\t', u'\n', u'\r', u'\x1f', u' '}) {
        row(code, true);
    }
    // NUL never occurs in a text; kept as an ordinary character so that nothing is lost.
    for (const char16_t code : {u'\0', u'!', u'\x7f', u'\x80', u'\xa0', u'\xff', u'\x100',
                                u'\x2003', u'\x20ac', u'\xfeff'}) {
        // Holds the neighbours of that range, U+0000 and U+0021, and Unicode spaces such as U+00A0
        // and U+2003, which must not cut. QChar::isSpace() would therefore be the wrong test: it
        // accepts those two and rejects U+0001.
        row(code, false);
    }
}

// Puts the character between two letters and checks that splitting and joining agree on it: what
// cuts a word must also cause quotes. The tested codes must include neither a quote nor a
// delimiter, as these need quotes without being blanks.
void TestDelimitedList::blankBoundary() {
    QFETCH(QChar, c);
    QFETCH(bool, isBlank);
    const QString a = QStringLiteral("a");
    const QString b = QStringLiteral("b");
    const QString word = a + c + b;

    for (const QChar delimiter : {kSemicolon, kUnderscore}) {
        const QStringList split = SplitDelimited(word, delimiter);
        const QString joined = JoinDelimited({word, a}, delimiter);
        if (isBlank) {
            // The extra parentheses keep the comma within the braces from dividing the macro's
            // arguments.
            QCOMPARE(split, (QStringList{a, b}));
            QCOMPARE(joined, QString(QLatin1Char('"') + word + QLatin1Char('"') + delimiter + a));
        } else {
            QCOMPARE(split, QStringList{word});
            QCOMPARE(joined, QString(word + delimiter + a));
        }
    }
}

// The remaining text is always written anew from the list, so blanks between words come back as
// "_" and quotes appear where the join needs them, not where they stood before.
void TestDelimitedList::deleteWordLists_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("remaining");

    QTest::newRow("three words") << QStringLiteral("Ich bin müde") << QStringLiteral("Ich_bin");
    QTest::newRow("two words") << QStringLiteral("Ich bin") << QStringLiteral("Ich");
    QTest::newRow("one word") << QStringLiteral("Ich") << QString();
    QTest::newRow("joined words are one word") << QStringLiteral("Ichdu") << QString();
    QTest::newRow("empty text") << QString() << QString();
    // The final blank adds no empty item, so the word itself is the last one and goes.
    QTest::newRow("word and blank") << QStringLiteral("Ich ") << QString();
    QTest::newRow("blanks only") << QStringLiteral("  ") << QString();
    QTest::newRow("stray blanks vanish") << QStringLiteral("  a   b  c ") << QStringLiteral("a_b");
    QTest::newRow("quoted words stay quoted")
        << QStringLiteral("sag \"guten Tag\" bitte") << QStringLiteral("sag_\"guten Tag\"");
    // The items are x, a"b and c. Once c is gone, a"b needs quotes because of the quote in it, and
    // that quote is doubled.
    QTest::newRow("inner quote is doubled")
        << QStringLiteral("x a\"b c") << QStringLiteral("x_\"a\"\"b\"");
    // One empty item remains, and it is written as two quotes, so the result is not an empty text.
    QTest::newRow("empty quoted word remains")
        << QStringLiteral("\"\" x") << QStringLiteral("\"\"");
    // The open quote makes "b c" a single word, so both letters go at once.
    QTest::newRow("unclosed quote swallows the rest")
        << QStringLiteral("a \"b c") << QStringLiteral("a");
    QTest::newRow("quoted word reaches across blanks")
        << QStringLiteral("\"b c\" d") << QStringLiteral("\"b c\"");
}

void TestDelimitedList::deleteWordLists() {
    QFETCH(QString, text);
    QFETCH(QString, remaining);
    QCOMPARE(DropLastWord(text), remaining);
}

void TestDelimitedList::splitAfterJoinGivesBackTheList_data() {
    QTest::addColumn<QChar>("delimiter");
    QTest::newRow("semicolon") << kSemicolon;
    QTest::newRow("underscore") << kUnderscore;
}

// Tests this direction only, since the opposite one does not hold: "a  b" splits into a and b,
// which join to "a_b".
void TestDelimitedList::splitAfterJoinGivesBackTheList() {
    QFETCH(QChar, delimiter);

    // A fixed seed keeps runs repeatable; ZEIGWORT_TEST_SEED explores other lists.
    quint32 seed = 0x5eed2024u;
    bool ok = false;
    // Base 0 accepts decimal numbers as well as hex ones with 0x, so the decimal seed from a
    // failure message can be set as it is. When the variable is unset or not a number, ok is false
    // and the fixed seed stays.
    const quint32 chosen = qEnvironmentVariable("ZEIGWORT_TEST_SEED").toUInt(&ok, 0);
    if (ok) {
        seed = chosen;
    }
    // Made anew for each delimiter, so both see the same lists. To repeat a failing round, run
    // from the start with its seed.
    QRandomGenerator random(seed);

    // The quote is in here three times, so that it is drawn more often than the others. Both
    // delimiters, several blanks and some characters that only resemble blanks are included as
    // well.
    const QString alphabet = QStringLiteral("aZ9!;_\"\"\"äöüßÄ€ \t\n\r\x01\x1f") + QChar(u'\x7f') +
                             QChar(u'\xa0') + QChar(u'\x2003');

    for (int round = 0; round < 20000; ++round) {
        QStringList items;
        // Gives 0 to 6 items, so the empty list and the single empty item both occur.
        const int count = random.bounded(7);
        for (int i = 0; i < count; ++i) {
            QString item;
            // Every third item on average is empty; the rest are short, to meet each
            // special character in every position often.
            if (random.bounded(3) != 0) {
                // One to five characters.
                const int length = 1 + random.bounded(5);
                for (int k = 0; k < length; ++k) {
                    item += alphabet[random.bounded(int(alphabet.size()))];
                }
            }
            items.append(item);
        }
        const QString text = JoinDelimited(items, delimiter);
        const QStringList back = SplitDelimited(text, delimiter);
        QVERIFY2(back == items,
                 qPrintable(QStringLiteral("seed %1, round %2: %3 joined to %4 splits into %5")
                                .arg(seed)
                                .arg(round)
                                .arg(Describe(items), Describe(text), Describe(back))));
    }
}

// Runs with a core application only, so the test needs no display.
QTEST_GUILESS_MAIN(TestDelimitedList)
#include "test_delimitedlist.moc"
