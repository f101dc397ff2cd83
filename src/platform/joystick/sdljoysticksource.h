#pragma once

#include "platform/joystick/joysticksource.h"

#include <condition_variable>
#include <mutex>
#include <thread>

// SDL's joystick subsystem on a thread of its own. SDL's own wait for events looks every
// millisecond when there is no video subsystem to wake it; this thread looks only every few
// milliseconds while a device is connected, and seldom while none is, and sleeps in between.
// What it finds reaches the source's thread as queued calls.
class SdlJoystickSource : public JoystickSource {
    Q_OBJECT
public:
    // How long the thread sleeps between two looks: with a device connected (a press waits
    // at most this long), and with none (how late a device plugged in is found).
    static constexpr int DeviceLookMs = 8;
    static constexpr int NoDeviceLookMs = 200;

    explicit SdlJoystickSource(QObject* parent = nullptr);
    ~SdlJoystickSource() override;
    SdlJoystickSource(const SdlJoystickSource&) = delete;
    SdlJoystickSource& operator=(const SdlJoystickSource&) = delete;

    QString Start() override;
    void Stop() override;
    [[nodiscard]] bool IsStarted() const override { return m_thread.joinable(); }

private:
    void Run(int generation);
    // Runs on the source's thread, unless the run that asked has been stopped meanwhile.
    template <class Call> void Post(int generation, Call call);

    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    // Which run the queued calls belong to; only the source's thread changes it.
    int m_generation = 0;
};
