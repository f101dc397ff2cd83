// Which inputs are held: a held input is one press until it is let go, whatever the device
// reports meanwhile.
#include "scan/heldinputs.h"

#include <QtTest>

class TestHeldInputs : public QObject {
    Q_OBJECT

private slots:
    void onePressUntilLetGo_data();
    void onePressUntilLetGo();
};

void TestHeldInputs::onePressUntilLetGo_data() {
    // Steps d<n> and u<n> press and release input n; each is answered by P (a new press), R (a
    // press ends) or - (nothing new).
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("answers");
    QTest::newRow("a press and its release") << "d3 u3"
                                             << "P R";
    QTest::newRow("repeated presses while held") << "d3 d3 d3 u3"
                                                 << "P - - R";
    QTest::newRow("pressed again after the release") << "d3 u3 d3 u3"
                                                     << "P R P R";
    QTest::newRow("a release without a press") << "u3 d3 u3"
                                               << "- P R";
    QTest::newRow("released twice") << "d3 u3 u3"
                                    << "P R -";
    QTest::newRow("two inputs held at once") << "d3 d0 d3 u3 d0 u0"
                                             << "P P - R - R";
    QTest::newRow("a line reported twice") << "d7 d7 u7 u7"
                                           << "P - R -";
}

void TestHeldInputs::onePressUntilLetGo() {
    QFETCH(QString, script);
    QFETCH(QString, answers);
    HeldInputs held;
    QStringList got;
    for (const QString& step : script.split(QLatin1Char(' '))) {
        const int input = step.mid(1).toInt();
        if (step.startsWith(QLatin1Char('d'))) {
            got << (held.Press(input) ? QStringLiteral("P") : QStringLiteral("-"));
            QVERIFY(held.IsDown(input));
        } else {
            got << (held.Release(input) ? QStringLiteral("R") : QStringLiteral("-"));
            QVERIFY(!held.IsDown(input));
        }
    }
    QCOMPARE(got.join(QLatin1Char(' ')), answers);
}

QTEST_APPLESS_MAIN(TestHeldInputs)
#include "test_heldinputs.moc"
