// The keyboard setup window on a real X server: creation and OK put rates into force that the
// server then reports, and closing the main window gives back exactly the server's rates of
// before. Read on a connection of the test's own, in X's units (milliseconds). And a key held
// down in the window repeats in its test field at those rates.
#include "testsupport/modalanswerer.h"
#include "ui/setup/tkbsetupform.h"
#include "ui/uifixture.h"
#include "ui/widgets/spinedit.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

class TestKBSetupFormX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void ratesOnTheServer_data();
    void ratesOnTheServer();
    void heldKeyRepeatsInTheTestField();

private:
    [[nodiscard]] QPair<unsigned, unsigned> ServerRates() const;
    void SetServerRates(unsigned delayMs, unsigned intervalMs) const;

    Display* m_display = nullptr;
};

void TestKBSetupFormX11::initTestCase() {
    m_display = XOpenDisplay(nullptr);
    QVERIFY2(m_display, "no X server: run under xvfb-run");
}

void TestKBSetupFormX11::cleanupTestCase() {
    if (m_display)
        XCloseDisplay(m_display);
}

QPair<unsigned, unsigned> TestKBSetupFormX11::ServerRates() const {
    unsigned delayMs = 0;
    unsigned intervalMs = 0;
    if (!XkbGetAutoRepeatRate(m_display, XkbUseCoreKbd, &delayMs, &intervalMs))
        qWarning("XkbGetAutoRepeatRate failed");
    return {delayMs, intervalMs};
}

void TestKBSetupFormX11::SetServerRates(unsigned delayMs, unsigned intervalMs) const {
    XkbSetAutoRepeatRate(m_display, XkbUseCoreKbd, delayMs, intervalMs);
    XSync(m_display, False);
}

void TestKBSetupFormX11::ratesOnTheServer_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<unsigned>("startDelayMs");
    QTest::addColumn<unsigned>("startIntervalMs");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("delay");
    QTest::addColumn<unsigned>("okDelayMs");
    QTest::addColumn<unsigned>("okIntervalMs");

    QTest::newRow("no file, then 20 and 2")
        << QByteArray() << 500u << 104u << 20 << 2 << 750u << 49u;
    QTest::newRow("saved 0 and 0, then 31 and 3")
        << QByteArray("[Keyboard]\r\nSpeed=0\r\nDelay=0\r\n") << 250u << 400u << 31 << 3 << 1000u
        << 33u;
}

void TestKBSetupFormX11::ratesOnTheServer() {
    QFETCH(QByteArray, ini);
    QFETCH(unsigned, startDelayMs);
    QFETCH(unsigned, startIntervalMs);
    QFETCH(int, speed);
    QFETCH(int, delay);
    QFETCH(unsigned, okDelayMs);
    QFETCH(unsigned, okIntervalMs);

    // X's own default, which lies between the steps of the scales.
    SetServerRates(660, 40);
    UiFixture ui;
    if (!ini.isEmpty())
        ui.WriteIni(ini);
    ui.CreateAndShow();
    TKBSetupForm& form = *ui.windows->KBSetupForm;
    QVERIFY(form.Repeat().CanSetRates());
    QCOMPARE(ServerRates(), qMakePair(startDelayMs, startIntervalMs));
    QCOMPARE(form.OrigSpeed, 25u);
    QCOMPARE(form.OrigDelay, 2u);

    form.show();
    QVERIFY(!form.findChild<QLabel*>(QStringLiteral("LNoRates"))->isVisible());
    QTRY_COMPARE(form.frameGeometry(), QRect(289, 129, 247, 271)); // no window manager, no frame
    form.SESpeed->setValue(speed);
    form.SEDelay->setValue(delay);
    {
        ModalAnswerer answerer{QMessageBox::No};
        form.BtnOK->click();
    }
    QCOMPARE(ServerRates(), qMakePair(okDelayMs, okIntervalMs));

    ui.Form1().close();
    QCOMPARE(ServerRates(), qMakePair(660u, 40u));
}

// The program reports a held key as held (one release, when it is let go): its repeats must
// still arrive as presses, or the test field could not show what the rates do.
void TestKBSetupFormX11::heldKeyRepeatsInTheTestField() {
    UiFixture ui;
    ui.WriteIni("[Keyboard]\r\nSpeed=31\r\nDelay=0\r\n");
    ui.CreateAndShow();
    TKBSetupForm& form = *ui.windows->KBSetupForm;
    QCOMPARE(ServerRates(), qMakePair(250u, 33u));
    QCOMPARE(QProcess::execute(QStringLiteral("xset"), {QStringLiteral("r"), QStringLiteral("on")}),
             0);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.LETest->setFocus();
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                               {QStringLiteral("keydown"), QStringLiteral("a")}),
             0);
    QTRY_VERIFY_WITH_TIMEOUT(form.LETest->text().count(QLatin1Char('>')) >= 5, 5000);
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                               {QStringLiteral("keyup"), QStringLiteral("a")}),
             0);
    form.hide();
}

QTEST_MAIN(TestKBSetupFormX11)
#include "test_kbsetupform_x11.moc"
