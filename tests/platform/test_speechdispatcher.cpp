// The desktop engine against a speech-dispatcher of the test's own, whose output module
// writes what it is handed to a file, and whose audio goes to the null device.
#include "platform/speechengine_qt.h"
#include "testsupport/privatespeechservice.h"

#include <QLocalServer>
#include <QSignalSpy>
#include <QTextToSpeech>
#include <QtTest>
#include <memory>

class TestSpeechDispatcher : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void textReachesService();
    void newUtteranceCutsOffOld();
    void noServiceIsUnavailable();
    void silentServiceNeverBlocks();

private:
    std::unique_ptr<PrivateSpeechService> m_service;
};

void TestSpeechDispatcher::initTestCase() {
    if (!QTextToSpeech::availableEngines().contains(QStringLiteral("speechd")))
        QSKIP("Qt's speech-dispatcher plugin (qt6-speech-speechd-plugin) is not installed");
    m_service = std::make_unique<PrivateSpeechService>();
    if (!m_service->Failure().isEmpty())
        QSKIP(qPrintable(m_service->Failure()));
}

void TestSpeechDispatcher::cleanupTestCase() {
    m_service.reset();
}

void TestSpeechDispatcher::textReachesService() {
    m_service->Use();
    QtSpeechEngine engine;
    engine.Start();
    QCOMPARE(engine.CurrentStatus(), SpeechEngine::Status::Starting);
    QTRY_COMPARE_WITH_TIMEOUT(engine.CurrentStatus(), SpeechEngine::Status::Ready, 10000);
    QVERIFY2(engine.MissingText().isEmpty(), qPrintable(engine.MissingText()));
    QVERIFY(!engine.Voices().isEmpty());

    QSignalSpy started(&engine, &SpeechEngine::UtteranceStarted);
    QSignalSpy ended(&engine, &SpeechEngine::UtteranceEnded);
    const quint64 utterance = engine.Say(QStringLiteral("Ich bin müde"), {});
    QVERIFY(utterance != 0);
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 10000);
    QCOMPARE(started.size(), 1);
    QCOMPARE(started.first().first().value<quint64>(), utterance);
    QCOMPARE(ended.first().first().value<quint64>(), utterance);
    QVERIFY2(m_service->Captured().contains(QStringLiteral("Ich bin müde")),
             qPrintable(m_service->Captured()));
}

void TestSpeechDispatcher::newUtteranceCutsOffOld() {
    m_service->Use();
    QtSpeechEngine engine;
    engine.Start();
    QTRY_COMPARE_WITH_TIMEOUT(engine.CurrentStatus(), SpeechEngine::Status::Ready, 10000);
    QSignalSpy started(&engine, &SpeechEngine::UtteranceStarted);
    QSignalSpy ended(&engine, &SpeechEngine::UtteranceEnded);
    const quint64 first = engine.Say(QStringLiteral("erstes"), {});
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 10000);
    const quint64 second = engine.Say(QStringLiteral("zweites"), {QString(), 5, 50});
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 2, 10000);
    QCOMPARE(ended.at(0).first().value<quint64>(), first);
    QCOMPARE(ended.at(1).first().value<quint64>(), second);
    QCOMPARE(started.size(), 2);
    QCOMPARE(started.at(1).first().value<quint64>(), second);
    QVERIFY2(m_service->Captured().contains(QStringLiteral("zweites")),
             qPrintable(m_service->Captured()));
}

void TestSpeechDispatcher::noServiceIsUnavailable() {
    qputenv("SPEECHD_ADDRESS",
            "unix_socket:" +
                (m_service->Directory() + QStringLiteral("/nobody.sock")).toLocal8Bit());
    QtSpeechEngine engine;
    engine.Start();
    QTRY_COMPARE_WITH_TIMEOUT(engine.CurrentStatus(), SpeechEngine::Status::Unavailable, 10000);
    QVERIFY(engine.MissingText().contains(QStringLiteral("speech-dispatcher")));
    QCOMPARE(engine.Say(QStringLiteral("niemand hört"), {}), quint64(0));
}

// A socket that takes connections and never answers: creating the engine waits forever. The
// caller's thread goes on, and letting go of the engine does not wait for it either.
void TestSpeechDispatcher::silentServiceNeverBlocks() {
    QLocalServer silent;
    const QString path = m_service->Directory() + QStringLiteral("/silent.sock");
    QVERIFY(silent.listen(path));
    qputenv("SPEECHD_ADDRESS", "unix_socket:" + path.toLocal8Bit());
    QtSpeechEngine engine;
    engine.Start();
    QVERIFY(engine.Say(QStringLiteral("hallo"), {}) != 0);
    engine.Stop();
    QCoreApplication::processEvents();
    QCOMPARE(engine.CurrentStatus(), SpeechEngine::Status::Starting);
}

QTEST_GUILESS_MAIN(TestSpeechDispatcher)
#include "test_speechdispatcher.moc"
