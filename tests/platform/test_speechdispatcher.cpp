// The desktop engine against a speech-dispatcher of the test's own, whose output module
// writes what it is handed to a file, and whose audio goes to the null device.
#include "platform/speech/speechconnection.h"
#include "platform/speech/speechengine_desktop.h"
#include "testsupport/brokenspeechservice.h"
#include "testsupport/privatespeechservice.h"

#include <QLocalServer>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

// Takes DesktopSpeechEngine through connecting, speaking, being interrupted, finding no working
// service and finding one again. The environment outlives a single test, so each test calls Use on
// the shared service or sets SPEECHD_ADDRESS itself before it creates an engine. Results come as
// signals, which spies collect while the QTRY macros run the event loop. A nonzero number from Say
// ties an utterance to its started and ended signals; 0 means that the engine did not take the
// text.
class TestSpeechDispatcher : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void textReachesService();
    void newUtteranceCutsOffOld();
    void noServiceIsUnavailable();
    void silentServiceNeverBlocks();
    void serviceThatCannotWorkIsToldAndComesBack_data();
    void serviceThatCannotWorkIsToldAndComesBack();
    void enginesSpeakOnConnectionsOfTheirOwn();

private:
    std::unique_ptr<PrivateSpeechService> m_service;
};

void TestSpeechDispatcher::initTestCase() {
    m_service = std::make_unique<PrivateSpeechService>();
    // A skip in initTestCase skips the whole class, so a machine on which the private service
    // cannot be set up reports skipped tests rather than failed ones.
    if (!m_service->Failure().isEmpty())
        QSKIP(qPrintable(m_service->Failure()));
}

void TestSpeechDispatcher::cleanupTestCase() {
    m_service.reset();
}

void TestSpeechDispatcher::textReachesService() {
    m_service->Use();
    DesktopSpeechEngine engine;
    engine.Start();
    // Start returns before the connection stands, so the status right after it is still Starting.
    // Ready is then awaited with the event loop running.
    QCOMPARE(engine.CurrentStatus(), SpeechEngine::Status::Starting);
    QTRY_COMPARE_WITH_TIMEOUT(engine.CurrentStatus(), SpeechEngine::Status::Ready, 10000);
    QVERIFY2(engine.MissingText().isEmpty(), qPrintable(engine.MissingText()));
    QVERIFY(!engine.Voices().isEmpty());

    // The spies are attached before Say, as a signal sent earlier would be lost to them.
    QSignalSpy started(&engine, &SpeechEngine::UtteranceStarted);
    QSignalSpy ended(&engine, &SpeechEngine::UtteranceEnded);
    const quint64 utterance = engine.Say(QStringLiteral("Ich bin müde"), {});
    QVERIFY(utterance != 0);
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 10000);
    QCOMPARE(started.size(), 1);
    QCOMPARE(started.first().first().value<quint64>(), utterance);
    QCOMPARE(ended.first().first().value<quint64>(), utterance);
    // The umlaut makes this a check of the encoding as well: the text must reach the output module
    // unchanged.
    QVERIFY2(m_service->Captured().contains(QStringLiteral("Ich bin müde")),
             qPrintable(m_service->Captured()));
}

void TestSpeechDispatcher::newUtteranceCutsOffOld() {
    m_service->Use();
    DesktopSpeechEngine engine;
    engine.Start();
    QTRY_COMPARE_WITH_TIMEOUT(engine.CurrentStatus(), SpeechEngine::Status::Ready, 10000);
    QSignalSpy started(&engine, &SpeechEngine::UtteranceStarted);
    QSignalSpy ended(&engine, &SpeechEngine::UtteranceEnded);
    const quint64 first = engine.Say(QStringLiteral("erstes"), {});
    // The first utterance must have begun before the second is asked for. Otherwise it could be
    // replaced while still waiting, and the two started signals expected below would not be
    // certain.
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 10000);
    const quint64 second = engine.Say(QStringLiteral("zweites"), {QString(), 5, 50});
    // An utterance that is cut off reports its end too, so two ends are due, the old one's first.
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 2, 10000);
    QCOMPARE(ended.at(0).first().value<quint64>(), first);
    QCOMPARE(ended.at(1).first().value<quint64>(), second);
    QCOMPARE(started.size(), 2);
    QCOMPARE(started.at(1).first().value<quint64>(), second);
    QVERIFY2(m_service->Captured().contains(QStringLiteral("zweites")),
             qPrintable(m_service->Captured()));
    // Captured shows what was handed over, SaidWhole what was also said to its end. The wait for
    // the second text comes first, so that the absence of the first is judged on a record that is
    // already up to date.
    QTRY_VERIFY_WITH_TIMEOUT(m_service->SaidWhole().contains(QStringLiteral("zweites")), 10000);
    QVERIFY2(!m_service->SaidWhole().contains(QStringLiteral("erstes")),
             qPrintable(m_service->SaidWhole()));
}

