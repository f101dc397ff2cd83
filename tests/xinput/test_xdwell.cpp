// Dwell selection end to end: xdotool moves the pointer on the test's own X server, under a
// window manager, as a head mouse would (no button ever pressed), and the main window selects
// the box the pointer rests on, on the program's own clock.
#include "board/itembox.h"
#include "testsupport/modalanswerer.h"
#include "testsupport/openboxprocess.h"
#include "ui/uifixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>

namespace {
const QByteArray BoardIni = "[System]\r\nSchrift=80\r\n[Tafel]\r\nAnzahl=2\r\n"
                            "Zeile1_Text=a;b;c\r\nZeile1_Farbe=3\r\nZeile1_TB=0\r\n"
                            "Zeile2_Text=Ich;bin;du\r\nZeile2_Farbe=2\r\nZeile2_TB=0\r\n";

// xdotool talks to a local server; anything near this means something hangs.
constexpr int ToolTimeoutMs = 20000;

QPoint Centre(const QWidget* widget) {
    return widget->mapToGlobal(widget->rect().center());
}

QStringList MoveTo(QPoint global) {
    return {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())};
}

QStringList Sleep(double seconds) {
    return {QStringLiteral("sleep"), QString::number(seconds)};
}
} // namespace

class TestXDwell : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void restOnABoxSelectsIt();
    void trembleWithinTheBoxStillSelects();
    void leavingEarlySelectsNothing();
    void stayingAfterASelectionSelectsOnce();
    void restOnTheMenuBarDoesNothing();
    void menuStaysClickable();

private:
    // The window in dwell mode with this dwell time, the pointer on the text, away from the board.
    void Start(int dwellMs);
    // Runs xdotool with the event loop going, as the user's pointer moves while the program runs.
    void Xdotool(const QStringList& arguments);
    [[nodiscard]] ItemBox* Box(int row, int item) { return m_ui->Board().Rows[row]->Items[item]; }

    OpenboxProcess m_windowManager;
    std::unique_ptr<UiFixture> m_ui;
    std::unique_ptr<ModalAnswerer> m_answerer;
};

void TestXDwell::initTestCase() {
    QVERIFY2(QGuiApplication::platformName() == QStringLiteral("xcb"),
             "this test needs a real X server (run it under xvfb-run with QT_QPA_PLATFORM=xcb)");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool not found in PATH: install the package xdotool");
    m_windowManager.Start();
}

void TestXDwell::cleanup() {
    m_ui.reset();
    const QList<ModalAnswerer::Seen> seen =
        m_answerer ? m_answerer->seen : QList<ModalAnswerer::Seen>();
    m_answerer.reset();
    QVERIFY2(seen.isEmpty(), qPrintable(seen.isEmpty() ? QString() : seen.first().text));
}

void TestXDwell::Start(int dwellMs) {
    m_ui = std::make_unique<UiFixture>();
    m_ui->WriteIni(BoardIni + "[Verweilklick]\r\nAuswahlzeit=" + QByteArray::number(dwellMs) +
                   "\r\n");
    m_ui->CreateAndShow();
    m_answerer = std::make_unique<ModalAnswerer>();
    TForm1& form = m_ui->Form1();
    Xdotool(MoveTo(Centre(form.Memo1)));
    QAction* mode = form.findChild<QAction*>(QStringLiteral("Verweilklick1"));
    QVERIFY(mode);
    mode->trigger();
    QVERIFY(mode->isChecked());
    QVERIFY(m_ui->Output().isEmpty());
}

void TestXDwell::Xdotool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    QVERIFY2(process.waitForStarted(ToolTimeoutMs), qPrintable(process.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(process.state() == QProcess::NotRunning, ToolTimeoutMs);
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             qPrintable(QString::fromLocal8Bit(process.readAllStandardError())));
}

