#pragma once

#include <QObject>
#include <QThread>
#include <QTimer>

class SpeechProbe;

// Finds out early, without opening a speech connection and away from the user-interface thread,
// whether the desktop's speech service can work: it answers, or nothing listens yet where the
// speech library starts the service on demand. While it cannot, it asks again after a growing
// pause (as a connection retries); once it can, it stops asking.
class SpeechServiceCheck : public QObject {
    Q_OBJECT
public:
    explicit SpeechServiceCheck(QObject* parent = nullptr);
    // Never waits long: the probe waits on no call.
    ~SpeechServiceCheck() override;

    void Start();
    // Until the first answer, and after any answer that it can, true.
    [[nodiscard]] bool Works() const { return m_works; }
    // In German, for the user: why it cannot work. Empty while it can.
    [[nodiscard]] QString ProblemText() const;

signals:
    void Changed();

private:
    void Probed(bool answered, bool absent);

    QThread* m_thread;
    SpeechProbe* m_probe = nullptr; // lives on m_thread
    QTimer m_retry;
    int m_nextRetryMs = 0;
    bool m_works = true;
};
