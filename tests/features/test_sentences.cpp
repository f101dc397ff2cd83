// Saved sentences and the history as the board uses them: the row's texts, remembering, the
// history's limit and order, the files read, merged, written and set aside, and nothing touched
// while it is off.
#include "features/sentences.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {
// Sorted by name, the sentences' file comes before the history's. The comparisons of Files() with
// both names rely on this order.
const QString SentencesName = u"Zeigwort-Saetze.txt"_s;
const QString HistoryName = u"Zeigwort-Verlauf.txt"_s;
const QString Ellipsis = QStringLiteral("\u2026");

SentenceSettings Row(int count = 6) {
    SentenceSettings settings;
    settings.Enabled = true;
    settings.Count = count;
    return settings;
}

// Keeps the history only; the row stays as the defaults have it.
SentenceSettings KeepingHistory() {
    SentenceSettings settings;
    settings.KeepHistory = true;
    return settings;
}

// QVERIFY and QCOMPARE return from this helper alone: a failure marks the test as failed, but the
// caller goes on. The file is opened without the Text flag, so line ends reach the disk exactly as
// given.
void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

// The text for a file that cannot be opened keeps a missing file apart from an empty one, and lets
// QTRY_COMPARE go on asking until the file appears.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(fehlt)");
}

// Lists hidden entries and directories too, so that a leftover temporary file or one set aside
// would show up in a comparison.
QStringList Files(const QTemporaryDir& dir) {
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Whether a write of either file is waiting.
bool SaveTimerRuns(const Sentences& sentences) {
    // The timers are found as children by their object name. With no match the answer is false, so
    // checks that no save is waiting say something only as long as the name fits; saveIsDeferred
    // checks the true case.
    const QList<QTimer*> timers = sentences.findChildren<QTimer*>(u"saveTimer"_s);
    return std::any_of(timers.begin(), timers.end(),
                       [](const QTimer* timer) { return timer->isActive(); });
}
} // namespace

class TestSentences : public QObject {
    Q_OBJECT

private slots:
    void init();

