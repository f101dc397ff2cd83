/*
 * Checks over Qt sockets whether the speech service replies. Run picks a TCP or a local socket
 * from SPEECHD_ADDRESS, Connected sends one command, and the first complete line counts as an
 * answer. Success, socket error and timeout all go through Finish, which gives up the socket and
 * emits Finished.
 */
#include "platform/speech/speechprobe.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTcpSocket>
#include <csignal>

namespace {
constexpr quint16 DefaultPort = 6560;

// The speech library's own default: the socket in the user's runtime directory.
QString DefaultSocketPath() {
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        runtime = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return QDir(runtime).filePath(QStringLiteral("speech-dispatcher/speechd.sock"));
}
} // namespace

SpeechProbe::SpeechProbe(QObject* parent)
    : QObject(parent) {
    m_timeout.setParent(this); // moves to another thread with the probe
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] { Finish(false); });
}

SpeechProbe::~SpeechProbe() = default;

bool SpeechProbe::SpawnsOnDemand() {
    // An unset address or the bare word "unix_socket" passes; "unix_socket:/tmp/s" names a
    // particular socket and does not.
    const QString address = qEnvironmentVariable("SPEECHD_ADDRESS");
    if (!address.isEmpty() && address != QStringLiteral("unix_socket"))
        return false;
    return !QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher")).isEmpty();
}

void SpeechProbe::IgnoreBrokenPipes() {
#ifdef Q_OS_UNIX
    // Applies to the whole process: writing to a closed connection then fails with an error
    // instead of killing the program.
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

// Never finishes inside Run: whoever runs it learns the outcome after what it queued meanwhile.
void SpeechProbe::Run(int timeoutMs) {
    // The socket doubles as the sign that a run is under way.
    if (m_socket)
        return;
    IgnoreBrokenPipes();
    // Started before connecting, so the limit covers the connection and the reply together.
    m_timeout.start(timeoutMs);
    const QString address = qEnvironmentVariable("SPEECHD_ADDRESS");
    // Splitting an empty string still yields one empty part, so first() is valid when the variable
    // is unset.
    const QStringList parts = address.split(QLatin1Char(':'));
    if (parts.first() == QStringLiteral("inet_socket")) {
        auto* tcp = new QTcpSocket;
        m_socket.reset(tcp);
        connect(tcp, &QTcpSocket::connected, this, &SpeechProbe::Connected);
        connect(
            tcp, &QTcpSocket::errorOccurred, this,
            [this, tcp](QAbstractSocket::SocketError error) {
                if (m_socket.get() == tcp)
                    Finish(false, error == QAbstractSocket::ConnectionRefusedError ||
                                      error == QAbstractSocket::HostNotFoundError);
            },
            Qt::QueuedConnection);
        // "inet_socket:host:7000" gives port 7000; "inet_socket:host" has two parts and gets the
        // default.
        const quint16 port = parts.size() > 2 ? parts.at(2).toUShort() : DefaultPort;
        tcp->connectToHost(parts.value(1, QStringLiteral("127.0.0.1")), port);
    } else {
        auto* local = new QLocalSocket;
        m_socket.reset(local);
        connect(local, &QLocalSocket::connected, this, &SpeechProbe::Connected);
        connect(
            local, &QLocalSocket::errorOccurred, this,
            [this, local](QLocalSocket::LocalSocketError error) {
                if (m_socket.get() == local)
                    Finish(false, error == QLocalSocket::ServerNotFoundError ||
                                      error == QLocalSocket::ConnectionRefusedError);
            },
            Qt::QueuedConnection);
        // Cuts off the word and its colon, 12 characters, rather than using the split parts, so a
        // path containing colons stays whole.
        const QString path = parts.first() == QStringLiteral("unix_socket")
                                 ? address.mid(parts.first().size() + 1)
                                 : DefaultSocketPath();
        local->connectToServer(path);
    }
}

void SpeechProbe::Connected() {
    connect(m_socket.get(), &QIODevice::readyRead, this, [this] {
        // A partial line stays in the socket's buffer until the rest arrives. What the line says
        // is not examined.
        if (m_socket->canReadLine())
            Finish(true);
    });
    m_socket->write("SET SELF CLIENT_NAME \"zeigwort:probe:main\"\r\n");
}

// The socket goes later: this may run from inside one of its own signals.
void SpeechProbe::Finish(bool answered, bool absent) {
    if (!m_socket)
        return;
    m_timeout.stop();
    // Emptied before Finished is emitted, so a receiver may call Run again at once.
    QIODevice* socket = m_socket.release();
    // Keeps closing the socket from reporting back here.
    disconnect(socket, nullptr, this, nullptr);
    if (answered)
        socket->write("QUIT\r\n");
    socket->close();
    socket->deleteLater();
    emit Finished(answered, absent);
}
