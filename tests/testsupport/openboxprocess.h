#pragma once

#include <QProcess>
#include <QTemporaryDir>

// A window manager (openbox) for the tests that need one on their own X server: started with
// an empty configuration of its own, so that a user's settings play no part, and ended with the
// object.
class OpenboxProcess {
public:
    OpenboxProcess() = default;
    ~OpenboxProcess();
    OpenboxProcess(const OpenboxProcess&) = delete;
    OpenboxProcess& operator=(const OpenboxProcess&) = delete;

    // Starts it, once, and returns when it manages windows (before that a window could be
    // mapped without a frame). Fails the running test when it cannot.
    void Start();
    [[nodiscard]] bool Started() const { return m_process.state() != QProcess::NotRunning; }

private:
    QTemporaryDir m_home;
    QProcess m_process;
};
