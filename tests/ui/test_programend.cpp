// A request to end the program leaves whatever message or modal window is waiting for an
// answer, as not confirmed, also one that the code after it opens, and every one opened later.
#include "ui/app/programend.h"
#include "ui/widgets/messageboxes.h"

#include <QDialog>
#include <QtTest>

class TestProgramEnd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void leavesWhatWaitsForAnAnswer_data();
    void leavesWhatWaitsForAnAnswer();
    void messagesAfterTheRequestReturnAtOnce();
};

// A request leaves every event loop started after it returning at once, until the
// application's own loop runs: each test starts afresh by running it for a moment.
void TestProgramEnd::init() {
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCOMPARE(QCoreApplication::exec(), 0);
}

void TestProgramEnd::leavesWhatWaitsForAnAnswer_data() {
    QTest::addColumn<QString>("shown");
    QTest::newRow("error report") << "error report";
    QTest::newRow("save question") << "save question";
    QTest::newRow("modal window") << "modal window";
    QTest::newRow("one message after another") << "two messages";
}

void TestProgramEnd::leavesWhatWaitsForAnAnswer() {
    QFETCH(QString, shown);
    ProgramEnd end;
    QVERIFY(!end.Requested());
    QTimer::singleShot(100, &end, [&end] { end.Request(); });
    QStringList done;
    if (shown == QLatin1String("error report")) {
        ShowErrorReport(nullptr, QStringLiteral("'x' ist kein gültiger Integerwert"));
        done << QStringLiteral("report");
    } else if (shown == QLatin1String("save question")) {
        // Not confirmed: nothing is saved.
        QCOMPARE(AskSaveSetup(nullptr), SaveAnswer::Cancel);
        done << QStringLiteral("question");
    } else if (shown == QLatin1String("modal window")) {
        QDialog dialog;
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        done << QStringLiteral("window");
    } else {
        ShowPlainMessage(nullptr, QStringLiteral("first"));
        ShowErrorReport(nullptr, QStringLiteral("second"));
        done << QStringLiteral("both");
    }
    QCOMPARE(done.size(), 1);
    QVERIFY(end.Requested());
    QVERIFY(!QApplication::activeModalWidget());
}

// The request came before anything was shown (during start): what is shown afterwards does not
// wait either.
void TestProgramEnd::messagesAfterTheRequestReturnAtOnce() {
    ProgramEnd end;
    end.Request();
    ShowErrorReport(nullptr, QStringLiteral("after the request"));
    QCOMPARE(AskSaveSetup(nullptr), SaveAnswer::Cancel);
    QVERIFY(end.Requested());
}

QTEST_MAIN(TestProgramEnd)
#include "test_programend.moc"
