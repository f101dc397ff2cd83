#pragma once

#include <QObject>
#include <QTimer>
#include <memory>

class QIODevice;

// Asks the speech service, without blocking anyone, whether it answers at all: connects where
// the speech library looks for it (SPEECHD_ADDRESS, or the user's own socket) and waits for the
// reply to one harmless command. It tells when an engine that hangs on a silent service is
// worth trying again.
class SpeechProbe : public QObject {
    Q_OBJECT
public:
    explicit SpeechProbe(QObject* parent = nullptr);
    ~SpeechProbe() override;

    // The outcome arrives through Finished, at the latest after timeoutMs.
    void Run(int timeoutMs);

signals:
    void Finished(bool answered);

private:
    void Connected();
    void Finish(bool answered);

    std::unique_ptr<QIODevice> m_socket;
    QTimer m_timeout;
};
