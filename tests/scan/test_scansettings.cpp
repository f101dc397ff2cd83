// The one-switch settings in the section "Automatik": defaults, ranges, inputs, and a save
// that leaves the rest of the file as it was.
#include "../settings/settingstestfiles.h"
#include "scan/scansettings.h"
#include "settings/inifile.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace SettingsTestFiles;

// Checks how scan settings travel from an ini file into ScanSettings, back to disk, and on into
// ScanTiming. Reading tests write raw bytes to a temporary file and load them through ReadFile;
// saving tests go through an IniFile and then examine either the parsed result or the bytes. The
// data-driven tests pair a _data slot, which supplies the rows, with the slot of the same name
// that runs once per row. They share only the temporary directory, which init replaces before each
// run, so no test depends on what another left behind.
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
    void timingFollowsTheSettings();

private:
    [[nodiscard]] QString Path() const { return m_dir->filePath(QStringLiteral("Zeigwort.ini")); }
    // Opens a new IniFile on every call, so the result comes from what is on disk and not from an
    // object that did the writing.
    [[nodiscard]] ScanSettings ReadFile() const {
        IniFile ini(Path());
        return ScanSettings::Read(ini);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestScanSettings::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestScanSettings::defaultsWithoutFileOrSection_data() {
    QTest::addColumn<QByteArray>("content");
    // Empty content stands for a missing file: the test then skips the write, and the fresh
    // directory holds nothing at that path.
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("no section") << CrLfLines({"[System]", "Schrift=80", "[RS232]", "Port=2"});
    // The Schrittzeit under [System] is a decoy. The step time must still come out as 1200, which
    // shows that the key counts only inside its own section.
    QTest::newRow("empty section") << CrLfLines({"[Automatik]", "[System]", "Schrittzeit=500"});
}

void TestScanSettings::defaultsWithoutFileOrSection() {
    QFETCH(QByteArray, content);
    if (!content.isEmpty())
        QVERIFY(WriteBytes(Path(), content));

    const ScanSettings settings = ReadFile();
    // Comparing with a default-constructed object alone would still pass if a default changed, as
    // both sides would move together. The literal values below pin the defaults themselves.
    QCOMPARE(settings, ScanSettings());
    QCOMPARE(settings.StepTimeMs, 1200);
    QCOMPARE(settings.Rounds, 3);
    QCOMPARE(settings.FirstItemDwellMs, 0);
    QCOMPARE(settings.AcceptanceMs, 0);
    QCOMPARE(settings.RepeatLockMs, 0);
    QVERIFY(settings.Counts(ScanInput::KeySpace));
    QVERIFY(settings.Counts(ScanInput::MouseLeft));
    QVERIFY(!settings.Counts(ScanInput::LineCts));
}

void TestScanSettings::valuesAreBroughtIntoTheirRanges_data() {
    QTest::addColumn<QByteArray>("line");
    // The column holds a pointer to member, so one test body can check whichever field a row
    // names.
    QTest::addColumn<qint32 ScanSettings::*>("field");
    QTest::addColumn<qint32>("expected");

    auto row = [](const char* line, qint32 ScanSettings::*field, qint32 expected) {
        QTest::newRow(line) << QByteArray(line) << field << expected;
    };
    row("Schrittzeit=800", &ScanSettings::StepTimeMs, 800);
    row("Schrittzeit=300", &ScanSettings::StepTimeMs, 300);
    row("Schrittzeit=299", &ScanSettings::StepTimeMs, 300);
    row("Schrittzeit=5001", &ScanSettings::StepTimeMs, 5000);
    // Hexadecimal is accepted: 0x190 is 256 + 144 = 400, which lies between the limits 300 and
    // 5000 and so passes unchanged.
    row("Schrittzeit=0x190", &ScanSettings::StepTimeMs, 400);
    // Text that is not an integer gives the default 1200. It is neither cut to 1 nor raised to the
    // lower limit of 300; the empty value in the next row behaves the same way.
    row("Schrittzeit=1,5", &ScanSettings::StepTimeMs, 1200);
    row("Schrittzeit=", &ScanSettings::StepTimeMs, 1200);
    row("Runden=0", &ScanSettings::Rounds, 1);
    row("Runden=10", &ScanSettings::Rounds, 10);
    row("Runden=11", &ScanSettings::Rounds, 10);
    row("Verweilzeit=3000", &ScanSettings::FirstItemDwellMs, 3000);
    row("Verweilzeit=3001", &ScanSettings::FirstItemDwellMs, 3000);
    row("Annahmezeit=2000", &ScanSettings::AcceptanceMs, 2000);
    row("Annahmezeit=2001", &ScanSettings::AcceptanceMs, 2000);
    row("Annahmezeit=-1", &ScanSettings::AcceptanceMs, 0);
    row("Sperrzeit=3000", &ScanSettings::RepeatLockMs, 3000);
    row("Sperrzeit=3001", &ScanSettings::RepeatLockMs, 3000);
    // Key case and the blanks around key and value must not matter.
    row("sperrzeit = 250 ", &ScanSettings::RepeatLockMs, 250);
}

void TestScanSettings::valuesAreBroughtIntoTheirRanges() {
    QFETCH(QByteArray, line);
    QFETCH(qint32 ScanSettings::*, field);
    QFETCH(qint32, expected);

    // The section name is in lower case here, while a save writes [Automatik], so each row also
    // relies on section names matching regardless of case.
    QVERIFY(WriteBytes(Path(), "[automatik]\r\n" + line + "\r\n"));
    const ScanSettings settings = ReadFile();
    QCOMPARE(settings.*field, expected);
    // The other values keep their defaults.
    ScanSettings others = settings;
    // Puts the tested field back to its default, so that comparing whole objects reveals a line
    // that also changed some other field.
    others.*field = ScanSettings().*field;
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
    // Any non-zero number switches an input on, even a negative one.
    QTest::newRow("DSR any non-zero") << QByteArray("DSR=-1") << int(ScanInput::LineDsr) << true;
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
        // Inputs the line does not name must keep their defaults, so a flag stored under the wrong
        // input fails twice: once where it is missing and once where it landed.
        const bool expected = int(each) == input ? counts : ScanSettings().Counts(each);
        QCOMPARE(settings.Counts(each), expected);
    }
}

