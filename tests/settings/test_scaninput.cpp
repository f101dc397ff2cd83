// The one table of the switch inputs: each input's key in the section "Automatik", its caption
// in the setup window, its group, whether it counts from the start, and the key as the settings
// file reads it.
#include "settings/inifile.h"
#include "settings/scaninput.h"
#include "settings/scansettings.h"
#include "settingstestfiles.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace SettingsTestFiles;

// Checks the table of switch inputs in two ways. A data-driven test runs once per input, compares
// its table entry with the expected row, then writes a one-line settings file and reads it back to
// see that the key moves this input and no other. Two more tests look at the table as a whole: its
// order against the enumeration, and that no key or caption comes twice. Both enumerations are
// declared as metatypes because they are columns of the test data.
Q_DECLARE_METATYPE(ScanInput)
Q_DECLARE_METATYPE(ScanInputGroup)

class TestScanInput : public QObject {
    Q_OBJECT

private slots:
    void eachInput_data();
    void eachInput();
    void tableFollowsTheEnumeration();
    void keysAndCaptionsAreDistinct();
};

void TestScanInput::eachInput_data() {
    QTest::addColumn<ScanInput>("input");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<ScanInputGroup>("group");
    QTest::addColumn<bool>("countsByDefault");

    const auto row = [](const char* tag, ScanInput input, const char* key, const char* caption,
                        ScanInputGroup group, bool counts) {
        QTest::newRow(tag) << input << QString::fromUtf8(key) << QString::fromUtf8(caption) << group
                           << counts;
    };
    using G = ScanInputGroup;
    row("left button", ScanInput::MouseLeft, "MausLinks", "Linke Maustaste", G::Mouse, true);
    row("right button", ScanInput::MouseRight, "MausRechts", "Rechte Maustaste", G::Mouse, true);
    row("middle button", ScanInput::MouseMiddle, "MausMitte", "Mittlere Maustaste", G::Mouse, true);
    row("space", ScanInput::KeySpace, "Leertaste", "Leertaste", G::Key, true);
    row("enter", ScanInput::KeyEnter, "Eingabetaste", "Eingabetaste", G::Key, true);
    row("insert", ScanInput::KeyInsert, "Einfg", "Einfg", G::Key, true);
    row("keypad 0", ScanInput::KeyNumpad0, "Num0", "Ziffernblock 0", G::Key, true);
    row("CTS", ScanInput::LineCts, "CTS", "CTS (Rechts)", G::Line, false);
    row("DSR", ScanInput::LineDsr, "DSR", "DSR (Links)", G::Line, false);
    row("DCD", ScanInput::LineDcd, "DCD", "DCD (Unten)", G::Line, false);
}

void TestScanInput::eachInput() {
    QFETCH(ScanInput, input);
    QFETCH(QString, key);
    QFETCH(QString, caption);
    QFETCH(ScanInputGroup, group);
    QFETCH(bool, countsByDefault);

    const ScanInputInfo& info = InfoOf(input);
    QCOMPARE(info.input, input);
    QCOMPARE(info.key.toString(), key);
    QCOMPARE(ScanSettings::InputKey(input), key);
    QCOMPARE(info.caption.toString(), caption);
    QCOMPARE(info.group, group);
    // A default-constructed ScanSettings is the reference for the defaults, here and in the loop
    // below, so the row's flag pins that value as well as the table.
    QCOMPARE(ScanSettings().Counts(input), countsByDefault);

    // The file's key turns exactly this input the other way.
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    // The file holds the opposite of the default, so the test cannot pass by falling back to it:
    // "CTS", off by default, is written as "CTS=1", and "Leertaste" as "Leertaste=0".
    QVERIFY(WriteBytes(path, "[Automatik]\r\n" + key.toLatin1() + "=" +
                                 (countsByDefault ? "0" : "1") + "\r\n"));
    IniFile ini(path);
    const ScanSettings read = ScanSettings::Read(ini);
    for (ScanInput each : AllScanInputs)
        QCOMPARE(read.Counts(each), each == input ? !countsByDefault : ScanSettings().Counts(each));
}

void TestScanInput::tableFollowsTheEnumeration() {
    // The size is compared first: a failed QCOMPARE leaves the function, so the loop does not
    // index a table of another length.
    QCOMPARE(int(ScanInputTable.size()), ScanInputCount);
    for (int index = 0; index < ScanInputCount; ++index) {
        QCOMPARE(int(ScanInputTable[index].input), index);
        QCOMPARE(int(AllScanInputs[index]), index);
    }
}

void TestScanInput::keysAndCaptionsAreDistinct() {
    QSet<QString> keys;
    QSet<QString> captions;
    for (const ScanInputInfo& info : ScanInputTable) {
        QVERIFY(!info.key.isEmpty());
        QVERIFY(!info.caption.isEmpty());
        keys.insert(info.key.toString().toLower()); // the file's keys are not case sensitive
        captions.insert(info.caption.toString());
    }
    // A set drops repeated entries, so a count below ScanInputCount means that two inputs share a
    // key, if only by differing in case, or a caption.
    QCOMPARE(keys.size(), ScanInputCount);
    QCOMPARE(captions.size(), ScanInputCount);
}

QTEST_GUILESS_MAIN(TestScanInput)
#include "test_scaninput.moc"
