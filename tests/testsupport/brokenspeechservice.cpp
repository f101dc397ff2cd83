/*
 * Plays a speech service that fails in the way named by a string from the test's data row. Start
 * sets up that failure at the socket path, and ComeUp later clears it away and puts a link to a
 * working service there.
 */
#include "testsupport/brokenspeechservice.h"

#include <QFile>
#include <QLocalSocket>
#include <QTest>

void BrokenSpeechService::AddRows() {
    QTest::addColumn<QString>("behaviour");
    QTest::newRow("nothing listens") << QStringLiteral("none");
    QTest::newRow("hangs up at once") << QStringLiteral("hang up");
    QTest::newRow("accepts, never answers") << QStringLiteral("silent");
}

BrokenSpeechService::BrokenSpeechService(QString path, QString behaviour)
    : m_path(std::move(path))
    , m_behaviour(std::move(behaviour)) {}

bool BrokenSpeechService::Start() {
    // A file left at the path would make listen fail, or leave something there for "none".
    QFile::remove(m_path);
    if (m_behaviour == QStringLiteral("none"))
        return true;
    if (!m_server.listen(m_path))
        return false;
    QObject::connect(&m_server, &QLocalServer::newConnection, &m_server, [this] {
        while (QLocalSocket* client = m_server.nextPendingConnection()) {
            if (m_behaviour == QStringLiteral("hang up"))
                client->abort();
            else
                m_held << client;
        }
    });
    return true;
}

bool BrokenSpeechService::ComeUp(const QString& serviceSocket) {
    // Closing the server does not end connections already accepted, so the held ones are cut
    // first.
    for (QLocalSocket* client : std::as_const(m_held))
        client->abort();
    m_held.clear();
    m_server.close();
    QFile::remove(m_path);
    return QFile::link(serviceSocket, m_path);
}