void TestScanSettings::saveThenReadGivesTheSameSettings() {
    ScanSettings saved;
    // Several of these values sit exactly on a limit, such as 300 for the step time and 10 for the
    // rounds, so reading them back must not shift them.
    saved.StepTimeMs = 300;
    saved.Rounds = 10;
    saved.FirstItemDwellMs = 2500;
    saved.AcceptanceMs = 2000;
    saved.RepeatLockMs = 3000;
    // Clearing every flag first turns off inputs that are on by default; a flag that was not saved
    // would read back as on.
    saved.Inputs.fill(false);
    saved.Inputs[int(ScanInput::LineDcd)] = true;
    saved.Inputs[int(ScanInput::KeyEnter)] = true;
    {
        IniFile ini(Path());
        saved.Write(ini);
        // The file is closed before ReadFile opens the same path, so the comparison sees the
        // finished save.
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
    // Reading back alone might not reveal a second [Automatik] section appended by the second
    // save; counting the headers does.
    QCOMPARE(ReadBytes(Path()).count("[Automatik]"), 1);
}

void TestScanSettings::saveLeavesOtherSectionsUntouched() {
    // The escapes \xfc\xdf are single Latin-1 bytes and not valid UTF-8, so a save that re-encoded
    // foreign lines would change them and fail the prefix check.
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
    QVERIFY2(after.startsWith(before), after.constData());
    // The new section must follow directly after the old content, with no blank line, in this key
    // order. Values still at their defaults are written too; only Schrittzeit differs from them.
    QCOMPARE(
        after.mid(before.size()),
        CrLfLines({"[Automatik]", "Schrittzeit=900", "Runden=3", "Verweilzeit=0", "Annahmezeit=0",
                   "Sperrzeit=0", "MausLinks=1", "MausRechts=1", "MausMitte=1", "Leertaste=1",
                   "Eingabetaste=1", "Einfg=1", "Num0=1", "CTS=0", "DSR=0", "DCD=0"}));
}

void TestScanSettings::timingFollowsTheSettings() {
    ScanSettings settings;
    // The five values differ from one another, so two settings swapped on the way into the timing
    // would show.
    settings.StepTimeMs = 700;
    settings.Rounds = 5;
    settings.FirstItemDwellMs = 400;
    settings.AcceptanceMs = 150;
    settings.RepeatLockMs = 900;

    ScanTiming expected;
    // The single step time drives both rows and items, hence 700 twice.
    expected.RowStepMs = 700;
    expected.ItemStepMs = 700;
    expected.RowRounds = 5;
    expected.FirstItemDwellMs = 400;
    expected.AcceptanceMs = 150;
    expected.RepeatLockMs = 900;
    QCOMPARE(settings.Timing(), expected);
    // What one-switch scanning leaves at its plain behaviour.
    QCOMPARE(settings.Timing().ItemRounds, 1);
    // The comparison above takes these fields from the defaults of ScanTiming; the literals fix
    // what those defaults have to be.
    QCOMPARE(settings.Timing().SelectDelayMs, 0);
    QCOMPARE(settings.Timing().FirstRowDwellMs, 0);
    QVERIFY(!settings.Timing().ActOnRelease);
}

QTEST_GUILESS_MAIN(TestScanSettings)
#include "test_scansettings.moc"
