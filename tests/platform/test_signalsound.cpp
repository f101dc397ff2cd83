// The end-of-rounds signal: its sound, and the PulseAudio backend where no sound server answers.
#include "platform/sound/alarmtone.h"
#include "platform/sound/signalsound.h"
#include "platform/sound/signaltone.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <QtTest>

namespace {
int ThreadCount() {
    return int(QDir(QStringLiteral("/proc/self/task")).count()) - 2;
}

QList<qint16> Values(const QByteArray& bytes) {
    QList<qint16> values;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        values << qFromLittleEndian<qint16>(bytes.constData() + i);
    return values;
}

int SignChanges(const QList<qint16>& values, qsizetype from, qsizetype to) {
    int changes = 0;
    for (qsizetype i = from + 1; i < to; ++i)
        changes += (values[i - 1] < 0) != (values[i] < 0);
    return changes;
}
} // namespace

class TestSignalSound : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void toneIsTwoPitchesSoftAtTheEnds();
    void alarmIsLoudAndTakesTurnsOfTwoPitches();
    void withoutASoundServerTheFallbackRunsOnTheCallersThread();
    void destroyedWhilePlayingEndsCleanlyAndRunsNothingLater();
    void silentServerDoesNotHoldTheEnd();
    void playsOnceThroughASoundServer();

private:
    int m_fallbacks = 0;
    QThread* m_fallbackThread = nullptr;
};

void TestSignalSound::initTestCase() {
    // A server that cannot exist: no sound in the test run, and no server started for it.
    qputenv("PULSE_SERVER", "unix:/nonexistent/zeigwort-test/native");
}

void TestSignalSound::toneIsTwoPitchesSoftAtTheEnds() {
    const QList<qint16> values = Values(SignalTone::Samples());
    const qsizetype half = SignalTone::SampleRate * 75 / 1000;
    QCOMPARE(values.size(), 2 * half); // 150 ms
    // No click: it begins and ends at silence, and each tone fades in and out.
    QVERIFY(qAbs(values.first()) < 200);
    QVERIFY(qAbs(values.last()) < 200);
    QVERIFY(qAbs(values[half - 1]) < 200);
    QVERIFY(qAbs(values[half]) < 200);
    // Loud enough to be heard, soft enough not to startle.
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    QVERIFY(*high > 8000 && *high < 16000);
    QVERIFY(*low < -8000 && *low > -16000);
    // A higher pitch, then a lower one: 880 Hz and 587 Hz over 75 ms each.
    const int first = SignChanges(values, 0, half);
    const int second = SignChanges(values, half, 2 * half);
    QVERIFY2(qAbs(first - 132) <= 3, qPrintable(QString::number(first)));
    QVERIFY2(qAbs(second - 88) <= 3, qPrintable(QString::number(second)));
}

void TestSignalSound::alarmIsLoudAndTakesTurnsOfTwoPitches() {
    const QList<qint16> values = Values(AlarmTone::Samples());
    const qsizetype part = SignalTone::SampleRate * AlarmTone::PartMs / 1000;
    QCOMPARE(values.size(), AlarmTone::Parts * part); // a second
    // No click at either end.
    QVERIFY(qAbs(values.first()) < 200);
    QVERIFY(qAbs(values.last()) < 200);
    // Near full scale: far louder than the signal's half.
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    QVERIFY2(*high > 30000 && *low < -30000, qPrintable(QString::number(*high)));
    // High and low in turn: 1400 Hz and 950 Hz over 200 ms each.
    for (int i = 0; i < AlarmTone::Parts; ++i) {
        const int changes = SignChanges(values, i * part, (i + 1) * part);
        const int expected =
            (i % 2 == 0 ? AlarmTone::HighHz : AlarmTone::LowHz) * 2 * AlarmTone::PartMs / 1000;
        QVERIFY2(qAbs(changes - expected) <= 4,
                 qPrintable(QStringLiteral("part %1: %2").arg(i).arg(changes)));
    }
}

void TestSignalSound::withoutASoundServerTheFallbackRunsOnTheCallersThread() {
    m_fallbacks = 0;
    auto sound = NewSignalSound([this] {
        ++m_fallbacks;
        m_fallbackThread = QThread::currentThread();
    });
    sound->Play();
    QTRY_COMPARE(m_fallbacks, 1);
    QCOMPARE(m_fallbackThread, QThread::currentThread());
    // The next signal, once the first is over, sounds (here: falls back) again.
    sound->Play();
    QTRY_COMPARE(m_fallbacks, 2);
}

