#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A speech-dispatcher of its own for tests and benchmarks, on a socket in a temporary
// directory, with audio going to ALSA's null device. With the capture module its output module
// writes every message it is handed to a file instead of speaking it; with espeak-ng it
// synthesises German for real.
class PrivateSpeechService {
public:
    enum class Module { Capture, EspeakNg };
    // How long the capture module takes over each message, as if it were speaking it.
    static constexpr int CaptureMessageMs = 300;

    explicit PrivateSpeechService(Module module = Module::Capture,
                                  int captureMessageMs = CaptureMessageMs);
    ~PrivateSpeechService();
    PrivateSpeechService(const PrivateSpeechService&) = delete;
    PrivateSpeechService& operator=(const PrivateSpeechService&) = delete;

    // Empty when it runs; otherwise why it cannot run on this machine.
    [[nodiscard]] QString Failure() const { return m_failure; }
    [[nodiscard]] QString Socket() const { return m_socket; }
    // Points the speech library of this process at the service (SPEECHD_ADDRESS).
    void Use() const;
    // What the capture module was handed so far.
    [[nodiscard]] QString Captured() const;
    // What the capture module was handed and said to the end (not cut off meanwhile).
    [[nodiscard]] QString SaidWhole() const;
    [[nodiscard]] QString Directory() const { return m_dir.path(); }

private:
    bool Configure(Module module, int captureMessageMs, const QString& conf);

    QTemporaryDir m_dir;
    QProcess m_service;
    QString m_socket;
    QString m_captured;
    QString m_whole;
    QString m_failure;
};
