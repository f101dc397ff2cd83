#pragma once

#include "platform/joystick/joysticksource.h"

#include <atomic>
#include <thread>

// SDL's joystick subsystem on a thread of its own. SDL's own wait for events looks every
// millisecond when there is no video subsystem to wake it, which costs a busy core's share.
// This thread sleeps in poll() on the joysticks' own device files instead (SDL names them) and
// lets SDL read when one of them has something; a device without a file it can watch is looked
// at every few milliseconds. What it finds reaches the source's thread as queued calls.
class SdlJoystickSource : public JoystickSource {
    Q_OBJECT
public:
    // How long the thread sleeps between two looks while a device without a file to watch is
    // connected (a press waits at most this long), and otherwise (how late a device plugged in
    // is found).
    static constexpr int DeviceLookMs = 8;
    static constexpr int PlugLookMs = 250;

    explicit SdlJoystickSource(QObject* parent = nullptr);
    ~SdlJoystickSource() override;
    SdlJoystickSource(const SdlJoystickSource&) = delete;
    SdlJoystickSource& operator=(const SdlJoystickSource&) = delete;

    QString Start() override;
    void Stop() override;
    [[nodiscard]] bool IsStarted() const override { return m_thread.joinable(); }
    // Makes the thread look now, as a device's file does when it has something: for devices
    // without one (SDL's virtual joysticks) that a benchmark times as if they had.
    void LookNow();

private:
    void Run(int generation, int wakeFd);
    // Runs on the source's thread, unless the run that asked has been stopped meanwhile.
    template <class Call> void Post(int generation, Call call);

    std::thread m_thread;
    // Written to end the run or to make it look: the thread's poll() watches the other end.
    int m_stopFd = -1;
    // Which run the queued calls belong to; only the source's thread changes it.
    int m_generation = 0;
};