    void offTouchesNothing();
    void historyKeepsTheLastFifty();
    void historyDeduplicates();
    void saidTakesTheTextToKeep_data();
    void saidTakesTheTextToKeep();
    void rememberPutsFirst();
    void rememberNothing_data();
    void rememberNothing();
    void rememberKeepsAnEditorsLine();
    void editBeforeTheSaveIsKept();
    void rowTexts_data();
    void rowTexts();
    void sentenceAt();
    void sentenceListReadOnFirstUse();
    void listToEdit_data();
    void listToEdit();
    void setSentenceList();
    void largeFileKeptWhole();
    void lastSaidIsNeverOnlyCleared();
    void historyWrittenOnlyWhileKept();
    void keepingHistoryMergesTheFile();
    void turningHistoryOffWritesWhatWasSaid();
    void clearHistoryEmptiesTheFile();
    void saveIsDeferred();
    void saveNowWritesAtOnce();
    void corruptHistoryIsSetAside();
    void unreadableSentencesAreNeverReplaced();
    void unreadableHistoryIsNeverReplaced();
    void failedWriteReportedOncePerFile();

private:
    [[nodiscard]] QString SentencesPath() const { return m_dir->filePath(SentencesName); }
    [[nodiscard]] QString HistoryPath() const { return m_dir->filePath(HistoryName); }
    // Called before SetSettings, which already reads the files that the settings ask for.
    void SetPaths(Sentences& sentences) const {
        sentences.SetPaths(SentencesPath(), HistoryPath());
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

// QtTest calls this before each test function and each data row, so all start with an empty
// directory. Replacing the pointer destroys the previous QTemporaryDir, which removes its
// directory.
void TestSentences::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSentences::offTouchesNothing() {
    const QByteArray sentenceBytes = "Ich habe Durst.\n";
    const QByteArray corrupt = "kaputt\tkaputt\n";
    WriteFile(SentencesPath(), sentenceBytes);
    WriteFile(HistoryPath(), corrupt);
    Sentences sentences;
    SetPaths(sentences);
    sentences.SetSaveDelay(1ms);
    QSignalSpy problems(&sentences, &Sentences::Problem);
    SentenceSettings off;
    off.CopyItem = true; // items that need no file
    off.SendItem = true;
    off.AgainItem = true;
    sentences.SetSettings(off);
    sentences.Said(u"Hallo du_"_s);
    QVERIFY(!SaveTimerRuns(sentences));
    // The row has its six boxes also while it is off, all of them empty; Count was left at its
    // default.
    QCOMPARE(sentences.RowTexts(), QStringList(6, QString()));
    QCOMPARE(sentences.SentenceAt(0), QString());
    sentences.SaveNow();
    // Far longer than the save delay of 1 ms, so a timer started by mistake would have fired and
    // written before the files are compared.
    QTest::qWait(20);
    QCOMPARE(problems.count(), 0);
    QCOMPARE(ReadFile(SentencesPath()), sentenceBytes);
    QCOMPARE(ReadFile(HistoryPath()), corrupt);
    QCOMPARE(Files(*m_dir), (QStringList{SentencesName, HistoryName}));
    // The history of this run is there for "Nochmal" and the menu all the same.
    QCOMPARE(sentences.LastSaid(), u"Hallo du"_s);
}

void TestSentences::historyKeepsTheLastFifty() {
    Sentences sentences;
    QSignalSpy changed(&sentences, &Sentences::HistoryChanged);
    for (int number = 1; number <= 60; ++number)
        sentences.Said(u"Satz %1_"_s.arg(number));
    // A full history still changes with each new text, so the texts beyond the limit are told as
    // well.
    QCOMPARE(changed.count(), 60);
    const QStringList history = sentences.History();
    QCOMPARE(history.size(), Sentences::HistoryLimit);
    QCOMPARE(history.first(), u"Satz 60"_s);
    // The newest comes first. Of 60 texts the last 50 stay, 60 down to 11, and 1 to 10 have
    // dropped off the end.
    QCOMPARE(history.last(), u"Satz 11"_s);
    QCOMPARE(sentences.LastSaid(), u"Satz 60"_s);
}

void TestSentences::historyDeduplicates() {
    Sentences sentences;
    QSignalSpy changed(&sentences, &Sentences::HistoryChanged);
    QCOMPARE(sentences.LastSaid(), QString());
    sentences.Said(u"Ja_"_s);
    sentences.Said(u"Nein"_s);
    sentences.Said(u"Ja"_s); // the same text to keep: moved to the front
    QCOMPARE(sentences.History(), (QStringList{u"Ja"_s, u"Nein"_s}));
    // The third signal is for the move: the history still has two texts, but their order changed.
    QCOMPARE(changed.count(), 3);
    sentences.Said(u"Ja_"_s); // first already: nothing changes
    QCOMPARE(changed.count(), 3);
    sentences.ClearHistory();
    QCOMPARE(changed.count(), 4);
    QVERIFY(sentences.History().isEmpty());
    // Clearing the history also forgets the last text said, so "Nochmal" cannot bring it back.
    QCOMPARE(sentences.LastSaid(), QString());
    // An empty history has nothing to clear, so no signal follows.
    sentences.ClearHistory();
    QCOMPARE(changed.count(), 4);
}

void TestSentences::saidTakesTheTextToKeep_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("history");
    QTest::newRow("pending blank dropped") << u"Ich bin müde_"_s << QStringList{u"Ich bin müde"_s};
    // Only the blanks at the ends go; the two between "a" and "b" stay as they were typed.
    QTest::newRow("blanks at the ends dropped") << u"  a  b _"_s << QStringList{u"a  b"_s};
    // U+00A0 stays even at the end. QString::trimmed() would remove it, so it cannot take the
    // place of the trimming expected here.
    QTest::newRow("no-break space kept")
        << u"10\u00A0Uhr\u00A0"_s << QStringList{u"10\u00A0Uhr\u00A0"_s};
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("the mark alone") << u"_"_s << QStringList();
    QTest::newRow("blanks alone") << u"   _"_s << QStringList();
}

void TestSentences::saidTakesTheTextToKeep() {
    QFETCH(QString, output);
    QFETCH(QStringList, history);
    Sentences sentences;
    QSignalSpy changed(&sentences, &Sentences::HistoryChanged);
    sentences.Said(output);
    QCOMPARE(sentences.History(), history);
    // Each row expects one text or none, so the size of the history is also the number of signals:
    // nothing to keep means nothing told.
    QCOMPARE(changed.count(), history.size());
}

void TestSentences::rememberPutsFirst() {
    WriteFile(SentencesPath(), "Ja\nNein\nIch habe Durst.\n");
    Sentences sentences;
    SetPaths(sentences);
    SentenceSettings settings;
    settings.RememberItem = true; // the item alone reads the file, the row may be off
    sentences.SetSettings(settings);
    QSignalSpy changed(&sentences, &Sentences::SentencesChanged);
    // The sentence is already third in the list. It is compared without its mark and moved to the
    // front, not entered a second time.
    QVERIFY(sentences.Remember(u"Ich habe Durst._"_s));
    QCOMPARE(sentences.SentenceList(), (QStringList{u"Ich habe Durst."_s, u"Ja"_s, u"Nein"_s}));
    QVERIFY(sentences.Remember(u"Grüße an Jörg"_s));
    QCOMPARE(sentences.SentenceList(),
             (QStringList{u"Grüße an Jörg"_s, u"Ich habe Durst."_s, u"Ja"_s, u"Nein"_s}));
    QCOMPARE(changed.count(), 2);
    sentences.SaveNow();
    // The file is UTF-8 without a byte order mark, with LF after each line, the last one included.
    // The literal is split after \x9F because the "e" that follows is a hex digit and would be
    // read as part of the escape.
    QCOMPARE(ReadFile(SentencesPath()),
             QByteArray("Gr\xC3\xBC\xC3\x9F"
                        "e an J\xC3\xB6rg\nIch habe Durst.\nJa\nNein\n"));
}

void TestSentences::rememberNothing_data() {
    QTest::addColumn<QString>("output");
    QTest::newRow("empty") << QString();
    QTest::newRow("the mark alone") << u"_"_s;
    QTest::newRow("blanks") << u"  _"_s;
}

void TestSentences::rememberNothing() {
    QFETCH(QString, output);
    WriteFile(SentencesPath(), "Ja\n");
    Sentences sentences;
    SetPaths(sentences);
    sentences.SetSettings(Row());
    QSignalSpy changed(&sentences, &Sentences::SentencesChanged);
    // The return value tells the caller that there was nothing to remember; the list stays as it
    // was and no save is started.
    QVERIFY(!sentences.Remember(output));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(sentences.SentenceList(), QStringList{u"Ja"_s});
    QVERIFY(!SaveTimerRuns(sentences));
}

// A carer adds a line with a text editor while the program runs: remembering keeps it.
void TestSentences::rememberKeepsAnEditorsLine() {
    WriteFile(SentencesPath(), "Ja\n");
    Sentences sentences;
    SetPaths(sentences);
    sentences.SetSettings(Row());
    QVERIFY(sentences.Remember(u"Hallo_"_s));
    sentences.SaveNow();
    QCOMPARE(ReadFile(SentencesPath()), QByteArray("Hallo\nJa\n"));
    // Written behind the object's back: the list in memory knows "Hallo" and "Ja" but not the
    // third line.
    WriteFile(SentencesPath(), "Hallo\nJa\nVom Editor\n");
    // Remembering has to take up the file's present lines before it puts the new text first.
    // Working from the list in memory alone would lose "Vom Editor" with the next save.
    QVERIFY(sentences.Remember(u"Tschüss"_s));
    QCOMPARE(sentences.SentenceList(),
             (QStringList{u"Tschüss"_s, u"Hallo"_s, u"Ja"_s, u"Vom Editor"_s}));
    sentences.SaveNow();
    QCOMPARE(ReadFile(SentencesPath()), QByteArray("Tsch\xC3\xBCss\nHallo\nJa\nVom Editor\n"));
}

// The editor saves between remembering and the deferred save: both are kept.
void TestSentences::editBeforeTheSaveIsKept() {
    WriteFile(SentencesPath(), "Ja\n");
    Sentences sentences;
    SetPaths(sentences);
    sentences.SetSettings(Row());
    QVERIFY(sentences.Remember(u"Hallo"_s));
    // This version of the file lacks "Hallo", which so far is only in memory and waits for its
    // save.
    WriteFile(SentencesPath(), "Nein\nJa\n");
    // Created after Remember, so that it counts only what SaveNow tells.
    QSignalSpy changed(&sentences, &Sentences::SentencesChanged);
    // Saving reads the file again and puts the remembered text before the editor's lines: "Hallo"
    // in front of "Nein" and "Ja". Writing the list in memory as it is would drop "Nein".
    sentences.SaveNow();
    QCOMPARE(ReadFile(SentencesPath()), QByteArray("Hallo\nNein\nJa\n"));
    QCOMPARE(sentences.SentenceList(), (QStringList{u"Hallo"_s, u"Nein"_s, u"Ja"_s}));
    QCOMPARE(changed.count(), 1); // the row shows the editor's line
}

void TestSentences::rowTexts_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("row");
    // Exactly 24 characters, the longest text that a box shows uncut.
    const QString twentyFour = u"abcdefghijklmnopqrstuvwx"_s;
    QTest::newRow("fewer sentences than boxes")
        << 4 << QByteArray("Ja\nNein\n") << QStringList{u"Ja"_s, u"Nein"_s, QString(), QString()};
    QTest::newRow("more sentences than boxes")
        << 2 << QByteArray("Ja\nNein\nDanke\n") << QStringList{u"Ja"_s, u"Nein"_s};
    // An empty file still gives one entry per box, so the row's length depends on the count alone.
    QTest::newRow("no sentences") << 3 << QByteArray() << QStringList(3, QString());
    QTest::newRow("exactly the box's characters")
        << 1 << twentyFour.toUtf8() << QStringList{twentyFour};
    // With 25 characters the text is cut to BoxCharacters - 1, which is 23, and the ellipsis takes
    // the last place.
    QTest::newRow("one character more is cut")
        << 1 << (twentyFour + u"y"_s).toUtf8()
        << QStringList{twentyFour.left(Sentences::BoxCharacters - 1) + Ellipsis};
    // The first 23 characters are "Ich habe heute so viel", which is 22 long, and one blank. The
    // blank is dropped, so that the ellipsis follows the word directly.
    QTest::newRow("blanks before the cut dropped")
        << 1 << QByteArray("Ich habe heute so viel  Durst wie nie")
        << QStringList{u"Ich habe heute so viel"_s + Ellipsis};
    // Four letters of two bytes each and twenty of one make 28 bytes but 24 characters, so nothing
    // is cut. Counting bytes would shorten this text.
    QTest::newRow("umlauts count as one character each")
        << 1
        << QByteArray("\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F"
                      "abcdefghijklmnopqrst")
        << QStringList{u"äöüßabcdefghijklmnopqrst"_s};
}

