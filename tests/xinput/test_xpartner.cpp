// The listener's window on a real X server under a window manager: opened from the menu, it
// stands beside the main window, and the keyboard focus and every switch stay with the main
// window, also after a click into it. Keys sent by xdotool (keyboard mode, one-switch scanning)
// write the text, and the listener's window shows each change.
#include "board/itembox.h"
#include "features/scanmode.h"
#include "testsupport/featureaccess.h"
#include "testsupport/modalanswerer.h"
#include "testsupport/openboxprocess.h"
#include "ui/features/partner/partnerfeature.h"
#include "ui/features/partner/partnertext.h"
#include "ui/features/partner/partnerwindow.h"
#include "ui/uifixture.h"
#include "xinput/scanpresses.h"

#include <QProcess>
#include <X11/Xlib.h>

namespace {
// A small main window at the screen's left, so that there is room beside it.
const QByteArray BoardIni = "[System]\r\nSchrift=60\r\n[Placement]\r\nTop=0\r\nLeft=0\r\n"
                            "Width=600\r\nHeight=600\r\n[Tafel]\r\nAnzahl=2\r\n"
                            "Zeile1_Text=J;A;B\r\nZeile1_Farbe=3\r\nZeile1_TB=0\r\n"
                            "Zeile2_Text=ich;du\r\nZeile2_Farbe=2\r\nZeile2_TB=1\r\n"
                            "[Automatik]\r\nSchrittzeit=300\r\n";
constexpr int LetterRow = 1;
constexpr int WordRow = 2;
constexpr int ToolTimeoutMs = 10000;

Display* XDisplay() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// The X window that has the keyboard focus.
Window FocusWindow() {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(XDisplay(), &focus, &revert);
    return focus;
}

QString Xdotool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(ToolTimeoutMs) || process.exitCode() != 0)
        return QStringLiteral("xdotool %1 failed: %2")
            .arg(arguments.join(u' '), QString::fromLocal8Bit(process.readAllStandardError()));
    return {};
}
} // namespace

class TestXPartner : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void focusStaysWithTheMainWindow();
    void keyboardModeWritesWhileOpen();
    void oneSwitchScanningWritesWhileOpen();

private:
    // Shows the main window, active, and opens the listener's window from its menu entry.
    TForm1& StartWithPartner();
    [[nodiscard]] PartnerWindow& Partner();
    [[nodiscard]] QString PartnerShows();

    OpenboxProcess m_windowManager;
    std::unique_ptr<UiFixture> m_ui;
};

void TestXPartner::initTestCase() {
    QVERIFY2(QGuiApplication::platformName() == QStringLiteral("xcb"),
             "this test needs a real X server (run it under xvfb-run with QT_QPA_PLATFORM=xcb)");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool not found in PATH: install the package xdotool");
    m_windowManager.Start();
}

void TestXPartner::cleanup() {
    m_ui.reset();
}

TForm1& TestXPartner::StartWithPartner() {
    m_ui = std::make_unique<UiFixture>();
    m_ui->WriteIni(BoardIni);
    TForm1& form = m_ui->Create();
    [&] {
        QVERIFY(m_ui->startMessages.isEmpty());
        m_ui->Show();
        form.raise();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTRY_COMPARE(FocusWindow(), Window(form.winId()));
        FeatureOf<PartnerFeature>(form).Partnerfenster1->trigger();
        QVERIFY(FeatureOf<PartnerFeature>(form).Window());
        QVERIFY(QTest::qWaitForWindowExposed(&Partner()));
        // Managed by the window manager: framed, where it decided on focus when it mapped it.
        QTRY_VERIFY(Partner().frameGeometry() != Partner().geometry());
    }();
    return form;
}

PartnerWindow& TestXPartner::Partner() {
    return *FeatureOf<PartnerFeature>(m_ui->Form1()).Window();
}

QString TestXPartner::PartnerShows() {
    return Partner().findChild<PartnerText*>(QStringLiteral("PartnerText"))->Text();
}

void TestXPartner::focusStaysWithTheMainWindow() {
    TForm1& form = StartWithPartner();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(FocusWindow(), Window(form.winId()));
    QCOMPARE(QApplication::activeWindow(), &form);
    QVERIFY(!Partner().isActiveWindow());
    // On the same screen. Where beside the main window is the placing rule's (its own tests);
    // a window manager may still move a new window once, which this test cannot wait out.
    QVERIFY(form.screen()->geometry().contains(Partner().geometry().center()));

    // A click into it leaves the focus where it was.
    const QPoint inside = Partner().mapToGlobal(Partner().rect().center());
    QCOMPARE(Xdotool({QStringLiteral("mousemove"), QString::number(inside.x()),
                      QString::number(inside.y()), QStringLiteral("click"), QStringLiteral("1")}),
             QString());
    // The click has been handled once a later request to the server is answered.
    QCOMPARE(Xdotool({QStringLiteral("getmouselocation")}), QString());
    QCoreApplication::processEvents();
    QCOMPARE(FocusWindow(), Window(form.winId()));
    QCOMPARE(QApplication::activeWindow(), &form);
}

// Arrow keys move the highlight, Insert selects; the listener sees each new text.
void TestXPartner::keyboardModeWritesWhileOpen() {
    TForm1& form = StartWithPartner();
    if (QTest::currentTestFailed())
        return;
    form.Tastatur1->trigger();
    TCharArray& board = m_ui->Board();
    const auto press = [](const char* key) {
        QCOMPARE(Xdotool({QStringLiteral("key"), QString::fromLatin1(key)}), QString());
    };
    // Each key is waited for: the next goes only once the window has acted on it.
    for (int step = 0; step < 5 && board.CurrentRow != LetterRow; ++step) {
        const int before = board.CurrentRow;
        press("Down");
        QTRY_VERIFY(board.CurrentRow != before);
    }
    QCOMPARE(board.CurrentRow, LetterRow);
    const int before = board.CurrentZeile().Current;
    press("Right");
    QTRY_VERIFY(board.CurrentZeile().Current != before);
    const QString letter = board.CurrentZeile().Items.at(board.CurrentZeile().Current)->text();
    press("Insert");
    QTRY_COMPARE(m_ui->Output(), letter);
    QTRY_COMPARE(PartnerShows(), letter);
    QCOMPARE(FocusWindow(), Window(form.winId()));
}

void TestXPartner::oneSwitchScanningWritesWhileOpen() {
    TForm1& form = StartWithPartner();
    if (QTest::currentTestFailed())
        return;
    form.Automatik1->trigger();
    QVERIFY(form.Scanning().IsRunning());
    ScanPresses presses;
    presses.Start();
    const auto progress = [this] { return QStringLiteral("output so far: ") + m_ui->Output(); };
    presses.Choose(form.Scanning().Engine(), LetterRow, 0, progress);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(PartnerShows(), QStringLiteral("J"));
    presses.Choose(form.Scanning().Engine(), WordRow, 1, progress);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY2(m_ui->Output().endsWith(QStringLiteral("du_")), qPrintable(m_ui->Output()));
    QTRY_COMPARE(PartnerShows(), m_ui->Output());
    presses.Finish();
    QVERIFY(form.Scanning().IsRunning());
    QCOMPARE(FocusWindow(), Window(form.winId()));
}

QTEST_MAIN(TestXPartner)
#include "test_xpartner.moc"
