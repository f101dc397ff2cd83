/*
 * Checks over plain non-blocking sockets whether the speech service replies. Run reads
 * SPEECHD_ADDRESS and goes through ConnectLocal or ConnectTcp to ConnectTo; Writable, Connected
 * and Readable then carry the exchange on from the event loop. Results pass through Finish, which
 * releases everything by Drop before emitting Finished. Only a host name lookup uses another
 * thread, and that thread touches nothing but the shared Lookup.
 */
#include "platform/speech/speechprobe.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {
constexpr quint16 DefaultPort = 6560;
constexpr char Hello[] = "SET SELF CLIENT_NAME \"zeigwort:probe:main\"\r\n";
constexpr char Bye[] = "QUIT\r\n";

// The speech library's own default: the socket in the user's runtime directory.
QString DefaultSocketPath() {
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        runtime = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return QDir(runtime).filePath(QStringLiteral("speech-dispatcher/speechd.sock"));
}

// Errors that mean nothing listens at the address, reported as absent. ENOENT, a missing socket
// file, is one; a reset connection is not, since something was there to reset it.
bool Refused(int error) {
    return error == ENOENT || error == ECONNREFUSED || error == ENOTDIR || error == ENAMETOOLONG ||
           error == EHOSTUNREACH || error == ENETUNREACH || error == EADDRNOTAVAIL;
}

void SendAll(int fd, const char* text) {
    // A full socket buffer cannot happen with a command this short; a closed one is an answer.
    [[maybe_unused]] const ssize_t sent = ::send(fd, text, std::strlen(text), MSG_NOSIGNAL);
}
} // namespace

// A host name is looked up on a thread of its own, since the C library only looks up while
// waiting; the result is handed back through a pipe the event loop watches. Shared with the
// thread, so that a probe that is gone meanwhile leaves it nothing to write to.
struct SpeechProbe::Lookup {
    // Guards Address, Length and Found, which the thread writes and LookedUp reads.
    std::mutex Mutex;
    sockaddr_storage Address{};
    socklen_t Length = 0;
    bool Found = false;
    int Pipe[2] = {-1, -1};

    // Runs when the last owner lets go, be it probe or thread. Until then both pipe ends stay
    // open, so the thread cannot write to a descriptor number that has been reused.
    ~Lookup() {
        for (int end : Pipe)
            if (end >= 0)
                ::close(end);
    }
};

SpeechProbe::SpeechProbe(QObject* parent)
    : QObject(parent) {
    m_timeout.setParent(this); // moves to another thread with the probe
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] { Finish(false); });
}

SpeechProbe::~SpeechProbe() {
    // Releases the descriptor without emitting Finished.
    Drop();
}

bool SpeechProbe::SpawnsOnDemand() {
    const QString address = qEnvironmentVariable("SPEECHD_ADDRESS");
    if (!address.isEmpty() && address != QStringLiteral("unix_socket"))
        return false;
    return !QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher")).isEmpty();
}

void SpeechProbe::IgnoreBrokenPipes() {
    std::signal(SIGPIPE, SIG_IGN);
}

void SpeechProbe::Run(int timeoutMs) {
    if (m_running)
        return;
    m_running = true;
    // A finish still queued from an earlier run no longer matches this number.
    ++m_run;
    m_reply.clear();
    IgnoreBrokenPipes();
    // Runs from here, so it covers lookup, connection and reply together.
    m_timeout.start(timeoutMs);
    const QString address = qEnvironmentVariable("SPEECHD_ADDRESS");
    const QStringList parts = address.split(QLatin1Char(':'));
    if (parts.first() == QStringLiteral("inet_socket")) {
        // "inet_socket:host:7000" gives port 7000; with fewer than three parts the default
        // applies.
        const quint16 port = parts.size() > 2 ? parts.at(2).toUShort() : DefaultPort;
        ConnectTcp(parts.value(1, QStringLiteral("127.0.0.1")).toLocal8Bit(), port);
    } else {
        // Taken from the whole address, not the split parts, so colons inside the path survive.
        const QString path = parts.first() == QStringLiteral("unix_socket")
                                 ? address.mid(parts.first().size() + 1)
                                 : DefaultSocketPath();
        ConnectLocal(QFile::encodeName(path));
    }
}

void SpeechProbe::ConnectLocal(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must be shorter than the field to leave room for the closing zero, which the zeroed
    // struct supplies: in a field of 108 bytes at most 107 fit. An empty or overlong path counts
    // as absent.
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof address.sun_path) {
        FinishLater(true);
        return;
    }
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    ConnectTo(AF_UNIX, &address, sizeof address);
}

