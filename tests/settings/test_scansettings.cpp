// The one-switch settings in the section "Automatik": defaults, ranges, inputs, and a save
// that leaves the rest of the file as it was.
#include "settings/inifile.h"
#include "settings/scansettings.h"
#include "settingstestfiles.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace SettingsTestFiles;

// Takes the scanning settings through real files in a temporary directory that init() makes anew
// before each test function and each data row, so no case sees the file of another. The reading
// tests write raw bytes, read them with ReadFile() and check one field, or compare the whole value
// with the defaults to catch a key that reaches a second field. The writing tests save through an
// IniFile, close it, and then look at the bytes or read them back. The scaling test works on the
// value alone, without a file.
class TestScanSettings : public QObject {
    Q_OBJECT

private slots:
    void init();

    void defaultsWithoutFileOrSection_data();
    void defaultsWithoutFileOrSection();
    void valuesAreBroughtIntoTheirRanges_data();
    void valuesAreBroughtIntoTheirRanges();
    void inputsAreFlags_data();
    void inputsAreFlags();
    void saveThenReadGivesTheSameSettings();
    void saveLeavesOtherSectionsUntouched();
    void itemStepTimeWithoutItsOwnValue_data();
    void itemStepTimeWithoutItsOwnValue();
    void newKeysRoundTrip_data();
    void newKeysRoundTrip();
    void scaledStepTimes_data();
    void scaledStepTimes();
    void stepTimesAloneAreWritten();

private:
    // Only builds the name; the file exists once a test has written it, which lets a case run
    // without any file.
    [[nodiscard]] QString Path() const { return m_dir->filePath(QStringLiteral("Zeigwort.ini")); }
    // Opens a new IniFile on each call, so a test that has just saved compares with what is on
    // disk and not with the object it wrote through.
    [[nodiscard]] ScanSettings ReadFile() const {
        IniFile ini(Path());
        return ScanSettings::Read(ini);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestScanSettings::init() {
    // Assigning the new directory destroys the previous one, and QTemporaryDir then deletes its
    // files.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestScanSettings::defaultsWithoutFileOrSection_data() {
    QTest::addColumn<QByteArray>("content");
    // Empty content stands for no file at all: the test skips the write in that case.
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("no section") << CrLfLines({"[System]", "Schrift=80", "[RS232]", "Port=2"});
    // "Schrittzeit=500" stands under "[System]" here, so a reader that ignored the section would
    // give 500 and not 1200.
    QTest::newRow("empty section") << CrLfLines({"[Automatik]", "[System]", "Schrittzeit=500"});
}

void TestScanSettings::defaultsWithoutFileOrSection() {
    QFETCH(QByteArray, content);
    if (!content.isEmpty())
        QVERIFY(WriteBytes(Path(), content));

    const ScanSettings settings = ReadFile();
    // This comparison alone would still hold if a default were changed, as both sides would change
    // together. The literal numbers below fix the defaults themselves.
    QCOMPARE(settings, ScanSettings());
    QCOMPARE(settings.StepTimeMs, 1200);
    QCOMPARE(settings.Rounds, 3);
    QCOMPARE(settings.FirstItemDwellMs, 0);
    QCOMPARE(settings.AcceptanceMs, 0);
    QCOMPARE(settings.RepeatLockMs, 0);
    QCOMPARE(settings.ItemStepTimeMs, 1200);
    QCOMPARE(settings.FirstRowDwellMs, 0);
    QCOMPARE(settings.SelectDelayMs, 0);
    QVERIFY(!settings.ActOnRelease);
    QCOMPARE(settings.ItemRounds, 1);
    QVERIFY(settings.EndSignal);
    QVERIFY(!settings.TempoControls);
    QVERIFY(settings.Counts(ScanInput::KeySpace));
    QVERIFY(settings.Counts(ScanInput::MouseLeft));
    QVERIFY(!settings.Counts(ScanInput::LineCts));
}

void TestScanSettings::valuesAreBroughtIntoTheirRanges_data() {
    QTest::addColumn<QByteArray>("line");
    // A pointer to member as a column lets one test body check whichever field the row names.
    QTest::addColumn<qint32 ScanSettings::*>("field");
    QTest::addColumn<qint32>("expected");

    auto row = [](const char* line, qint32 ScanSettings::*field, qint32 expected) {
        // The line of the file is also the name of the row, so a failure shows the input that
        // caused it, and each line can stand here only once.
        QTest::newRow(line) << QByteArray(line) << field << expected;
    };
    row("Schrittzeit=800", &ScanSettings::StepTimeMs, 800);
    row("Schrittzeit=300", &ScanSettings::StepTimeMs, 300);
    // Limits are tested in pairs, the last value kept and the first one changed: 300 stays and 299
    // becomes 300, 10000 stays and 10001 becomes 10000.
    row("Schrittzeit=299", &ScanSettings::StepTimeMs, 300);
    row("Schrittzeit=10000", &ScanSettings::StepTimeMs, 10000);
    row("Schrittzeit=10001", &ScanSettings::StepTimeMs, 10000);
    // Hexadecimal is accepted: 0x190 is 256 + 144 = 400.
    row("Schrittzeit=0x190", &ScanSettings::StepTimeMs, 400);
    // Text that is not a whole number gives the default of 1200, neither 1 nor the lower limit of
    // 300. The empty value in the next row does the same.
    row("Schrittzeit=1,5", &ScanSettings::StepTimeMs, 1200);
    row("Schrittzeit=", &ScanSettings::StepTimeMs, 1200);
    row("Runden=0", &ScanSettings::Rounds, 1);
    row("Runden=10", &ScanSettings::Rounds, 10);
    row("Runden=11", &ScanSettings::Rounds, 10);
    row("Verweilzeit=10000", &ScanSettings::FirstItemDwellMs, 10000);
    row("Verweilzeit=10001", &ScanSettings::FirstItemDwellMs, 10000);
    // The dwell times may be 0, unlike the step times, so a negative number ends at 0 and not at
    // 300.
    row("Verweilzeit=-5", &ScanSettings::FirstItemDwellMs, 0);
    row("Feldzeit=299", &ScanSettings::ItemStepTimeMs, 300);
    row("Feldzeit=10001", &ScanSettings::ItemStepTimeMs, 10000);
    row("Feldzeit=650", &ScanSettings::ItemStepTimeMs, 650);
    row("Zeilenverweilzeit=10000", &ScanSettings::FirstRowDwellMs, 10000);
    row("Zeilenverweilzeit=10001", &ScanSettings::FirstRowDwellMs, 10000);
    row("Zeilenverweilzeit=-1", &ScanSettings::FirstRowDwellMs, 0);
    row("Nachlaufzeit=10000", &ScanSettings::SelectDelayMs, 10000);
    row("Nachlaufzeit=10001", &ScanSettings::SelectDelayMs, 10000);
    row("Nachlaufzeit=-1", &ScanSettings::SelectDelayMs, 0);
    row("Zeilenrunden=0", &ScanSettings::ItemRounds, 1);
    row("Zeilenrunden=10", &ScanSettings::ItemRounds, 10);
    row("Zeilenrunden=11", &ScanSettings::ItemRounds, 10);
    row("Annahmezeit=2000", &ScanSettings::AcceptanceMs, 2000);
    row("Annahmezeit=2001", &ScanSettings::AcceptanceMs, 2000);
    row("Annahmezeit=-1", &ScanSettings::AcceptanceMs, 0);
    row("Sperrzeit=3000", &ScanSettings::RepeatLockMs, 3000);
    row("Sperrzeit=3001", &ScanSettings::RepeatLockMs, 3000);
    // Covers the lower-case key and the blanks around the equals sign and after the number.
    row("sperrzeit = 250 ", &ScanSettings::RepeatLockMs, 250);
}

void TestScanSettings::valuesAreBroughtIntoTheirRanges() {
    QFETCH(QByteArray, line);
    QFETCH(qint32 ScanSettings::*, field);
    QFETCH(qint32, expected);

    // The section name is in lower case on purpose: each row also shows that its case does not
    // matter.
    QVERIFY(WriteBytes(Path(), "[automatik]\r\n" + line + "\r\n"));
    const ScanSettings settings = ReadFile();
    QCOMPARE(settings.*field, expected);
    // The other values keep their defaults; the item step time, without a value of its own,
    // takes the row step time's.
    ScanSettings others = settings;
    // Putting the tested field back to its default in a copy lets one comparison of the whole
    // value cover the rest, including fields added later if the comparison takes them in.
    others.*field = ScanSettings().*field;
    if (field == &ScanSettings::StepTimeMs) {
        // What is passed on is the bounded number, not the text of the file: "Schrittzeit=299"
        // gives 300 in both fields. This has to be checked before the next line resets the copy,
        // which would hide it.
        QCOMPARE(settings.ItemStepTimeMs, expected);
        others.ItemStepTimeMs = ScanSettings().ItemStepTimeMs;
    }
    QCOMPARE(others, ScanSettings());
}

void TestScanSettings::inputsAreFlags_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("input");
    QTest::addColumn<bool>("counts");

    QTest::newRow("space off") << QByteArray("Leertaste=0") << int(ScanInput::KeySpace) << false;
    QTest::newRow("right button off")
        << QByteArray("MausRechts=0") << int(ScanInput::MouseRight) << false;
    QTest::newRow("CTS on") << QByteArray("CTS=1") << int(ScanInput::LineCts) << true;
    // Any number but 0 switches an input on, so -1 counts like 1.
    QTest::newRow("DSR any non-zero") << QByteArray("DSR=-1") << int(ScanInput::LineDsr) << true;
    // Text that is not a number leaves the default, which is off for this line.
    QTest::newRow("DCD not a number") << QByteArray("DCD=ja") << int(ScanInput::LineDcd) << false;
    QTest::newRow("keypad 0 off") << QByteArray("num0=0") << int(ScanInput::KeyNumpad0) << false;
}

void TestScanSettings::inputsAreFlags() {
    QFETCH(QByteArray, line);
    QFETCH(int, input);
    QFETCH(bool, counts);

    QVERIFY(WriteBytes(Path(), "[Automatik]\r\n" + line + "\r\n"));
    const ScanSettings settings = ReadFile();
    for (ScanInput each : AllScanInputs) {
        // Inputs the file does not name must keep their own defaults, which differ: keys and mouse
        // buttons on, the three lines off.
        const bool expected = int(each) == input ? counts : ScanSettings().Counts(each);
        QCOMPARE(settings.Counts(each), expected);
    }
}

void TestScanSettings::saveThenReadGivesTheSameSettings() {
    ScanSettings saved;
    // The item step time stays at 1200 while the row step time becomes 300. The round trip
    // therefore holds only if "Feldzeit" is written too; without it the item step time would come
    // back as 300.
    saved.StepTimeMs = 300;
    saved.Rounds = 10;
    saved.FirstItemDwellMs = 2500;
    saved.AcceptanceMs = 2000;
    saved.RepeatLockMs = 3000;
    saved.Inputs.fill(false);
    // One input that is off by default and one that is on, with all others off, so neither the
    // defaults nor a uniform value could pass.
    saved.Inputs[int(ScanInput::LineDcd)] = true;
    saved.Inputs[int(ScanInput::KeyEnter)] = true;
    {
        IniFile ini(Path());
        saved.Write(ini);
        // The file is closed before anything reads it back through another object. Each save in
        // these tests keeps that order.
        ini.Close();
    }
    QCOMPARE(ReadFile(), saved);

    // Saving again replaces the values where they stand.
    ScanSettings again;
    {
        IniFile ini(Path());
        again.Write(ini);
        ini.Close();
    }
    QCOMPARE(ReadFile(), again);
    // One heading shows that the second save found the section again and did not append another.
    QCOMPARE(ReadBytes(Path()).count("[Automatik]"), 1);
}

void TestScanSettings::saveLeavesOtherSectionsUntouched() {
    // The bytes FC and DF are single-byte characters and not valid UTF-8, so a save that decoded
    // and encoded the text differently would change this prefix.
    const QByteArray before =
        CrLfLines({"[System]", "Schrift=80", "FontIdx=4", "[Tafel]", "Anzahl=1",
                   "Zeile1_Text=Gr\xfc\xdf Gott;ja", "Zeile1_Farbe=2", "Zeile1_TB=1", "[RS232]",
                   "Port=1", "Prellzeit=50"});
    QVERIFY(WriteBytes(Path(), before));

    ScanSettings settings;
    settings.StepTimeMs = 900;
    {
        IniFile ini(Path());
        settings.Write(ini);
        ini.Close();
    }
    const QByteArray after = ReadBytes(Path());
    // The old content must come first, byte for byte, with the new section behind it. On failure
    // the whole file is printed.
    QVERIFY2(after.startsWith(before), after.constData());
    // Fixes the order of the keys as well as their values. "Feldzeit" is 1200 although the row
    // step time is 900: the item step time follows the other when a file is read, not when a field
    // is set in memory.
    QCOMPARE(after.mid(before.size()),
             CrLfLines({"[Automatik]",    "Schrittzeit=900", "Feldzeit=1200",
                        "Runden=3",       "Verweilzeit=0",   "Annahmezeit=0",
                        "Sperrzeit=0",    "MausLinks=1",     "MausRechts=1",
                        "MausMitte=1",    "Leertaste=1",     "Eingabetaste=1",
                        "Einfg=1",        "Num0=1",          "CTS=0",
                        "DSR=0",          "DCD=0",           "Zeilenverweilzeit=0",
                        "Nachlaufzeit=0", "Loslassen=0",     "Zeilenrunden=1",
                        "Signalton=1",    "Tempofelder=0"}));
}

void TestScanSettings::itemStepTimeWithoutItsOwnValue_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint32>("rowStep");
    QTest::addColumn<qint32>("itemStep");

