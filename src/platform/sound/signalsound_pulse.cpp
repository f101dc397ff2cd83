// The signal through PulseAudio (or PipeWire's PulseAudio service), which every Linux desktop
// with sound runs. The library is opened only when the first signal sounds, so that a start
// without sound, and every start before the first signal, pays nothing for it.
#include "platform/sound/signalsound.h"
#include "platform/sound/signaltone.h"

#include <QByteArray>
#include <QObject>

#include <chrono>
#include <condition_variable>
#include <dlfcn.h>
#include <memory>
#include <mutex>
#include <pulse/simple.h>
#include <thread>

namespace {

// How long the end waits for a signal being played. A sound server that accepts and never
// answers holds the player inside the library for as long as it likes (half a minute, the
// library's own time-out): the player is then left to end by itself, and nothing it finds
// afterwards reaches the caller.
constexpr std::chrono::milliseconds EndWait{200};

// Plays on a thread of its own, started with the first signal: connecting to the sound server
// and playing take longer than a step of the highlight may wait.
class PulseSignalSound : public SignalSound {
public:
    PulseSignalSound(std::function<void()> fallback, QByteArray samples, const char* streamName)
        : m_shared(std::make_shared<Shared>()) {
        m_shared->fallback = std::move(fallback);
        m_shared->samples = std::move(samples);
        m_shared->streamName = streamName;
        m_shared->home = &m_home;
    }

    ~PulseSignalSound() override {
        std::unique_lock lock(m_shared->mutex);
        m_shared->quit = true;
        m_shared->wake.notify_all();
        if (!m_thread.joinable())
            return;
        const bool ended =
            m_shared->wake.wait_for(lock, EndWait, [this] { return m_shared->ended; });
        lock.unlock();
        if (ended)
            m_thread.join();
        else
            m_thread.detach();
    }

    void Play() override {
        {
            const std::lock_guard lock(m_shared->mutex);
            if (m_shared->busy)
                return;
            m_shared->busy = true;
        }
        if (!m_thread.joinable())
            m_thread = std::thread([shared = m_shared] { Work(*shared); });
        m_shared->wake.notify_all();
    }

private:
    using SimpleNew = pa_simple* (*)(const char*, const char*, pa_stream_direction_t, const char*,
                                     const char*, const pa_sample_spec*, const pa_channel_map*,
                                     const pa_buffer_attr*, int*);
    using SimpleWrite = int (*)(pa_simple*, const void*, size_t, int*);
    using SimpleDrain = int (*)(pa_simple*, int*);
    using SimpleFree = void (*)(pa_simple*);

    // What the player shares with the sound; it outlives the sound when the player is left
    // behind.
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake; // both ways: a signal asked for, the player ended
        bool busy = false;
        bool quit = false;
        bool ended = false;
        std::function<void()> fallback;
        QObject* home = nullptr; // only while quit is false

        // The player's alone.
        bool triedLoading = false;
        SimpleNew simpleNew = nullptr;
        SimpleWrite simpleWrite = nullptr;
        SimpleDrain simpleDrain = nullptr;
        SimpleFree simpleFree = nullptr;
        QByteArray samples; // the signal tone's when none were given
        const char* streamName = "Signalton";
    };

    static void Work(Shared& shared) {
        for (;;) {
            {
                std::unique_lock lock(shared.mutex);
                shared.wake.wait(lock, [&shared] { return shared.quit || shared.busy; });
                if (shared.quit)
                    break;
            }
            const bool played = PlayOnce(shared);
            const std::lock_guard lock(shared.mutex);
            shared.busy = false;
            // Posting is safe from any thread; the sound being gone, nothing is posted.
            if (!played && shared.fallback && !shared.quit)
                QMetaObject::invokeMethod(shared.home, shared.fallback, Qt::QueuedConnection);
        }
        const std::lock_guard lock(shared.mutex);
        shared.ended = true;
        shared.wake.notify_all();
    }

    static bool Load(Shared& shared) {
        if (shared.triedLoading)
            return shared.simpleNew != nullptr;
        shared.triedLoading = true;
        // Never closed again: the library keeps threads and state of its own.
        void* library = dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return false;
        shared.simpleWrite = reinterpret_cast<SimpleWrite>(dlsym(library, "pa_simple_write"));
        shared.simpleDrain = reinterpret_cast<SimpleDrain>(dlsym(library, "pa_simple_drain"));
        shared.simpleFree = reinterpret_cast<SimpleFree>(dlsym(library, "pa_simple_free"));
        auto* create = reinterpret_cast<SimpleNew>(dlsym(library, "pa_simple_new"));
        if (shared.simpleWrite && shared.simpleDrain && shared.simpleFree)
            shared.simpleNew = create;
        return shared.simpleNew != nullptr;
    }

    static bool PlayOnce(Shared& shared) {
        if (!Load(shared))
            return false;
        if (shared.samples.isEmpty())
            shared.samples = SignalTone::Samples();
        const pa_sample_spec sampleFormat{PA_SAMPLE_S16LE, SignalTone::SampleRate, 1};
        int error = 0;
        pa_simple* stream =
            shared.simpleNew(nullptr, "Zeigwort", PA_STREAM_PLAYBACK, nullptr, shared.streamName,
                             &sampleFormat, nullptr, nullptr, &error);
        if (!stream)
            return false;
        const bool played = shared.simpleWrite(stream, shared.samples.constData(),
                                               size_t(shared.samples.size()), &error) == 0 &&
                            shared.simpleDrain(stream, &error) == 0;
        shared.simpleFree(stream);
        return played;
    }

    QObject m_home; // lives on the creating thread, where the fallback runs
    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};

} // namespace

std::unique_ptr<SignalSound> NewSignalSound(std::function<void()> fallback) {
    return std::make_unique<PulseSignalSound>(std::move(fallback), QByteArray(), "Signalton");
}

std::unique_ptr<SignalSound> NewSignalSound(std::function<void()> fallback, QByteArray samples,
                                            const char* streamName) {
    return std::make_unique<PulseSignalSound>(std::move(fallback), std::move(samples), streamName);
}
