// The program with the system's serial layer on a pseudo terminal named by the "COM1" key,
// whose modem lines a preloaded shim answers: switches move the highlight and select after
// the debounce delay, a device without permission is reported, a pulled adapter is survived,
// and a long debounce delay leaves the user-interface thread running.
#include "features/serialswitches.h"
#include "testsupport/modempty.h"
#include "ui/setup/trs232form.h"
#include "ui/widgets/boundedspinedit.h"
#include "ui/widgets/statuslight.h"
#include "uifixture.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

class TestSerialSwitches : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void switchesOperateTheBoard();
    void longDelayLeavesTheUiThreadRunning();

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

// The switch window alone with the longest delay: while the delay runs, a timer fires and a
// second change comes; the reads after the delay see it, once, and the lights, whose trigger
// fired on the same change, follow only after the switches were reported. The next change
// comes as a notification of its own, after the delay again, which the field set meanwhile.
void TestSerialSwitches::longDelayLeavesTheUiThreadRunning() {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Zeigwort.ini"));
    QFile file(ini);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[RS232]\r\nPort=1\r\nPrellzeit=500\r\nCOM1=%1\r\n"
                              "COM2=/nonexistent/ttyUSB7\r\nCOM3=/nonexistent/ttyUSB8\r\n"
                              "COM4=/nonexistent/ttyUSB9\r\n")
                   .arg(m_pty->Device())
                   .toUtf8());
    file.close();
    SerialSwitches switches(CreateSystemComPort());
    TRS232Form form(switches, [ini] { return ini; });
    QVERIFY(switches.IsOpen());
    QCOMPARE(switches.Settings().Prellzeit, 500);
    auto* dcdLight = form.findChild<StatusLight*>(QStringLiteral("ApdStatusLight2"));
    QStringList seen;
    QObject::connect(&switches, &SerialSwitches::Switched, &form,
                     [&](SwitchKind kind, bool pressed) {
                         seen << QStringLiteral("%1%2%3")
                                     .arg(qint32(kind))
                                     .arg(pressed ? QLatin1Char('+') : QLatin1Char('-'))
                                     .arg(dcdLight->IsLit() ? QStringLiteral(" lit") : QString());
                     });
    QTimer::singleShot(100, &form, [&] {
        seen << QStringLiteral("timer");
        m_pty->SetLines("CTS DCD");
    });
    m_pty->SetLines("CTS");
    QTRY_COMPARE_WITH_TIMEOUT(seen,
                              (QStringList{QStringLiteral("timer"), QStringLiteral("1+"),
                                           QStringLiteral("2+"), QStringLiteral("3-")}),
                              10000);
    QTRY_VERIFY(dcdLight->IsLit());
    QVERIFY(form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText().isEmpty());

    form.findChild<BoundedSpinEdit*>(QStringLiteral("SEPrellen"))->SetValue(300);
    QCOMPARE(switches.Settings().Prellzeit, 300);
    seen.clear();
    QTimer::singleShot(50, &form, [&] { seen << QStringLiteral("timer"); });
    m_pty->SetLines("");
    QTRY_COMPARE_WITH_TIMEOUT(seen,
                              (QStringList{QStringLiteral("timer"), QStringLiteral("1- lit"),
                                           QStringLiteral("2- lit"), QStringLiteral("3- lit")}),
                              10000);
    QTRY_VERIFY(!dcdLight->IsLit());
}

QTEST_MAIN(TestSerialSwitches)
#include "test_serialswitches.moc"