    QTest::newRow("neither") << QByteArray("[Automatik]\r\n") << 1200 << 1200;
    QTest::newRow("row step only")
        << QByteArray("[Automatik]\r\nSchrittzeit=3000\r\n") << 3000 << 3000;
    // The limit is applied before the value is handed on: 20000 becomes 10000, and the item step
    // time takes 10000.
    QTest::newRow("row step brought into range")
        << QByteArray("[Automatik]\r\nSchrittzeit=20000\r\n") << 10000 << 10000;
    QTest::newRow("both") << QByteArray("[Automatik]\r\nSchrittzeit=3000\r\nFeldzeit=800\r\n")
                          << 3000 << 800;
    // An unreadable item step time is treated like a missing one, so it gives the row's 3000 and
    // not the general default of 1200.
    QTest::newRow("item step not a number")
        << QByteArray("[Automatik]\r\nSchrittzeit=3000\r\nFeldzeit=schnell\r\n") << 3000 << 3000;
    // The fallback works in one direction only: an item step time of 800 leaves the row step time
    // at 1200.
    QTest::newRow("item step only") << QByteArray("[Automatik]\r\nFeldzeit=800\r\n") << 1200 << 800;
}

void TestScanSettings::itemStepTimeWithoutItsOwnValue() {
    QFETCH(QByteArray, content);
    QFETCH(qint32, rowStep);
    QFETCH(qint32, itemStep);

    QVERIFY(WriteBytes(Path(), content));
    const ScanSettings settings = ReadFile();
    QCOMPARE(settings.StepTimeMs, rowStep);
    QCOMPARE(settings.ItemStepTimeMs, itemStep);
}