void TestSentences::rowTexts() {
    QFETCH(int, count);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, row);
    WriteFile(SentencesPath(), file);
    Sentences sentences;
    SetPaths(sentences);
    sentences.SetSettings(Row(count));
    QCOMPARE(sentences.RowTexts(), row);
}

void TestSentences::sentenceAt() {
    const QByteArray longSentence = "Kannst du bitte das Fenster aufmachen, mir ist warm";
    WriteFile(SentencesPath(), "Ja\n" + longSentence + "\nDanke\n");
    Sentences sentences;
    SetPaths(sentences);
    sentences.SetSettings(Row(2));
    QCOMPARE(sentences.SentenceAt(0), u"Ja"_s);
    // The box shows the sentence cut, but SentenceAt gives the whole of it: what is shown must not
    // be taken for the sentence itself.
    QCOMPARE(sentences.SentenceAt(1), QString::fromUtf8(longSentence));
    QVERIFY(sentences.RowTexts()[1].endsWith(Ellipsis));
    QCOMPARE(sentences.SentenceAt(2), QString()); // not in the row of two
    QCOMPARE(sentences.SentenceAt(-1), QString());
    // A larger count is enough to reach the third sentence. The valid indexes follow both the
    // row's count and the list's length, so 3 is still empty with only three sentences.
    sentences.SetSettings(Row(6));
    QCOMPARE(sentences.SentenceAt(2), u"Danke"_s);
    QCOMPARE(sentences.SentenceAt(3), QString());
}

