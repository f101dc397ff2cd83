// The section "Sprache": what is read from a file, what a save writes back.
#include "settings/inifile.h"
#include "settings/speechsettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestSpeechSettings : public QObject {
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void writeReadsBack();
    void writeKeepsOtherSections();
};

namespace {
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
} // namespace

void TestSpeechSettings::read_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<SpeechSettings>("expected");
    QTest::newRow("no section: all off")
        << QByteArray("[System]\r\nSchrift=80\r\n") << SpeechSettings();
    QTest::newRow("values") << QByteArray("[Sprache]\r\nSprechen=1\r\nAuswahl=1\r\nMarkierung=0\r\n"
                                          "Stimme=German+f2\r\nTempo=-4\r\nLautstaerke=60\r\n")
                            << Make(true, true, false, QStringLiteral("German+f2"), -4, 60);
    QTest::newRow("case and blanks")
        << QByteArray("[sprache]\r\n markierung = 2 \r\ntempo= 0x3\r\n")
        << Make(false, false, true, QString(), 3, 100);
    QTest::newRow("out of range is brought into range")
        << QByteArray("[Sprache]\r\nTempo=99\r\nLautstaerke=-5\r\n")
        << Make(false, false, false, QString(), 10, 0);
    QTest::newRow("malformed takes defaults")
        << QByteArray("[Sprache]\r\nSprechen=ja\r\nTempo=schnell\r\nLautstaerke=80%\r\n")
        << SpeechSettings();
}

void TestSpeechSettings::read() {
    QFETCH(QByteArray, content);
    QFETCH(SpeechSettings, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QCOMPARE(SpeechSettings::Read(IniFile(path)), expected);
}

void TestSpeechSettings::writeReadsBack() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    const SpeechSettings settings = Make(true, false, true, QStringLiteral("Männlich 1"), -10, 0);
    IniFile out(path);
    settings.Write(out);
    out.Close();
    QCOMPARE(SpeechSettings::Read(IniFile(path)), settings);
    IniFile in(path);
    QCOMPARE(in.ReadString(QStringLiteral("Sprache"), QStringLiteral("Sprechen"), {}),
             QStringLiteral("1"));
    QCOMPARE(in.ReadString(QStringLiteral("Sprache"), QStringLiteral("Auswahl"), {}),
             QStringLiteral("0"));
}

void TestSpeechSettings::writeKeepsOtherSections() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zeigwort.ini"));
    {
        IniFile file(path);
        file.WriteInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 66);
        file.Close();
    }
    IniFile out(path);
    Make(false, true, false, QString(), 2, 90).Write(out);
    out.Close();
    IniFile in(path);
    QCOMPARE(in.ReadInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 0), 66);
    QCOMPARE(SpeechSettings::Read(in).Rate, 2);
}

QTEST_GUILESS_MAIN(TestSpeechSettings)
#include "test_speechsettings.moc"
