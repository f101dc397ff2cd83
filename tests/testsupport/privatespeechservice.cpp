/*
 * Starts a private speech-dispatcher from the constructor: it finds the binary, has Configure
 * write the configuration into m_dir, launches the service and waits for its socket file. Problems
 * are noted in m_failure instead of being thrown, so a caller looks at Failure() before calling
 * Use(). With the capture module, a shell command run by the service appends to two files in
 * m_dir, and Captured() and SaidWhole() read these afresh on each call.
 */
#include "testsupport/privatespeechservice.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

namespace {
// Serves both the checks in Configure for an installed module and the -m argument of the service,
// so the two cannot look in different places.
const QString ModuleDir = QStringLiteral("/usr/lib/speech-dispatcher-modules");

// A short write counts as failure too, since the number of bytes written must equal the size of
// the content.
bool WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}
} // namespace

// An early return leaves m_service unstarted, which the destructor recognises by its state.
PrivateSpeechService::PrivateSpeechService(Module module, int captureMessageMs) {
    const QString binary = QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher"));
    if (binary.isEmpty()) {
        m_failure = QStringLiteral(
            "speech-dispatcher is not installed (scripts/install-deps --test installs it)");
        return;
    }
    if (!m_dir.isValid()) {
        m_failure = QStringLiteral("no temporary directory");
        return;
    }
    const QString conf = m_dir.filePath(QStringLiteral("conf"));
    // Creates conf and its modules subdirectory in one go; Configure writes into both and creates
    // neither.
    if (!QDir().mkpath(conf + QStringLiteral("/modules")) ||
        !Configure(module, captureMessageMs, conf))
        return;

    m_socket = m_dir.filePath(QStringLiteral("speechd.sock"));
    // Errors of the service show up in the test's own error output, while its standard output is
    // dropped.
    m_service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_service.setStandardOutputFile(QProcess::nullDevice());
    m_service.start(binary, {QStringLiteral("-s"), QStringLiteral("-t"), QStringLiteral("0"),
                             QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-c"),
                             QStringLiteral("unix_socket"), QStringLiteral("-S"), m_socket,
                             QStringLiteral("-C"), conf, QStringLiteral("-m"), ModuleDir,
                             QStringLiteral("-L"), m_dir.path(), QStringLiteral("-P"),
                             m_dir.filePath(QStringLiteral("pid"))});
    if (!m_service.waitForStarted()) {
        m_failure = QStringLiteral("speech-dispatcher could not be started here");
        return;
    }
    // The socket appears once the service and its module are up.
    const QDeadlineTimer deadline(10000);
    while (!QFile::exists(m_socket) && !deadline.hasExpired()) {
        // Doubles as the pause between two looks at the socket: it waits up to 20 ms, and returns
        // true early if the service ends, so a failed start is reported without using up the 10 s.
        if (m_service.waitForFinished(20)) {
            m_failure = QStringLiteral("speech-dispatcher ended at once; it cannot run here");
            return;
        }
    }
    // Looks once more, because the socket may have appeared just as the deadline ran out.
    if (!QFile::exists(m_socket))
        m_failure = QStringLiteral("speech-dispatcher opened no socket within 10 s");
}

// Collects the main configuration in one string, adds the part for the chosen module and writes it
// last. Returns false with m_failure set when a needed module or file cannot be had.
bool PrivateSpeechService::Configure(Module module, int captureMessageMs, const QString& conf) {
    QByteArray main = "DefaultLanguage \"de\"\n"
                      "AudioOutputMethod \"alsa\"\n"
                      "AudioALSADevice \"null\"\n";
    if (module == Module::Capture) {
        if (!QFile::exists(ModuleDir + QStringLiteral("/sd_generic"))) {
            m_failure = QStringLiteral("speech-dispatcher's generic output module is missing");
            return false;
        }
        // Set in this branch alone; with espeak-ng both paths stay empty and the read functions
        // return an empty text.
        m_captured = m_dir.filePath(QStringLiteral("spoken.txt"));
        m_whole = m_dir.filePath(QStringLiteral("whole.txt"));
        main += "AddModule \"capture\" \"sd_generic\" \"capture.conf\"\n"
                "DefaultModule capture\n";
        // The module hands each message to this command (naming the text once); the pause
        // makes speaking take time. A message cut off is stopped during the pause and never
        // reaches the second file.
        const QByteArray pause = QByteArray::number(captureMessageMs / 1000.0, 'f', 3);
        const QByteArray message = m_dir.filePath(QStringLiteral("message.txt")).toLocal8Bit();
        // Order matters: the text is appended to m_captured before the sleep and to m_whole after
        // it. From here on this local name hides the parameter, which has already been tested.
        const QByteArray module = "GenericExecuteSynth \"echo \\'$DATA\\' > " + message + "; cat " +
                                  message + " >> " + m_captured.toLocal8Bit() + "; sleep " + pause +
                                  "; cat " + message + " >> " + m_whole.toLocal8Bit() +
                                  "\"\n"
                                  "AddVoice \"de\" \"MALE1\" \"de\"\n"
                                  "AddVoice \"de\" \"FEMALE1\" \"de2\"\n"
                                  "GenericLanguage \"de\" \"de\" \"utf-8\"\n";
        if (!WriteFile(conf + QStringLiteral("/modules/capture.conf"), module)) {
            m_failure = QStringLiteral("cannot write the module configuration");
            return false;
        }
    } else {
        if (!QFile::exists(ModuleDir + QStringLiteral("/sd_espeak-ng"))) {
            m_failure = QStringLiteral("speech-dispatcher-espeak-ng is not installed");
            return false;
        }
        main += "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n"
                "DefaultModule espeak-ng\n";
        QFile::copy(QStringLiteral("/etc/speech-dispatcher/modules/espeak-ng.conf"),
                    conf + QStringLiteral("/modules/espeak-ng.conf"));
    }
    if (!WriteFile(conf + QStringLiteral("/speechd.conf"), main)) {
        m_failure = QStringLiteral("cannot write the service configuration");
        return false;
    }
    return true;
}

// Asks the service to end and kills it after 5 s. The last wait lets it be gone before m_dir,
// destroyed after m_service, removes the directory it works in.
PrivateSpeechService::~PrivateSpeechService() {
    if (m_service.state() == QProcess::NotRunning)
        return;
    m_service.terminate();
    if (!m_service.waitForFinished(5000)) {
        m_service.kill();
        m_service.waitForFinished();
    }
}

// Changes the environment of the whole process, so it has to come before the speech library reads
// the variable.
void PrivateSpeechService::Use() const {
    qputenv("SPEECHD_ADDRESS", "unix_socket:" + m_socket.toLocal8Bit());
}

namespace {
// A file that cannot be opened reads as empty, so asking before the first message has been handed
// over is no error.
QString ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}
} // namespace

QString PrivateSpeechService::Captured() const {
    return ReadAll(m_captured);
}

QString PrivateSpeechService::SaidWhole() const {
    return ReadAll(m_whole);
}
