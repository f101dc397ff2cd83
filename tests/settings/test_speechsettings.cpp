// The section "Sprache": what is read from a file, what a save writes back.
#include "settings/inifile.h"
#include "settings/speechsettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks SpeechSettings in both directions: ini text is turned into settings and compared as a
// whole, and settings are written through IniFile and read back from the same path. Two helpers
// build the expected objects, each setting one half of the fields and leaving the other half at
// its defaults, so a comparison also catches a field that changed unasked. The write tests close
// the writing IniFile before another one opens the path. Some of them look at the stored strings
// as well, since a round trip alone would not notice a changed spelling in the file.
class TestSpeechSettings : public QObject {
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void writeReadsBack();
    void scanAndCueVoiceReadBack();
    void writeKeepsOtherSections();
};

namespace {
// Sets the fields of the speaking voice and what it speaks; lead-in, gap and cue voice keep their
// defaults.
SpeechSettings Make(bool control, bool selection, bool highlight, const QString& voice, int rate,
                    int volume) {
    SpeechSettings settings;
    settings.ControlItem = control;
    settings.SpeakSelection = selection;
    settings.SpeakHighlight = highlight;
    settings.Voice = voice;
    settings.Rate = rate;
    settings.Volume = volume;
    return settings;
}

// The counterpart of Make: sets the scanning and cue fields and leaves the speaking ones at their
// defaults.
SpeechSettings ScanAndCue(int leadIn, bool wait, int gap, bool pause, bool own,
                          const QString& voice, int rate, int volume) {
    SpeechSettings settings;
    settings.LeadInMs = leadIn;
    settings.WaitForCue = wait;
    settings.CueGapMs = gap;
    settings.PauseScanWhileSpeaking = pause;
    settings.OwnCueVoice = own;
    settings.CueVoice = voice;
    settings.CueRate = rate;
    settings.CueVolume = volume;
    return settings;
}
} // namespace

void TestSpeechSettings::read_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<SpeechSettings>("expected");
    QTest::newRow("no section: all off")
        << QByteArray("[System]\r\nSchrift=80\r\n") << SpeechSettings();
    QTest::newRow("values") << QByteArray("[Sprache]\r\nSprechen=1\r\nAuswahl=1\r\nMarkierung=0\r\n"
                                          "Stimme=German+f2\r\nTempo=-4\r\nLautstaerke=60\r\n")
                            << Make(true, true, false, QStringLiteral("German+f2"), -4, 60);
    // Section and key names match in any case, blanks around key and value are ignored, 2 counts
    // as on and 0x3 is read as 3. The volume is not in the file and takes its default of 100.
    QTest::newRow("case and blanks")
        << QByteArray("[sprache]\r\n markierung = 2 \r\ntempo= 0x3\r\n")
        << Make(false, false, true, QString(), 3, 100);
    // A number beyond a limit becomes that limit, not the default: 99 gives 10 and -5 gives 0.
    QTest::newRow("out of range is brought into range")
        << QByteArray("[Sprache]\r\nTempo=99\r\nLautstaerke=-5\r\n")
        << Make(false, false, false, QString(), 10, 0);
    // A value has to be a number as a whole: "80%" is not cut down to 80 but gives the default,
    // 100.
    QTest::newRow("malformed takes defaults")
        << QByteArray("[Sprache]\r\nSprechen=ja\r\nTempo=schnell\r\nLautstaerke=80%\r\n")
        << SpeechSettings();
    // The section is there but lacks the scanning and cue keys, so the cue voice gets its own
    // defaults, rate 3 and volume 60, not those of the speaking voice.
    QTest::newRow("no new keys: quiet fast cue voice, 300 ms gap, no pause")
        << QByteArray("[Sprache]\r\nTempo=0\r\n")
        << ScanAndCue(0, false, 300, false, false, QString(), 3, 60);
    QTest::newRow("scanning and cue voice")
        << QByteArray("[Sprache]\r\nVorlauf=400\r\nAbwarten=1\r\nAbstand=150\r\n"
                      "Anhalten=1\r\nEigeneHinweisstimme=1\r\nHinweisStimme=German+f2\r\n"
                      "HinweisTempo=-2\r\nHinweisLautstaerke=35\r\n")
        << ScanAndCue(400, true, 150, true, true, QStringLiteral("German+f2"), -2, 35);
    // Both ends are met: 9000 becomes 2000, -1 becomes 0, -40 becomes -10 and 101 becomes 100.
    QTest::newRow("new values out of range are brought into range")
        << QByteArray("[Sprache]\r\nVorlauf=9000\r\nAbstand=-1\r\nHinweisTempo=-40\r\n"
                      "HinweisLautstaerke=101\r\n")
        << ScanAndCue(2000, false, 0, false, false, QString(), -10, 100);
    // As with the older keys, "1s" is not read as 1; the gap falls back to 300.
    QTest::newRow("new values malformed take defaults")
        << QByteArray("[Sprache]\r\nVorlauf=kurz\r\nAbwarten=ja\r\nAbstand=1s\r\n")
        << SpeechSettings();
}