void TestScanSettings::newKeysRoundTrip_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("flag");

    // Each flag comes with both values, so one row of every pair differs from the default and
    // cannot pass by fallback.
    QTest::newRow("Loslassen=1") << QByteArray("Loslassen=1") << true;
    QTest::newRow("Loslassen=0") << QByteArray("Loslassen=0") << false;
    QTest::newRow("Signalton=0") << QByteArray("Signalton=0") << false;
    QTest::newRow("Signalton=1") << QByteArray("Signalton=1") << true;
    QTest::newRow("Tempofelder=1") << QByteArray("Tempofelder=1") << true;
    QTest::newRow("Tempofelder=0") << QByteArray("Tempofelder=0") << false;
}

// Each flag is read from its own key and written back to it.
void TestScanSettings::newKeysRoundTrip() {
    QFETCH(QByteArray, line);
    QFETCH(bool, flag);

    QVERIFY(WriteBytes(Path(), "[Automatik]\r\n" + line + "\r\n"));
    const ScanSettings read = ReadFile();
    const QByteArray key = line.left(line.indexOf('='));
    // The last branch takes every key other than the first two, so a further flag in the data
    // needs a branch of its own here.
    bool ScanSettings::*field = key == "Loslassen"   ? &ScanSettings::ActOnRelease
                                : key == "Signalton" ? &ScanSettings::EndSignal
                                                     : &ScanSettings::TempoControls;
    QCOMPARE(read.*field, flag);
    ScanSettings others = read;
    others.*field = ScanSettings().*field;
    QCOMPARE(others, ScanSettings());

    // With the old file gone, the line looked for below can only come from Write().
    QVERIFY(QFile::remove(Path()));
    {
        IniFile ini(Path());
        read.Write(ini);
        ini.Close();
    }
    // The line breaks on both sides make this a match of a whole line; the first one is there
    // because the section heading stands above.
    QVERIFY(ReadBytes(Path()).contains("\r\n" + line + "\r\n"));
    QCOMPARE(ReadFile(), read);
}