// The setup window shows the list also while the row is off.
void TestSentences::sentenceListReadOnFirstUse() {
    WriteFile(SentencesPath(), "Ja\nNein\n");
    Sentences sentences;
    SetPaths(sentences);
    sentences.SetSettings(SentenceSettings());
    QSignalSpy changed(&sentences, &Sentences::SentencesChanged);
    // Asking for the row's texts does not read the file while the row is off.
    QCOMPARE(sentences.RowTexts(), QStringList(6, QString()));
    QCOMPARE(changed.count(), 0);
    // This call reads the file and puts the list into force, which is why SentencesChanged follows
    // once. The second call below answers from memory and tells nothing.
    QCOMPARE(sentences.SentenceList(), (QStringList{u"Ja"_s, u"Nein"_s}));
    QCOMPARE(changed.count(), 1); // the row may show them now
    QCOMPARE(sentences.SentenceList(), (QStringList{u"Ja"_s, u"Nein"_s}));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(ReadFile(SentencesPath()), QByteArray("Ja\nNein\n"));
}

void TestSentences::listToEdit_data() {
    QTest::addColumn<bool>("rowOn");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("changes");
    // Off, the file is read for the setup window alone: nothing goes into force or is told.
    QTest::newRow("row off") << false << true << 0;
    QTest::newRow("row off, file unreadable") << false << false << 0;
    QTest::newRow("row on") << true << true << 1;
}

