#pragma once

#include <QObject>
#include <QTimer>
#include <memory>

class QIODevice;

// Asks the speech service, without blocking anyone, whether it answers at all: connects where
// the speech library looks for it (SPEECHD_ADDRESS, or the user's own socket) and waits for the
// reply to one harmless command. It tells whether opening a connection is worth trying: a
// service that hangs up or never answers would hold the library's opening call, or end the
// process by a broken pipe.
class SpeechProbe : public QObject {
    Q_OBJECT
public:
    explicit SpeechProbe(QObject* parent = nullptr);
    ~SpeechProbe() override;

    // Whether the speech library starts the service itself when nothing listens yet: only at
    // the user's own socket, and only where the service is installed.
    [[nodiscard]] static bool SpawnsOnDemand();
    // A service that hangs up must not end the program by its broken pipe.
    static void IgnoreBrokenPipes();

    // The outcome arrives through Finished, at the latest after timeoutMs. Runs again once
    // finished.
    void Run(int timeoutMs);

signals:
    // absent: nothing listens at the address (as opposed to a service that hung up or was
    // silent).
    void Finished(bool answered, bool absent);

private:
    void Connected();
    void Finish(bool answered, bool absent = false);

    std::unique_ptr<QIODevice> m_socket;
    QTimer m_timeout;
};