void SpeechProbe::ConnectTcp(const QByteArray& host, quint16 port) {
    sockaddr_in v4{};
    if (::inet_pton(AF_INET, host.constData(), &v4.sin_addr) == 1) {
        v4.sin_family = AF_INET;
        v4.sin_port = htons(port);
        ConnectTo(AF_INET, &v4, sizeof v4);
        return;
    }
    sockaddr_in6 v6{};
    if (::inet_pton(AF_INET6, host.constData(), &v6.sin6_addr) == 1) {
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(port);
        ConnectTo(AF_INET6, &v6, sizeof v6);
        return;
    }
    auto lookup = std::make_shared<Lookup>();
    if (::pipe2(lookup->Pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        FinishLater(false);
        return;
    }
    m_lookup = lookup;
    m_lookupNotifier = new QSocketNotifier(qintptr(lookup->Pipe[0]), QSocketNotifier::Read, this);
    connect(m_lookupNotifier, &QSocketNotifier::activated, this, &SpeechProbe::LookedUp);
    // Captures copies and the shared Lookup, never the probe itself, because getaddrinfo cannot be
    // interrupted and may outlast it.
    std::thread([lookup, host, port] {
        addrinfo hints{};
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const std::string service = std::to_string(port);
        if (::getaddrinfo(host.constData(), service.c_str(), &hints, &found) == 0 && found) {
            const std::lock_guard lock(lookup->Mutex);
            // Only the first address found is tried.
            std::memcpy(&lookup->Address, found->ai_addr, found->ai_addrlen);
            lookup->Length = found->ai_addrlen;
            lookup->Found = true;
        }
        if (found)
            ::freeaddrinfo(found);
        // Written after a failed lookup too; otherwise the probe would learn of it only by the
        // timeout. Found tells the two apart.
        [[maybe_unused]] const ssize_t written = ::write(lookup->Pipe[1], "x", 1);
    }).detach();
}

void SpeechProbe::LookedUp() {
    // The local pointer keeps the pipe open until the notifier watching it is disabled.
    const std::shared_ptr<Lookup> lookup = std::exchange(m_lookup, nullptr);
    m_lookupNotifier->setEnabled(false);
    m_lookupNotifier->deleteLater();
    m_lookupNotifier = nullptr;
    if (!lookup)
        return;
    sockaddr_storage address{};
    socklen_t length = 0;
    {
        const std::lock_guard lock(lookup->Mutex);
        if (!lookup->Found) {
            // May finish directly, as this runs from the event loop and not inside Run.
            Finish(false, true);
            return;
        }
        address = lookup->Address;
        length = lookup->Length;
    }
    ConnectTo(address.ss_family, &address, length);
}

void SpeechProbe::ConnectTo(int family, const void* address, unsigned length) {
    m_fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        FinishLater(false);
        return;
    }
    // An immediate connection still finishes later, since Connected only sends and then waits for
    // a notifier.
    if (::connect(m_fd, static_cast<const sockaddr*>(address), socklen_t(length)) == 0) {
        Connected();
        return;
    }
    if (errno != EINPROGRESS && errno != EAGAIN) {
        // The descriptor stays open until the queued Finish drops it.
        FinishLater(Refused(errno));
        return;
    }
    // A local socket whose queue is full waits like a network connection under way.
    m_notifier = new QSocketNotifier(qintptr(m_fd), QSocketNotifier::Write, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SpeechProbe::Writable);
}

void SpeechProbe::Writable() {
    // Becoming writable only shows that the attempt is over; SO_ERROR holds whether it succeeded.
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        error = errno;
    m_notifier->setEnabled(false);
    m_notifier->deleteLater(); // this runs inside its signal
    m_notifier = nullptr;
    if (error != 0) {
        Finish(false, Refused(error));
        return;
    }
    Connected();
}

void SpeechProbe::Connected() {
    SendAll(m_fd, Hello);
    m_notifier = new QSocketNotifier(qintptr(m_fd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SpeechProbe::Readable);
}

void SpeechProbe::Readable() {
    char buffer[512];
    const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
    // Nothing to read after all; the notifier stays on and calls again.
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    // Zero is an orderly close, a negative value a failed connection. Either way something had
    // accepted, so absent stays false.
    if (got <= 0) {
        Finish(false); // hung up
        return;
    }
    // The reply may come in pieces, so they are collected until a line break appears.
    m_reply.append(buffer, got);
    if (m_reply.contains('\n'))
        Finish(true);
}

void SpeechProbe::FinishLater(bool absent) {
    QMetaObject::invokeMethod(
        this,
        [this, absent, run = m_run] {
            // If run 3 queues this but times out first and run 4 begins, 3 no longer equals 4 and
            // run 4 is left alone.
            if (run == m_run)
                Finish(false, absent);
        },
        Qt::QueuedConnection);
}

void SpeechProbe::Finish(bool answered, bool absent) {
    // Lets one outcome through per run when, say, the timeout beats a queued finish.
    if (!m_running)
        return;
    m_timeout.stop();
    // Must precede Drop, which closes the descriptor.
    if (answered)
        SendAll(m_fd, Bye);
    Drop();
    // Reset before the signal, so a receiver may start the next run from its slot.
    m_running = false;
    emit Finished(answered, absent);
}

// Notifiers go later: this may run from inside one of their own signals.
void SpeechProbe::Drop() {
    // Pointers to the members, so that the members themselves become null. Disabling comes before
    // the close below, so no notifier watches a closed descriptor.
    for (QSocketNotifier** notifier : {&m_notifier, &m_lookupNotifier}) {
        if (*notifier) {
            (*notifier)->setEnabled(false);
            (*notifier)->deleteLater();
            *notifier = nullptr;
        }
    }
    // Gives up only the probe's share; a running lookup thread keeps its own.
    m_lookup.reset();
    if (m_fd >= 0) {
        ::close(m_fd);
        // Prevents a second Drop from closing a number that may by then belong to something else.
        m_fd = -1;
    }
}
