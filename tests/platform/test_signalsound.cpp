// The end-of-rounds signal: its sound, and the PulseAudio backend where no sound server answers.
#include "platform/signalsound.h"
#include "platform/signaltone.h"

#include <QThread>
#include <QtEndian>
#include <QtTest>

namespace {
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
    void withoutASoundServerTheFallbackRunsOnTheCallersThread();
    void destroyedWhilePlayingEndsCleanlyAndRunsNothingLater();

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

QTEST_GUILESS_MAIN(TestSignalSound)
#include "test_signalsound.moc"