void TestSignalSound::destroyedWhilePlayingEndsCleanlyAndRunsNothingLater() {
    int fallbacks = 0;
    auto sound = NewSignalSound([&fallbacks] { ++fallbacks; });
    sound->Play();
    sound.reset();
    QCoreApplication::processEvents();
    QCOMPARE(fallbacks, 0);
    // Made and dropped without a signal: nothing was started.
    NewSignalSound([&fallbacks] { ++fallbacks; }).reset();
    QCoreApplication::processEvents();
    QCOMPARE(fallbacks, 0);
}

// A sound server that accepts and never answers holds the player inside the sound library: the
// end of the sound does not wait for it, and what the player finds once the server lets go
// reaches nobody.
void TestSignalSound::silentServerDoesNotHoldTheEnd() {
    if (!QFile::exists(QStringLiteral("/proc/self/task")))
        QSKIP("counts the process's threads in /proc");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString socket = dir.filePath(QStringLiteral("native"));
    QLocalServer silent;
    QVERIFY(silent.listen(socket));
    qputenv("PULSE_SERVER", (QStringLiteral("unix:") + socket).toLocal8Bit());
    const int threadsBefore = ThreadCount();
    int fallbacks = 0;
    auto sound = NewSignalSound([&fallbacks] { ++fallbacks; });
    sound->Play();
    QTRY_VERIFY_WITH_TIMEOUT(silent.hasPendingConnections(), 10000);
    QLocalSocket* held = silent.nextPendingConnection();
    sound.reset();
    // Gone while the server still holds the player's connection.
    QVERIFY(!held->waitForDisconnected(0));
    held->abort();
    QTRY_COMPARE_WITH_TIMEOUT(ThreadCount(), threadsBefore, 10000);
    QCoreApplication::processEvents();
    QCOMPARE(fallbacks, 0);
    qputenv("PULSE_SERVER", "unix:/nonexistent/zeigwort-test/native");
}

// A sound server of the test's own with a sink that goes nowhere; what is played into it is
// recorded from its monitor and must be the signal, once.
void TestSignalSound::playsOnceThroughASoundServer() {
    const QString server = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    const QString recorder = QStandardPaths::findExecutable(QStringLiteral("parec"));
    if (server.isEmpty() || recorder.isEmpty())
        QSKIP("pulseaudio and parec are needed (scripts/install-deps --test)");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString socket = dir.filePath(QStringLiteral("native"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), dir.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket);

    QProcess pulse;
    pulse.setProcessEnvironment(environment);
    pulse.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    pulse.start(server,
                {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                 QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disable-shm=yes"),
                 QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-level=error"),
                 QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=capture"),
                 QStringLiteral("-L"),
                 QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket});
    QVERIFY(pulse.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), 10000);

    QProcess record;
    record.setProcessEnvironment(environment);
    record.start(recorder, {QStringLiteral("-d"), QStringLiteral("capture.monitor"),
                            QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                            QStringLiteral("--rate=%1").arg(SignalTone::SampleRate),
                            QStringLiteral("--raw"), QStringLiteral("--latency-msec=20")});
    QVERIFY(record.waitForStarted());
    QByteArray recorded;
    // The recording runs once silence arrives from the monitor.
    QTRY_VERIFY_WITH_TIMEOUT((recorded += record.readAllStandardOutput()).size() > 2000, 10000);

    qputenv("PULSE_SERVER", (QStringLiteral("unix:") + socket).toLocal8Bit());
    int fallbacks = 0;
    {
        auto sound = NewSignalSound([&fallbacks] { ++fallbacks; });
        sound->Play();
        // Asked for again while it sounds: not queued up behind it.
        sound->Play();
        // What the monitor gives back: loud samples for about 150 ms, then silence again.
        auto loud = [&recorded] {
            int count = 0;
            for (qint16 value : Values(recorded))
                count += qAbs(value) > 2000;
            return count;
        };
        QTRY_VERIFY_WITH_TIMEOUT((recorded += record.readAllStandardOutput(), loud() > 1500),
                                 10000);
        const qsizetype heard = recorded.size();
        QTRY_VERIFY_WITH_TIMEOUT((recorded += record.readAllStandardOutput()).size() >
                                     heard + SignalTone::SampleRate,
                                 10000);
        const int count = loud();
        QVERIFY2(count > 1500 && count < 3400, qPrintable(QString::number(count)));
    }
    QCOMPARE(fallbacks, 0);
    qputenv("PULSE_SERVER", "unix:/nonexistent/zeigwort-test/native");

    record.kill();
    record.waitForFinished();
    pulse.terminate();
    QVERIFY(pulse.waitForFinished(10000));
}

QTEST_GUILESS_MAIN(TestSignalSound)
#include "test_signalsound.moc"