void TestSentences::listToEdit() {
    QFETCH(bool, rowOn);
    QFETCH(bool, readable);
    QFETCH(int, changes);
    // A directory with the file's name exists but cannot be opened as a file, which makes the
    // unreadable case work without changing permissions.
    if (readable)
        WriteFile(SentencesPath(), "Ja\nNein\n");
    else
        QVERIFY(QDir(m_dir->path()).mkdir(SentencesName));
    Sentences sentences;
    SetPaths(sentences);
    // Both spies are there before SetSettings, so their counts cover the reading at that point as
    // well as the one in ListToEdit.
    QSignalSpy changed(&sentences, &Sentences::SentencesChanged);
    QSignalSpy problems(&sentences, &Sentences::Problem);
    SentenceSettings settings;
    settings.Enabled = rowOn;
    sentences.SetSettings(settings);

    // An unreadable file gives no value instead of an empty list, so that the caller can tell it
    // from a file without sentences.
    const std::optional<QStringList> list = sentences.ListToEdit();
    QCOMPARE(list.has_value(), readable);
    if (readable)
        QCOMPARE(*list, (QStringList{u"Ja"_s, u"Nein"_s}));
    QCOMPARE(changed.count(), changes);
    // With the row off, even the unreadable file raises no Problem; the missing value is the only
    // sign of it.
    QCOMPARE(problems.count(), 0);
    // Unlike SentenceList, ListToEdit leaves the row empty while it is off, although the file was
    // just read.
    QCOMPARE(sentences.RowTexts().first(), rowOn ? u"Ja"_s : QString());
}

void TestSentences::setSentenceList() {
    WriteFile(SentencesPath(), "alt\n");
    Sentences sentences;
    SetPaths(sentences);
    // Reads the file first, so that "alt" is a known sentence when the new list replaces it. It
    // must then be gone from the list and the file, not merged back in.
    QCOMPARE(sentences.SentenceList(), QStringList{u"alt"_s});
    QSignalSpy changed(&sentences, &Sentences::SentencesChanged);
    // Blanks at the ends are dropped, empty texts are left out, and the second "Guten Morgen"
    // gives way to the first. The line break within a text becomes a blank, since the file holds
    // one sentence per line and would otherwise give back two; the tab at the end goes.
    sentences.SetSentenceList({u"  Guten Morgen "_s, QString(), u"   "_s, u"Ja"_s,
                               u"Guten Morgen"_s, u"10\u00A0Uhr"_s, u"Zeile\neins\t"_s});
    const QStringList expected = {u"Guten Morgen"_s, u"Ja"_s, u"10\u00A0Uhr"_s, u"Zeile eins"_s};
    QCOMPARE(sentences.SentenceList(), expected);
    QCOMPARE(changed.count(), 1);
    sentences.SaveNow();
    QCOMPARE(ReadFile(SentencesPath()),
             QByteArray("Guten Morgen\nJa\n10\xC2\xA0Uhr\nZeile eins\n"));
    // The same list again changes nothing.
    sentences.SetSentenceList(expected);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!SaveTimerRuns(sentences));
}

// A carer's list far longer than any row or window shows is kept whole, line by line.
void TestSentences::largeFileKeptWhole() {
    constexpr int lines = 20000;
    QByteArray file;
    for (int number = 1; number <= lines; ++number)
        file += "Satz Nummer " + QByteArray::number(number) + '\n';
    WriteFile(SentencesPath(), file);
    Sentences sentences;
    SetPaths(sentences);
    sentences.SetSettings(Row());
    // The list is compared by its size and last line, so a limit on reading would show here as a
    // shorter list.
    QStringList list = sentences.SentenceList();
    QCOMPARE(list.size(), lines);
    QCOMPARE(list.last(), u"Satz Nummer %1"_s.arg(lines));
    QVERIFY(sentences.Remember(u"Neu"_s));
    list = sentences.SentenceList();
    QCOMPARE(list.size(), lines + 1);
    QCOMPARE(list.first(), u"Neu"_s);
    sentences.SaveNow();
    // Saving must write all lines back, not only those that a row can show: the new sentence
    // first, then the 20000 of the file unchanged.
    QCOMPARE(ReadFile(SentencesPath()), "Neu\n" + file);
    // The carer's own list, as long as it is, is kept as given.
    QStringList edited = list;
    // Moves "Neu" from the first place to the last, so that the file's text shows whether the
    // given order was kept.
    edited.move(0, edited.size() - 1);
    sentences.SetSentenceList(edited);
    sentences.SaveNow();
    QCOMPARE(ReadFile(SentencesPath()), file + "Neu\n");
}

