#pragma once

#include <QList>
#include <QLocalServer>
#include <QString>

class QLocalSocket;

// A speech service that cannot work, at the socket path where the program looks for the
// service: nothing listens there, or a server hangs up at once, or it accepts and never answers.
// Afterwards the real service can take the path over, as a service that comes up late does.
class BrokenSpeechService {
public:
    // The three kinds, as rows of a column "behaviour" of the current test's data.
    static void AddRows();

    BrokenSpeechService(QString path, QString behaviour);
    // Whether the broken service is in place (nothing to do where nothing listens).
    [[nodiscard]] bool Start();
    // Ends the broken service and links the path to the real service's socket.
    [[nodiscard]] bool ComeUp(const QString& serviceSocket);

private:
    QString m_path;
    QString m_behaviour;
    QLocalServer m_server;
    QList<QLocalSocket*> m_held;
};
