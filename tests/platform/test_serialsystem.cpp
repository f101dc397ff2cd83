// The system's serial devices in their order for COM1 to COM4, on the machine that runs the
// test: only /dev and /sys are read, no device is opened.
#include "platform/serial/serialsystem.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

// Checks the device list by its rules rather than by fixed names, since the machine decides what
// is in it; an empty list passes too. The second test asks about a descriptor and a path that
// cannot exist, where each query must give its neutral answer.
class TestSerialSystem : public QObject {
    Q_OBJECT

private slots:
    void devicesInStableOrderWithoutConsole();
    void nothingKnownAboutMissingDevice();
};

void TestSerialSystem::devicesInStableOrderWithoutConsole() {
    const QStringList devices = SerialSystem::Devices();
    // A second scan must give the same order, or a COM number could change its device between
    // calls.
    QCOMPARE(SerialSystem::Devices(), devices);
    const QRegularExpression pattern(QStringLiteral("^/dev/(ttyS|ttyUSB|ttyACM)(\\d+)$"));
    const QStringList kinds{QStringLiteral("ttyS"), QStringLiteral("ttyUSB"),
                            QStringLiteral("ttyACM")};
    // Lower than any real place, so the first device passes. Pairs compare by kind, then by number
    // as an integer: ttyS2 comes before ttyS10, and ttyS10 before ttyUSB0.
    std::pair<qsizetype, int> previous{-1, -1};
    for (const QString& device : devices) {
        const QRegularExpressionMatch match = pattern.match(device);
        QVERIFY2(match.hasMatch(), qPrintable(device));
        const std::pair<qsizetype, int> place{kinds.indexOf(match.captured(1)),
                                              match.captured(2).toInt()};
        // Strictly greater, so a device listed twice fails as well.
        QVERIFY2(place > previous, qPrintable(devices.join(QLatin1Char(' '))));
        previous = place;
    }
    // The kernel lists active consoles here by bare name, separated by spaces; where the file
    // cannot be opened, this check is skipped.
    QFile console(QStringLiteral("/sys/class/tty/console/active"));
    if (console.open(QIODevice::ReadOnly)) {
        for (const QString& name : QString::fromLatin1(console.readAll())
                                       .simplified()
                                       .split(QLatin1Char(' '), Qt::SkipEmptyParts))
            QVERIFY2(!devices.contains(QStringLiteral("/dev/") + name), qPrintable(name));
    }
}

void TestSerialSystem::nothingKnownAboutMissingDevice() {
    // -1 is no valid descriptor, and the result must differ from 0, which would mean no line is
    // set.
    QCOMPARE(SerialSystem::ModemLines(-1), -1);
    QVERIFY(SerialSystem::PermissionProblem(QStringLiteral("/nonexistent/ttyUSB0")).isEmpty());
    QVERIFY(!SerialSystem::CtsAlwaysOn(QStringLiteral("/nonexistent/ttyUSB0")));
}

QTEST_GUILESS_MAIN(TestSerialSystem)
#include "test_serialsystem.moc"