void TestScanSettings::scaledStepTimes_data() {
    QTest::addColumn<qint32>("rowStep");
    QTest::addColumn<qint32>("itemStep");
    QTest::addColumn<double>("factor");
    QTest::addColumn<qint32>("rowAfter");
    QTest::addColumn<qint32>("itemAfter");

    QTest::newRow("faster") << 1200 << 1000 << 0.9 << 1080 << 900;
    QTest::newRow("slower") << 1200 << 1000 << 1.1 << 1320 << 1100;
    // 1205 * 0.9 = 1084.5 gives 1085, and 333 * 0.9 = 299.7 gives 300, which is also the lower
    // limit.
    QTest::newRow("rounded to whole ms") << 1205 << 333 << 0.9 << 1085 << 300;
    // Both products end in a half: 1105.5 becomes 1106 and 1116.5 becomes 1117.
    QTest::newRow("rounded half up") << 1005 << 1015 << 1.1 << 1106 << 1117;
    QTest::newRow("faster at the fastest stays") << 300 << 300 << 0.9 << 300 << 300;
    // Each time is bounded by itself: 320 * 0.9 = 288 is raised to 300, while 5000 still drops to
    // 4500. The ratio between the two may change at a limit.
    QTest::newRow("faster near the fastest stops there") << 320 << 5000 << 0.9 << 300 << 4500;
    QTest::newRow("slower at the slowest stays") << 10000 << 10000 << 1.1 << 10000 << 10000;
    QTest::newRow("slower near the slowest stops there") << 9500 << 700 << 1.1 << 10000 << 770;
    QTest::newRow("slower from the fastest") << 300 << 300 << 1.1 << 330 << 330;
}