void TestXDwell::restOnABoxSelectsIt() {
    Start(600);
    Xdotool(MoveTo(Centre(Box(1, 0))));
    QTRY_COMPARE_WITH_TIMEOUT(m_ui->Output(), QStringLiteral("a"), 10000);
    QCOMPARE(m_ui->Board().CurrentRow, 1);
    QCOMPARE(m_ui->Board().CurrentZeile().Current, 0);
}

// A head mouse's pointer never stands still: moves of a few pixels for longer than the dwell
// time, all within the box, and the box is selected once.
void TestXDwell::trembleWithinTheBoxStillSelects() {
    Start(1000);
    const QPoint centre = Centre(Box(2, 1));
    QStringList tremble = MoveTo(centre);
    const QPoint steps[] = {{3, 1}, {-2, 2}, {1, -3}, {-3, -1}, {2, 2}, {0, -2}};
    for (int i = 0; i < 18; ++i)
        tremble << Sleep(0.1) << MoveTo(centre + steps[i % 6]);
    Xdotool(tremble);
    QTRY_COMPARE_WITH_TIMEOUT(m_ui->Output(), QStringLiteral("bin"), 10000);
}

void TestXDwell::leavingEarlySelectsNothing() {
    Start(2000);
    Xdotool(MoveTo(Centre(Box(1, 2))) << Sleep(0.3) << MoveTo(Centre(m_ui->Form1().Memo1)));
    // Longer than the dwell time from the first move on, had the pointer stayed.
    QTest::qWait(2500);
    QCOMPARE(m_ui->Output(), QString());
}

void TestXDwell::stayingAfterASelectionSelectsOnce() {
    Start(500);
    Xdotool(MoveTo(Centre(Box(1, 2))));
    QTRY_COMPARE_WITH_TIMEOUT(m_ui->Output(), QStringLiteral("c"), 10000);
    // Four more dwell times at rest, and a small move within the box.
    QTest::qWait(1000);
    Xdotool(MoveTo(Centre(Box(1, 2)) + QPoint(2, 1)));
    QTest::qWait(1000);
    QCOMPARE(m_ui->Output(), QStringLiteral("c"));
    // Off the box and back: selected again.
    Xdotool(MoveTo(Centre(m_ui->Form1().Memo1)) << Sleep(0.1) << MoveTo(Centre(Box(1, 2))));
    QTRY_COMPARE_WITH_TIMEOUT(m_ui->Output(), QStringLiteral("cc"), 10000);
}

void TestXDwell::restOnTheMenuBarDoesNothing() {
    Start(500);
    QMenuBar* bar = m_ui->Form1().MainMenu1;
    Xdotool(MoveTo(bar->mapToGlobal(QPoint(bar->width() - 4, bar->height() / 2))));
    QTest::qWait(1500);
    QCOMPARE(m_ui->Output(), QString());
    QCOMPARE(m_ui->Board().CurrentRow, 0);
}

// A carer takes the mouse: the menu opens and its entries are chosen by a click as ever.
void TestXDwell::menuStaysClickable() {
    Start(500);
    TForm1& form = m_ui->Form1();
    QMenuBar* bar = form.MainMenu1;
    const QRect title = bar->actionGeometry(form.Steuerung1->menuAction());
    Xdotool(MoveTo(bar->mapToGlobal(title.center()))
            << QStringLiteral("click") << QStringLiteral("1"));
    QTRY_VERIFY_WITH_TIMEOUT(form.Steuerung1->isVisible(), 10000);
    const QRect entry = form.Steuerung1->actionGeometry(form.Maus1);
    Xdotool(MoveTo(form.Steuerung1->mapToGlobal(entry.center()))
            << QStringLiteral("click") << QStringLiteral("1"));
    QTRY_VERIFY_WITH_TIMEOUT(form.Maus1->isChecked(), 10000);
    QCOMPARE(form.Mode(), InputMode::Mouse);
    QCOMPARE(m_ui->Output(), QString());
}

QTEST_MAIN(TestXDwell)
#include "test_xdwell.moc"