void TestSpeechDispatcher::noServiceIsUnavailable() {
    // The address names a socket in the service's own directory on which nothing listens, so
    // connecting fails at once instead of waiting for an answer.
    qputenv("SPEECHD_ADDRESS",
            "unix_socket:" +
                (m_service->Directory() + QStringLiteral("/nobody.sock")).toLocal8Bit());
    DesktopSpeechEngine engine;
    engine.Start();
    QTRY_COMPARE_WITH_TIMEOUT(engine.CurrentStatus(), SpeechEngine::Status::Unavailable, 10000);
    QVERIFY(engine.MissingText().contains(QStringLiteral("speech-dispatcher")));
    QCOMPARE(engine.Say(QStringLiteral("niemand hört"), {}), quint64(0));
}

// A socket that takes connections and never answers: creating the engine waits forever. The
// caller's thread goes on, and letting go of the engine does not wait for it either.
void TestSpeechDispatcher::silentServiceNeverBlocks() {
    // Declared before the engine and therefore destroyed after it: the engine has to let go while
    // the socket is still open and silent.
    QLocalServer silent;
    const QString path = m_service->Directory() + QStringLiteral("/silent.sock");
    QVERIFY(silent.listen(path));
    qputenv("SPEECHD_ADDRESS", "unix_socket:" + path.toLocal8Bit());
    DesktopSpeechEngine engine;
    engine.Start();
    // Text is accepted while the engine is still Starting, so the number is not 0 although no
    // connection stands.
    QVERIFY(engine.Say(QStringLiteral("hallo"), {}) != 0);
    engine.Stop();
    // One pass of the event loop delivers whatever is already queued; even then the status must
    // not have moved.
    QCoreApplication::processEvents();
    QCOMPARE(engine.CurrentStatus(), SpeechEngine::Status::Starting);
}

void TestSpeechDispatcher::serviceThatCannotWorkIsToldAndComesBack_data() {
    BrokenSpeechService::AddRows();
}

// The engine reports within a few seconds that it cannot work, and why; once the service is
// there after all, it is found again without anyone asking.
void TestSpeechDispatcher::serviceThatCannotWorkIsToldAndComesBack() {
    // The column name has to match the one that BrokenSpeechService::AddRows creates.
    QFETCH(QString, behaviour);
    const QString path = m_service->Directory() + QStringLiteral("/later.sock");
    BrokenSpeechService broken(path, behaviour);
    QVERIFY(broken.Start());
    qputenv("SPEECHD_ADDRESS", "unix_socket:" + path.toLocal8Bit());
    DesktopSpeechEngine engine;
    QSignalSpy status(&engine, &SpeechEngine::StatusChanged);
    QElapsedTimer clock;
    clock.start();
    engine.Start();
    QTRY_COMPARE_WITH_TIMEOUT(engine.CurrentStatus(), SpeechEngine::Status::Unavailable,
                              SpeechConnection::AnswerWaitMs + 5000);
    // The wait above allows 5000 ms beyond AnswerWaitMs so that a late answer still ends it; this
    // is the real limit, 2000 ms beyond, counted from just before Start.
    QVERIFY(clock.elapsed() < SpeechConnection::AnswerWaitMs + 2000);
    QVERIFY2(engine.MissingText().contains(QStringLiteral("speech-dispatcher")),
             qPrintable(engine.MissingText()));
    QCOMPARE(engine.Say(QStringLiteral("niemand hört"), {}), quint64(0));

    // The service comes up where the engine looks for it.
    QVERIFY(broken.ComeUp(m_service->Socket()));
    // Nothing calls Start again here. The engine has to notice the service by itself, which is why
    // this wait is longer than the others.
    QTRY_COMPARE_WITH_TIMEOUT(engine.CurrentStatus(), SpeechEngine::Status::Ready, 20000);
    QVERIFY(engine.MissingText().isEmpty());
    // The last signal must carry the same status as the getter, or a listener would be left with
    // an outdated one.
    QCOMPARE(status.last().first().value<SpeechEngine::Status>(), SpeechEngine::Status::Ready);
    QSignalSpy ended(&engine, &SpeechEngine::UtteranceEnded);
    const quint64 utterance = engine.Say(QStringLiteral("wieder da"), {});
    QVERIFY(utterance != 0);
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 10000);
    QVERIFY2(m_service->Captured().contains(QStringLiteral("wieder da")),
             qPrintable(m_service->Captured()));
    // Each data row listens on this same path, so the socket file is removed before the next row
    // begins.
    QFile::remove(path);
}

