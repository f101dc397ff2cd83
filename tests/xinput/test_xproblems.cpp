// A problem while one switch works the board, end to end on a real X server under a window
// manager: "Schneller" chosen by xdotool's Space presses with the settings file write-protected.
// No box opens, which the user could not close: the message stands in the window, the board
// goes on, and a carer dismisses it with a real click. In the other modes the message box stays.
#include "features/scanmode.h"
#include "testsupport/modalanswerer.h"
#include "testsupport/openboxprocess.h"
#include "ui/uifixture.h"
#include "ui/widgets/problemnotice.h"
#include "xinput/scanpresses.h"

#include <QToolButton>

namespace {
constexpr int ControlRowIndex = 0;
constexpr int LetterRowIndex = 1;
// "Schneller" follows the three items every control row has.
constexpr int FasterItem = 3;
const QByteArray ScanIni =
    "[System]\r\nSchrift=40\r\n[Tafel]\r\nAnzahl=1\r\nZeile1_Text=J;A;B\r\n"
    "Zeile1_Farbe=3\r\nZeile1_TB=0\r\n[Automatik]\r\nSchrittzeit=400\r\nFeldzeit=400\r\n"
    "Tempofelder=1\r\n";
const QString WriteProtected = QStringLiteral("kann nicht geschrieben werden");

void WriteProtect(const QString& path) {
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
}
} // namespace

class TestXProblems : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void problemInScanningStaysInTheWindow();
    void problemInMouseModeIsABox();

private:
    void Choose(int row, int item);
    [[nodiscard]] ProblemNotice* Notice();

    OpenboxProcess m_windowManager;
    ScanPresses m_presses;
    std::unique_ptr<UiFixture> m_ui;
};

void TestXProblems::initTestCase() {
    QVERIFY2(QGuiApplication::platformName() == QStringLiteral("xcb"),
             "this test needs a real X server (run it under xvfb-run with QT_QPA_PLATFORM=xcb)");
    m_windowManager.Start();
    m_presses.Start();
}

void TestXProblems::cleanupTestCase() {
    m_ui.reset();
    m_presses.Finish();
}

void TestXProblems::Choose(int row, int item) {
    m_presses.Choose(m_ui->Form1().Scanning().Engine(), row, item,
                     [this] { return QStringLiteral("output so far: ") + m_ui->Output(); });
}

ProblemNotice* TestXProblems::Notice() {
    return m_ui->Form1().findChild<ProblemNotice*>(QStringLiteral("ProblemNotice"));
}

void TestXProblems::problemInScanningStaysInTheWindow() {
    m_ui = std::make_unique<UiFixture>();
    m_ui->WriteIni(ScanIni);
    WriteProtect(m_ui->IniPath());
    const QByteArray before = [this] {
        QFile file(m_ui->IniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ModalAnswerer answerer;
    TForm1& form = m_ui->Create();
    m_ui->Show();
    form.raise();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(m_ui->Board().Rows.at(ControlRowIndex)->Items.at(FasterItem)->text(),
             QStringLiteral("Schneller"));
    QVERIFY(Notice());
    QVERIFY(Notice()->isHidden());
    const int memoHeight = form.Memo1->height();
    form.Automatik1->trigger();
    QVERIFY(form.Scanning().IsRunning());

    Choose(ControlRowIndex, FasterItem);
    if (QTest::currentTestFailed())
        return;
    // Faster in force; the file could not take it, and the window says so.
    QTRY_COMPARE(form.Scanning().Settings().StepTimeMs, 360);
    QTRY_VERIFY(Notice()->isVisible());
    QCOMPARE(Notice()->Messages().size(), 1);
    QVERIFY2(Notice()->Messages().first().contains(WriteProtected),
             qPrintable(Notice()->Messages().first()));
    QVERIFY(answerer.seen.isEmpty());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    // The notice takes room from the output text, not from the board, and no focus.
    QVERIFY(form.Memo1->height() < memoHeight);
    QVERIFY(Notice()->geometry().top() >= form.Memo1->geometry().bottom());
    QVERIFY(!Notice()->hasFocus());

    // The board goes on: the next letter is written, and the notice stays.
    Choose(LetterRowIndex, 1);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(m_ui->Output(), QStringLiteral("A"));
    QVERIFY(Notice()->isVisible());
    QVERIFY(answerer.seen.isEmpty());

    // A carer dismisses it with the mouse; scanning goes on, the file is as it was.
    auto* close = Notice()->findChild<QToolButton*>(QStringLiteral("ProblemNoticeClose"));
    QVERIFY(close);
    const QPoint centre = close->mapToGlobal(close->rect().center());
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                               {QStringLiteral("mousemove"), QString::number(centre.x()),
                                QString::number(centre.y()), QStringLiteral("click"),
                                QStringLiteral("1")}),
             0);
    QTRY_VERIFY(Notice()->isHidden());
    QTRY_COMPARE(form.Memo1->height(), memoHeight);
    QVERIFY(form.Scanning().IsRunning());
    QCOMPARE(m_ui->Output(), QStringLiteral("A"));
    QVERIFY(answerer.seen.isEmpty());
    QFile file(m_ui->IniPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    m_ui.reset();
}

// A carer at the mouse can close a box: there the message keeps its box.
void TestXProblems::problemInMouseModeIsABox() {
    m_ui = std::make_unique<UiFixture>();
    m_ui->WriteIni(ScanIni);
    WriteProtect(m_ui->IniPath());
    TForm1& form = m_ui->Create();
    m_ui->Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Maus1->trigger();
    ModalAnswerer answerer;
    form.Speichern->trigger();
    QTRY_COMPARE(answerer.seen.size(), 1);
    QVERIFY2(answerer.seen[0].text.contains(WriteProtected), qPrintable(answerer.seen[0].text));
    QVERIFY(Notice()->isHidden());
    m_ui.reset();
}

QTEST_MAIN(TestXProblems)
#include "test_xproblems.moc"