void TestSpeechSettings::read() {
    QFETCH(QByteArray, content);
    QFETCH(SpeechSettings, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    // Written as raw bytes, not through IniFile, so that the reader gets blanks, case and
    // malformed values just as the row has them.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing flushes QFile's buffer; the file is opened again by its path below.
    file.close();
    QCOMPARE(SpeechSettings::Read(IniFile(path)), expected);
}

void TestSpeechSettings::writeReadsBack() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    // The lowest rate and volume and a voice name with an umlaut: 0 must come back as 0 and not as
    // the default of 100.
    const SpeechSettings settings = Make(true, false, true, QStringLiteral("Männlich 1"), -10, 0);
    IniFile out(path);
    settings.Write(out);
    out.Close();
    QCOMPARE(SpeechSettings::Read(IniFile(path)), settings);
    IniFile in(path);
    // On and off are stored as 1 and 0, both written out. The empty fallback would show a key that
    // is absent.
    QCOMPARE(in.ReadString(QStringLiteral("Sprache"), QStringLiteral("Sprechen"), {}),
             QStringLiteral("1"));
    QCOMPARE(in.ReadString(QStringLiteral("Sprache"), QStringLiteral("Auswahl"), {}),
             QStringLiteral("0"));
}

void TestSpeechSettings::scanAndCueVoiceReadBack() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    // Takes the upper limits of lead-in and cue rate and the lower ones of gap and cue volume,
    // which must pass unchanged.
    SpeechSettings settings =
        ScanAndCue(2000, true, 0, true, true, QStringLiteral("Weiblich 2"), 10, 0);
    // ScanAndCue leaves this off; set here, it shows that both halves of the settings are written
    // together.
    settings.SpeakHighlight = true;
    IniFile out(path);
    settings.Write(out);
    out.Close();
    QCOMPARE(SpeechSettings::Read(IniFile(path)), settings);
    IniFile in(path);
    const QString section = QStringLiteral("Sprache");
    QCOMPARE(in.ReadString(section, QStringLiteral("Vorlauf"), {}), QStringLiteral("2000"));
    QCOMPARE(in.ReadString(section, QStringLiteral("Abwarten"), {}), QStringLiteral("1"));
    QCOMPARE(in.ReadString(section, QStringLiteral("Abstand"), {}), QStringLiteral("0"));
    QCOMPARE(in.ReadString(section, QStringLiteral("Anhalten"), {}), QStringLiteral("1"));
    QCOMPARE(in.ReadString(section, QStringLiteral("EigeneHinweisstimme"), {}),
             QStringLiteral("1"));
    QCOMPARE(in.ReadString(section, QStringLiteral("HinweisStimme"), {}),
             QStringLiteral("Weiblich 2"));
    QCOMPARE(in.ReadString(section, QStringLiteral("HinweisTempo"), {}), QStringLiteral("10"));
    QCOMPARE(in.ReadString(section, QStringLiteral("HinweisLautstaerke"), {}), QStringLiteral("0"));
}

void TestSpeechSettings::writeKeepsOtherSections() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    {
        // The block ends the first IniFile before the next one opens the same path.
        IniFile file(path);
        file.WriteInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 66);
        file.Close();
    }
    IniFile out(path);
    Make(false, true, false, QString(), 2, 90).Write(out);
    out.Close();
    IniFile in(path);
    // The fallback of 0 tells a lost key from the stored 66.
    QCOMPARE(in.ReadInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 0), 66);
    QCOMPARE(SpeechSettings::Read(in).Rate, 2);
}

// No GUI is needed; the moc output of the class above is included after this line.
QTEST_GUILESS_MAIN(TestSpeechSettings)
#include "test_speechsettings.moc"
