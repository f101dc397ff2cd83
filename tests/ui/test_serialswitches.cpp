// The program with the system's serial layer on a pseudo terminal named by the "COM1" key,
// whose modem lines a preloaded shim answers: switches move the highlight and select after
// the debounce delay, a device without permission is reported, a pulled adapter is survived.
#include "testsupport/modempty.h"
#include "ui/setup/trs232form.h"
#include "ui/widgets/statuslight.h"
#include "uifixture.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QRadioButton>

class TestSerialSwitches : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void switchesOperateTheBoard();

private:
    std::unique_ptr<ModemPty> m_pty;
};

void TestSerialSwitches::initTestCase() {
    if (!ModemPty::ShimLoaded())
        QSKIP("needs the modem shim preloaded (run through CTest)");
    m_pty = std::make_unique<ModemPty>();
    QVERIFY(m_pty->IsReady());
}

void TestSerialSwitches::switchesOperateTheBoard() {
    constexpr int Delay = 40;
    UiFixture ui;
    ui.comPorts = CreateSystemComPort;
    ui.WriteIni(QStringLiteral("[RS232]\r\nPort=1\r\nPrellzeit=%1\r\nCOM1=%2\r\n"
                               "COM2=/nonexistent/ttyUSB7\r\nCOM3=/nonexistent/ttyUSB8\r\n"
                               "COM4=%3\r\n")
                    .arg(Delay)
                    .arg(m_pty->Device(), m_pty->DeniedDevice())
                    .toUtf8());
    ui.Create();
    ui.SetSlot(1, QStringLiteral("ab;cd;ef"), QStringLiteral("1"), false);
    ui.Show();
    TForm1& form = ui.Form1();
    TRS232Form& serial = *ui.windows->RS232Form;

    QCOMPARE(serial.HighestPort, 1);
    QVERIFY(form.RS2321->isEnabled());
    QVERIFY(form.RS232Setup1->isEnabled());
    QCOMPARE(m_pty->OutputLines(), QByteArray("DTR RTS"));
    QVERIFY(!serial.findChild<QRadioButton*>(QStringLiteral("RBCom4"))->isEnabled());
    const QString memo = serial.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
    QVERIFY2(
        memo.startsWith(QStringLiteral("COM4: Keine Berechtigung für ") + m_pty->DeniedDevice()),
        qPrintable(memo));
    const QString group = QFileInfo(m_pty->DeniedDevice()).group();
    QVERIFY2(memo.contains(QStringLiteral("Gruppe „%1“").arg(group)), qPrintable(memo));

    form.RS2321->trigger();
    QVERIFY(form.RS2321->isChecked());
    const int before = ui.Board().CurrentZeile().Current;
    QElapsedTimer sincePress;
    sincePress.start();
    m_pty->SetLines("CTS");
    QTRY_COMPARE(ui.Board().CurrentZeile().Current, before + 1);
    QVERIFY(sincePress.elapsed() >= Delay);
    auto* ctsLight = serial.findChild<StatusLight*>(QStringLiteral("ApdStatusLight1"));
    QTRY_VERIFY(ctsLight->IsLit());
    m_pty->SetLines("");
    QTRY_VERIFY(!ctsLight->IsLit());

    // DSR: next row; DCD: select.
    m_pty->SetLines("DSR");
    QTRY_COMPARE(ui.Board().CurrentRow, 1);
    m_pty->SetLines("");
    const QString selected = ui.Board().CurrentZeile().CurrentOutput();
    QVERIFY(!selected.isEmpty());
    m_pty->SetLines("DCD");
    QTRY_COMPARE(ui.Output(), selected);
    m_pty->SetLines("");
    QTRY_VERIFY(!serial.CPortRef().DCD());

    // Pulled out: the port closes and the lights go out; plugged in and chosen again, it works.
    m_pty->SetLines("CTS");
    QTRY_VERIFY(ctsLight->IsLit());
    m_pty->SetLines("EIO");
    QTRY_VERIFY(!serial.CPortRef().IsOpen());
    QVERIFY(!ctsLight->IsLit());
    m_pty->SetLines("");
    QTest::mouseClick(serial.findChild<QRadioButton*>(QStringLiteral("RBCom1")), Qt::LeftButton);
    QVERIFY(serial.CPortRef().IsOpen());
    const int item = ui.Board().CurrentZeile().Current;
    m_pty->SetLines("CTS");
    QTRY_COMPARE(ui.Board().CurrentZeile().Current, (item + 1) % 3);
}

QTEST_MAIN(TestSerialSwitches)
#include "test_serialswitches.moc"