// The history holds what was said and what was cleared; "Nochmal" only what was heard.
void TestSentences::lastSaidIsNeverOnlyCleared() {
    Sentences sentences;
    sentences.Said(u"ja_"_s);
    // A cleared text enters the history at the front but does not become the last text said.
    sentences.Cleared(u"nein_"_s);
    QCOMPARE(sentences.History(), (QStringList{u"nein"_s, u"ja"_s}));
    QCOMPARE(sentences.LastSaid(), u"ja"_s);
    sentences.Said(u"  "_s); // nothing to keep: the last text heard stays
    QCOMPARE(sentences.LastSaid(), u"ja"_s);
    // "nein" is already first in the history, from being cleared. Saying it must still make it the
    // last text said, though the order of the history does not change.
    sentences.Said(u"nein"_s);
    QCOMPARE(sentences.LastSaid(), u"nein"_s);
    sentences.ClearHistory();
    QCOMPARE(sentences.LastSaid(), QString());
}

void TestSentences::historyWrittenOnlyWhileKept() {
    Sentences sentences;
    SetPaths(sentences);
    sentences.SetSaveDelay(1ms);
    sentences.SetSettings(Row());
    // Said while the history is not kept: it stays in memory and must start no save.
    sentences.Said(u"Hallo_"_s);
    QVERIFY(!SaveTimerRuns(sentences));
    QTest::qWait(20);
    sentences.SaveNow();
    QVERIFY(!QFile::exists(HistoryPath()));
    SentenceSettings keep = Row();
    keep.KeepHistory = true;
    // Turning the setting on makes the texts already in memory due for saving. The file does not
    // exist yet, so there is nothing to merge.
    sentences.SetSettings(keep);
    // What was said before is written, a little later.
    QTRY_COMPARE(ReadFile(HistoryPath()), QByteArray("Hallo\n"));
    sentences.Said(u"Wie geht es dir?_"_s);
    QTRY_COMPARE(ReadFile(HistoryPath()), QByteArray("Wie geht es dir?\nHallo\n"));
    // The two files are saved independently: a change in the history must not create the
    // sentences' file.
    QVERIFY(!QFile::exists(SentencesPath())); // the sentences did not change
}

void TestSentences::keepingHistoryMergesTheFile() {
    WriteFile(HistoryPath(), "Gestern\nJa\n");
    Sentences sentences;
    SetPaths(sentences);
    QSignalSpy changed(&sentences, &Sentences::HistoryChanged);
    sentences.Said(u"Heute"_s);
    // "Ja" is in the file too, so the merge below has a duplicate to deal with.
    sentences.Said(u"Ja"_s);
    QCOMPARE(changed.count(), 2);
    sentences.SetSettings(KeepingHistory());
    // Merging the file is told as one change, however many texts it adds.
    QCOMPARE(changed.count(), 3);
    // This run's texts come first, in their order, then those of the file that are not there yet.
    // "Ja" keeps its place from this run, and only "Gestern" is added.
    QCOMPARE(sentences.History(), (QStringList{u"Ja"_s, u"Heute"_s, u"Gestern"_s}));
    sentences.SaveNow();
    QCOMPARE(ReadFile(HistoryPath()), QByteArray("Ja\nHeute\nGestern\n"));

    // A file read in a run that said nothing yet is not written back (which would end its
    // lines with LF alone).
    WriteFile(HistoryPath(), "Gestern\r\n");
    Sentences later;
    SetPaths(later);
    later.SetSettings(KeepingHistory());
    // The CR of the line end is not part of the text.
    QCOMPARE(later.History(), QStringList{u"Gestern"_s});
    // The file does not tell whether its texts were said or only cleared: "Nochmal" says what
    // was said in this run.
    QCOMPARE(later.LastSaid(), QString());
    QVERIFY(!SaveTimerRuns(later));
    later.SaveNow();
    // The CR is still there, so the file was not written again.
    QCOMPARE(ReadFile(HistoryPath()), QByteArray("Gestern\r\n"));
}

void TestSentences::turningHistoryOffWritesWhatWasSaid() {
    Sentences sentences;
    SetPaths(sentences);
    sentences.SetSettings(KeepingHistory());
    sentences.Said(u"Eins"_s);
    QVERIFY(!QFile::exists(HistoryPath()));
    // Turning the history off writes what is waiting at once, without SaveNow or the delay.
    // Afterwards the history must not be written any more, so a later save would come too late.
    sentences.SetSettings(SentenceSettings());
    QCOMPARE(ReadFile(HistoryPath()), QByteArray("Eins\n"));
    // Said after the switch: it must not reach the file, not even through SaveNow.
    sentences.Said(u"Zwei"_s);
    sentences.SaveNow();
    QCOMPARE(ReadFile(HistoryPath()), QByteArray("Eins\n"));
}

