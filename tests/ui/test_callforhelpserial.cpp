// The call for help from the serial lines, on a pseudo terminal whose modem lines a preloaded
// shim answers: the select line held past the hold time calls, in the serial mode (DCD, or CTS
// with DSR) and in one-switch scanning with a line chosen as the switch; a shorter hold is an
// ordinary press. The lines work whatever window has the keyboard.
#include "features/scanmode.h"
#include "testsupport/featureaccess.h"
#include "testsupport/modempty.h"
#include "ui/features/callforhelp/callforhelpfeature.h"
#include "ui/features/callforhelp/helpnotice.h"
#include "uifixture.h"

#include <QElapsedTimer>

namespace {
constexpr int HoldMs = 1000;
constexpr int CallBeginsWithinMs = 4000;
} // namespace

class TestCallForHelpSerial : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void heldLineCallsForHelp_data();
    void heldLineCallsForHelp();
    void shortHoldIsAnOrdinaryPress();

private:
    // The program on the pseudo terminal as COM1, in the mode whose entry is named.
    void Start(UiFixture& ui, const QString& mode, const QByteArray& more);

    std::unique_ptr<ModemPty> m_pty;
};

void TestCallForHelpSerial::initTestCase() {
    if (!ModemPty::ShimLoaded())
        QSKIP("needs the modem shim preloaded (run through CTest)");
    m_pty = std::make_unique<ModemPty>();
    QVERIFY(m_pty->IsReady());
}

void TestCallForHelpSerial::Start(UiFixture& ui, const QString& mode, const QByteArray& more) {
    m_pty->SetLines("");
    ui.comPorts = CreateSystemComPort;
    ui.WriteIni(QStringLiteral("[RS232]\r\nPort=1\r\nPrellzeit=20\r\nCOM1=%1\r\n"
                               "COM2=/nonexistent/ttyUSB7\r\nCOM3=/nonexistent/ttyUSB8\r\n"
                               "COM4=/nonexistent/ttyUSB9\r\n"
                               "[Hilferuf]\r\nEin=1\r\nHaltezeit=1\r\n")
                    .arg(m_pty->Device())
                    .toUtf8() +
                more);
    ui.Create();
    ui.SetSlot(1, QStringLiteral("ab;cd;ef"), QStringLiteral("1"), false);
    ui.Show();
    ui.Form1().findChild<QAction*>(mode)->trigger();
}

void TestCallForHelpSerial::heldLineCallsForHelp_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QByteArray>("more");
    QTest::newRow("serial mode, DCD") << "RS2321" << QByteArray("DCD") << QByteArray();
    QTest::newRow("serial mode, CTS and DSR") << "RS2321" << QByteArray("CTS DSR") << QByteArray();
    QTest::newRow("scanning, DCD chosen")
        << "Automatik1" << QByteArray("DCD")
        << QByteArray("[Automatik]\r\nSchrittzeit=10000\r\nFeldzeit=10000\r\nDCD=1\r\n");
}

void TestCallForHelpSerial::heldLineCallsForHelp() {
    QFETCH(QString, mode);
    QFETCH(QByteArray, lines);
    QFETCH(QByteArray, more);
    UiFixture ui;
    Start(ui, mode, more);
    TForm1& form = ui.Form1();
    auto& call = FeatureOf<CallForHelpFeature>(form);
    const bool scanning = mode == QStringLiteral("Automatik1");
    if (!scanning)
        ui.Highlight(1, 1);
    const QString selected = ui.Board().CurrentZeile().CurrentOutput();

    m_pty->SetLines(lines);
    QElapsedTimer held;
    held.start();
    // The press acts at once, as it always does.
    if (scanning)
        QTRY_COMPARE(form.Scanning().Engine().CurrentLevel(), ScanEngine::Level::Items);
    else
        QTRY_COMPARE(ui.Output(), selected);
    QVERIFY(!call.Calling());
    QTRY_VERIFY_WITH_TIMEOUT(call.Calling(), CallBeginsWithinMs);
    QVERIFY2(held.elapsed() >= HoldMs - 100, qPrintable(QString::number(held.elapsed())));
    QVERIFY(call.Notice()->isVisible());
    m_pty->SetLines("");
    QTest::qWait(200);
    QVERIFY(call.Calling());
    // Held past the time, the press acted once.
    if (scanning)
        QCOMPARE(form.Scanning().Engine().CurrentLevel(), ScanEngine::Level::Items);
    else
        QCOMPARE(ui.Output(), selected);
    call.EndCall();
    QVERIFY(!call.Notice()->isVisible());
}

void TestCallForHelpSerial::shortHoldIsAnOrdinaryPress() {
    UiFixture ui;
    Start(ui, QStringLiteral("RS2321"), {});
    auto& call = FeatureOf<CallForHelpFeature>(ui.Form1());
    ui.Highlight(1, 1);
    const QString selected = ui.Board().CurrentZeile().CurrentOutput();
    m_pty->SetLines("DCD");
    QTRY_COMPARE(ui.Output(), selected);
    QTest::qWait(300);
    m_pty->SetLines("");
    QTest::qWait(2 * HoldMs);
    QVERIFY(!call.Calling());
    QCOMPARE(call.Signals(), 0);
    // A change of another line while DCD is held reports DCD again: still one hold.
    m_pty->SetLines("DCD");
    QTRY_COMPARE(ui.Output(), selected + selected);
    QTest::qWait(HoldMs / 2);
    m_pty->SetLines("DCD DSR");
    QTRY_VERIFY_WITH_TIMEOUT(call.Calling(), CallBeginsWithinMs);
    m_pty->SetLines("");
    call.EndCall();
}

QTEST_MAIN(TestCallForHelpSerial)
#include "test_callforhelpserial.moc"
