#pragma once

#include <QObject>
#include <QTimer>
#include <memory>

class QSocketNotifier;

// Asks the speech service, without blocking anyone, whether it answers at all: connects where
// the speech library looks for it (SPEECHD_ADDRESS, or the user's own socket) and waits for the
// reply to one harmless command. It tells whether opening a connection is worth trying: a
// service that hangs up or never answers would hold the library's opening call, or end the
// process by a broken pipe.
//
// Plain sockets watched by the event loop: a network library would cost every start far more
// than this one question is worth.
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
    struct Lookup;

    void ConnectLocal(const QByteArray& path);
    void ConnectTcp(const QByteArray& host, quint16 port);
    void LookedUp();
    // Connects the socket to the address in *address (a sockaddr of the given length).
    void ConnectTo(int family, const void* address, unsigned length);
    void Writable();
    void Connected();
    void Readable();
    // Finishes on the next turn of the event loop: Run never finishes inside itself.
    void FinishLater(bool absent);
    void Finish(bool answered, bool absent = false);
    void Drop();

    bool m_running = false;
    quint64 m_run = 0; // which run a finish queued earlier belongs to
    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    std::shared_ptr<Lookup> m_lookup;
    QSocketNotifier* m_lookupNotifier = nullptr;
    QByteArray m_reply;
    QTimer m_timeout;
};