void TestScanSettings::scaledStepTimes() {
    QFETCH(qint32, rowStep);
    QFETCH(qint32, itemStep);
    QFETCH(double, factor);
    QFETCH(qint32, rowAfter);
    QFETCH(qint32, itemAfter);

    ScanSettings settings;
    settings.StepTimeMs = rowStep;
    settings.ItemStepTimeMs = itemStep;
    // A witness that only the step times are scaled. The dwell times default to 0, which no factor
    // would change, whereas 500 would turn into 450 or 550.
    settings.FirstRowDwellMs = 500;
    ScanSettings expected = settings;
    settings.ScaleStepTimes(factor);
    expected.StepTimeMs = rowAfter;
    expected.ItemStepTimeMs = itemAfter;
    QCOMPARE(settings, expected);
}

// "Schneller" and "Langsamer" save the two step times alone: whatever else the file holds,
// this section's other values included, stays as it was.
void TestScanSettings::stepTimesAloneAreWritten() {
    const QByteArray before = CrLfLines(
        {"[System]", "Schrift=80", "[Automatik]", "Schrittzeit=2000", "Runden=7", "Leertaste=0"});
    QVERIFY(WriteBytes(Path(), before));
    // Rounds is 3 in this value but 7 in the file, and the space key counts here but is off there,
    // so a full save would show up in the comparison below.
    ScanSettings settings;
    settings.StepTimeMs = 1800;
    settings.ItemStepTimeMs = 990;
    {
        IniFile ini(Path());
        settings.WriteStepTimes(ini);
        ini.Close();
    }
    // The existing "Schrittzeit" is replaced in its place, while "Feldzeit", which the file
    // lacked, goes to the end of the section.
    QCOMPARE(ReadBytes(Path()),
             CrLfLines({"[System]", "Schrift=80", "[Automatik]", "Schrittzeit=1800", "Runden=7",
                        "Leertaste=0", "Feldzeit=990"}));
}

QTEST_GUILESS_MAIN(TestScanSettings)
#include "test_scansettings.moc"