void TestSentences::clearHistoryEmptiesTheFile() {
    WriteFile(HistoryPath(), "Geheim\n");
    Sentences sentences;
    SetPaths(sentences);
    sentences.SetSettings(KeepingHistory());
    QCOMPARE(sentences.History(), QStringList{u"Geheim"_s});
    sentences.ClearHistory();
    // Clearing does not wait for the save timer. The file is emptied but not deleted, as a missing
    // one would read as "(fehlt)".
    QCOMPARE(ReadFile(HistoryPath()), QByteArray());
    QVERIFY(sentences.History().isEmpty());
}

void TestSentences::saveIsDeferred() {
    Sentences sentences;
    SetPaths(sentences);
    // Long enough for the checks before the first write, and short enough for QTRY_COMPARE, which
    // runs the event loop until the timer has fired.
    sentences.SetSaveDelay(30ms);
    SentenceSettings settings = Row();
    settings.KeepHistory = true;
    sentences.SetSettings(settings);
    QVERIFY(sentences.Remember(u"Ja"_s));
    sentences.Said(u"Nein"_s);
    QVERIFY(SaveTimerRuns(sentences));
    QVERIFY(!QFile::exists(SentencesPath()));
    QVERIFY(!QFile::exists(HistoryPath()));
    QTRY_COMPARE(ReadFile(SentencesPath()), QByteArray("Ja\n"));
    QTRY_COMPARE(ReadFile(HistoryPath()), QByteArray("Nein\n"));
    // Once both files are written, no timer may go on running and write again without a change.
    QVERIFY(!SaveTimerRuns(sentences));
}

void TestSentences::saveNowWritesAtOnce() {
    Sentences sentences;
    SetPaths(sentences);
    SentenceSettings settings = Row();
    settings.KeepHistory = true;
    sentences.SetSettings(settings);
    QVERIFY(sentences.Remember(u"Ja"_s));
    sentences.Said(u"Nein"_s);
    QVERIFY(!QFile::exists(SentencesPath()));
    sentences.SaveNow();
    // SaveNow also stops the timers, so the same changes are not written a second time later.
    QVERIFY(!SaveTimerRuns(sentences));
    QCOMPARE(ReadFile(SentencesPath()), QByteArray("Ja\n"));
    QCOMPARE(ReadFile(HistoryPath()), QByteArray("Nein\n"));
    // Only the two files are left: saving leaves no temporary file behind.
    QCOMPARE(Files(*m_dir), (QStringList{SentencesName, HistoryName}));
}

void TestSentences::corruptHistoryIsSetAside() {
    // "ü" and "ß" as single Latin-1 bytes, which are not valid UTF-8. The literal is split because
    // the "e" would otherwise belong to the escape before it.
    const QByteArray corrupt = "Gr\xFC\xDF"
                               "e\n";
    WriteFile(HistoryPath(), corrupt);
    Sentences sentences;
    SetPaths(sentences);
    QSignalSpy problems(&sentences, &Sentences::Problem);
    // Said before the file is read, to show that the damaged file does not cost the run its own
    // texts.
    sentences.Said(u"Hallo"_s);
    sentences.SetSettings(KeepingHistory());
    QCOMPARE(problems.count(), 1);
    const QString aside = HistoryPath() + u".defekt"_s;
    QCOMPARE(problems[0][0].toString(),
             u"Die Datei des Verlaufs war beschädigt und wurde beiseitegelegt:\n"_s +
                 QDir::toNativeSeparators(aside));
    // The damaged bytes are kept under the new name exactly as they were, so that someone can
    // still recover the texts by hand.
    QCOMPARE(ReadFile(aside), corrupt);
    QCOMPARE(sentences.History(), QStringList{u"Hallo"_s});
    // With the old file out of the way, the history is written to its usual path again; the file
    // set aside must stay untouched.
    sentences.SaveNow();
    QCOMPARE(ReadFile(HistoryPath()), QByteArray("Hallo\n"));
    QCOMPARE(ReadFile(aside), corrupt);
}

