/*
 * Runs two socat processes, each joining a pair of pseudo terminals, and exchanges small files
 * with the preloaded shim in a temporary directory. The setters write "lines" and "lines.race" for
 * the shim to read; the getters read "lines.waits" and "lines.out", which the shim writes.
 */
#include "testsupport/modempty.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

ModemPty::ModemPty() {
    if (!m_dir.isValid())
        return;
    qputenv("MODEMSHIM_STATE", QFile::encodeName(m_dir.filePath(QStringLiteral("lines"))));
    qputenv("MODEMSHIM_DENY", QFile::encodeName(DeniedDevice()));
    SetLines("");
    m_ready = StartPair(m_socat, Device()) && StartPair(m_deniedSocat, DeniedDevice());
}

ModemPty::~ModemPty() {
    // Both processes end before the members are destroyed, and with them the directory that holds
    // their links.
    for (QProcess* socat : {&m_socat, &m_deniedSocat}) {
        socat->terminate();
        if (!socat->waitForFinished(5000))
            socat->kill();
        socat->waitForFinished(5000);
    }
}

bool ModemPty::StartPair(QProcess& socat, const QString& link) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // socat would otherwise inherit the preloaded shim from the test process.
    environment.remove(QStringLiteral("LD_PRELOAD"));
    socat.setProcessEnvironment(environment);
    socat.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    socat.start(QStringLiteral("socat"),
                {QStringLiteral("pty,raw,echo=0,link=") + link,
                 QStringLiteral("pty,raw,echo=0,link=") + link + QStringLiteral(".peer")});
    if (!socat.waitForStarted(10000))
        return false;
    // socat makes the links once both terminals exist.
    QDeadlineTimer deadline(10000);
    while (!QFileInfo::exists(link) || !QFileInfo::exists(link + QStringLiteral(".peer"))) {
        if (deadline.hasExpired() || socat.state() != QProcess::Running)
            return false;
        // Serves as a 10 ms pause that ends early if socat exits, and keeps state() current
        // without an event loop.
        socat.waitForFinished(10);
    }
    return true;
}

void ModemPty::SetLines(const QByteArray& words) {
    // Replaced whole, so that the shim never reads half a state.
    QSaveFile file(m_dir.filePath(QStringLiteral("lines")));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(words + '\n');
        file.commit();
    }
}

void ModemPty::SetLinesAsWaitBegins(const QByteArray& words) {
    QSaveFile file(m_dir.filePath(QStringLiteral("lines.race")));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(words + '\n');
        file.commit();
    }
}

bool ModemPty::RaceHappened() const {
    // The shim renames this file over the state as a wait begins, so its absence marks the race as
    // done. It is absent too if no race was ever set.
    return !QFileInfo::exists(m_dir.filePath(QStringLiteral("lines.race")));
}

QList<int> ModemPty::WaitCounts() const {
    QFile file(m_dir.filePath(QStringLiteral("lines.waits")));
    QList<int> counts;
    if (file.open(QIODevice::ReadOnly)) {
        // The shim pads the numbers to a fixed width; simplified() reduces them to, say, "1 3",
        // giving one wait under way and three begun. A missing or empty file is filled up to two
        // zeros below.
        for (const QByteArray& word : file.readAll().simplified().split(' '))
            counts << word.toInt();
    }
    while (counts.size() < 2)
        counts << 0;
    return counts;
}

int ModemPty::Waiting() const {
    return WaitCounts().at(0);
}

int ModemPty::WaitsBegun() const {
    return WaitCounts().at(1);
}

QByteArray ModemPty::OutputLines() const {
    // With only DTR raised the shim writes "DTR " and a line end, which trimming turns into "DTR".
    QFile file(m_dir.filePath(QStringLiteral("lines.out")));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

bool ModemPty::ShimLoaded() {
    return qEnvironmentVariable("LD_PRELOAD").contains(QLatin1String("modemshim"));
}

bool ModemPty::WaitForChangeSupported() {
    return qEnvironmentVariable("MODEMSHIM_WAIT") != QLatin1String("none");
}