// Two engines of one program (the public voice and the cue voice): each hears of its own
// utterances only; what one says waits until the other's is said, as the service says one at a
// time, and neither cuts off the other.
void TestSpeechDispatcher::enginesSpeakOnConnectionsOfTheirOwn() {
    m_service->Use();
    DesktopSpeechEngine first;
    DesktopSpeechEngine second;
    first.Start();
    second.Start();
    QTRY_COMPARE_WITH_TIMEOUT(first.CurrentStatus(), SpeechEngine::Status::Ready, 10000);
    QCOMPARE(second.CurrentStatus(), SpeechEngine::Status::Ready);
    QSignalSpy firstStarted(&first, &SpeechEngine::UtteranceStarted);
    QSignalSpy firstEnded(&first, &SpeechEngine::UtteranceEnded);
    QSignalSpy secondStarted(&second, &SpeechEngine::UtteranceStarted);
    QSignalSpy secondEnded(&second, &SpeechEngine::UtteranceEnded);
    const quint64 one = first.Say(QStringLiteral("eins"), {});
    // The second engine speaks only once the first is heard, so that the two utterances really
    // compete for the service.
    QTRY_COMPARE_WITH_TIMEOUT(firstStarted.size(), 1, 10000);
    const quint64 two = second.Say(QStringLiteral("zwei"), {QString(), 3, 60});
    QTRY_COMPARE_WITH_TIMEOUT(secondEnded.size(), 1, 10000);
    // No wait here: if the service says one at a time, the first has ended by the time the second
    // has.
    QCOMPARE(firstEnded.size(), 1);
    QCOMPARE(firstEnded.first().first().value<quint64>(), one);
    QCOMPARE(secondStarted.size(), 1);
    QCOMPARE(secondEnded.first().first().value<quint64>(), two);
    QCOMPARE(firstStarted.size(), 1);
    // Stopping one engine leaves what the other says alone.
    const quint64 three = second.Say(QStringLiteral("drei"), {});
    // Two starts of the second engine are due by now, zwei and drei. Stopping the first engine
    // before drei has begun would prove nothing about speech in progress.
    QTRY_COMPARE_WITH_TIMEOUT(secondStarted.size(), 2, 10000);
    first.Stop();
    QTRY_COMPARE_WITH_TIMEOUT(secondEnded.size(), 2, 10000);
    QCOMPARE(secondEnded.last().first().value<quint64>(), three);
    QVERIFY2(m_service->Captured().contains(QStringLiteral("drei")),
             qPrintable(m_service->Captured()));
    QTRY_VERIFY_WITH_TIMEOUT(m_service->SaidWhole().contains(QStringLiteral("drei")), 10000);
    // The first text was said to its end, so the second engine's request did not interrupt it.
    QVERIFY2(m_service->SaidWhole().contains(QStringLiteral("eins")),
             qPrintable(m_service->SaidWhole()));
}

QTEST_GUILESS_MAIN(TestSpeechDispatcher)
#include "test_speechdispatcher.moc"