// A directory where the file should be cannot be read: it is not written over.
void TestSentences::unreadableSentencesAreNeverReplaced() {
    QVERIFY(QDir(m_dir->path()).mkdir(SentencesName));
    Sentences sentences;
    SetPaths(sentences);
    sentences.SetSaveDelay(1ms);
    QSignalSpy problems(&sentences, &Sentences::Problem);
    sentences.SetSettings(Row());
    // The row is on, so SetSettings reads the file and reports the failure right away, once for
    // the run.
    QCOMPARE(problems.count(), 1);
    QCOMPARE(problems[0][0].toString(),
             u"Die Datei der Sätze kann nicht gelesen werden:\n"_s +
                 QDir::toNativeSeparators(SentencesPath()) +
                 u"\nÄnderungen an den Sätzen werden in diesem Lauf nicht gespeichert."_s);
    // Remembered for this run all the same.
    QVERIFY(sentences.Remember(u"Ja"_s));
    QCOMPARE(sentences.RowTexts().first(), u"Ja"_s);
    // Replacing the whole list starts no save either: after a failed reading, the path is not
    // written in this run by any of these ways.
    sentences.SetSentenceList({u"Nein"_s, u"Ja"_s});
    QVERIFY(!SaveTimerRuns(sentences));
    sentences.SaveNow();
    // The skipped save is not reported again, since the first message already says that changes
    // are not saved.
    QCOMPARE(problems.count(), 1);
    QVERIFY(QFileInfo(SentencesPath()).isDir());
    QCOMPARE(Files(*m_dir), QStringList{SentencesName});
}

void TestSentences::unreadableHistoryIsNeverReplaced() {
    QVERIFY(QDir(m_dir->path()).mkdir(HistoryName));
    Sentences sentences;
    SetPaths(sentences);
    QSignalSpy problems(&sentences, &Sentences::Problem);
    sentences.SetSettings(KeepingHistory());
    QCOMPARE(problems.count(), 1);
    QCOMPARE(problems[0][0].toString(),
             u"Die Datei des Verlaufs kann nicht gelesen werden:\n"_s +
                 QDir::toNativeSeparators(HistoryPath()) +
                 u"\nDer Verlauf wird in diesem Lauf nicht gespeichert."_s);
    // The history still works in memory; only its saving is off, so no timer starts and LastSaid
    // answers as usual.
    sentences.Said(u"Ja"_s);
    QVERIFY(!SaveTimerRuns(sentences));
    sentences.SaveNow();
    QCOMPARE(problems.count(), 1);
    QCOMPARE(sentences.LastSaid(), u"Ja"_s);
    QVERIFY(QFileInfo(HistoryPath()).isDir());
    QCOMPARE(Files(*m_dir), QStringList{HistoryName});
}

// A file where the directory should be: nothing can be written below it.
void TestSentences::failedWriteReportedOncePerFile() {
    WriteFile(m_dir->filePath(u"kein-verzeichnis"_s), "x");
    const QString sentencesPath = m_dir->filePath(u"kein-verzeichnis/"_s + SentencesName);
    const QString historyPath = m_dir->filePath(u"kein-verzeichnis/"_s + HistoryName);
    Sentences sentences;
    // Both paths lead through a plain file, so reading finds nothing there and writing has to
    // fail.
    sentences.SetPaths(sentencesPath, historyPath);
    QSignalSpy problems(&sentences, &Sentences::Problem);
    SentenceSettings settings = Row();
    settings.KeepHistory = true;
    sentences.SetSettings(settings);
    QCOMPARE(problems.count(), 0); // missing files are no problem
    QVERIFY(sentences.Remember(u"Ja"_s));
    sentences.Said(u"Nein"_s);
    sentences.SaveNow();
    // One message for each file, the sentences' first and then the history's, as the next two
    // comparisons expect.
    QCOMPARE(problems.count(), 2);
    QCOMPARE(problems[0][0].toString(),
             u"Die Datei der Sätze kann nicht geschrieben werden:\n"_s +
                 QDir::toNativeSeparators(sentencesPath) +
                 u"\nNeue Sätze bleiben nur erhalten, solange das Programm läuft."_s);
    QCOMPARE(problems[1][0].toString(),
             u"Die Datei des Verlaufs kann nicht geschrieben werden:\n"_s +
                 QDir::toNativeSeparators(historyPath) +
                 u"\nDer Verlauf bleibt nur erhalten, solange das Programm läuft."_s);
    QVERIFY(sentences.Remember(u"Danke"_s));
    sentences.Said(u"Bitte"_s);
    sentences.SaveNow();
    // The second save fails as well but is not reported, so that a lasting fault does not bring a
    // message with every save.
    QCOMPARE(problems.count(), 2);
    // Everything is still there for this run.
    QCOMPARE(sentences.SentenceList(), (QStringList{u"Danke"_s, u"Ja"_s}));
    QCOMPARE(sentences.History(), (QStringList{u"Bitte"_s, u"Nein"_s}));
    QCOMPARE(Files(*m_dir), QStringList{u"kein-verzeichnis"_s});
}

// Needs no display, but it does give the tests an application object and event loop, without which
// the save timers would not fire.
QTEST_GUILESS_MAIN(TestSentences)
#include "test_sentences.moc"
