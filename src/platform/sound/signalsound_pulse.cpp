// The signal through PulseAudio (or PipeWire's PulseAudio service), which every Linux desktop
// with sound runs. The library is opened only when the first signal sounds, so that a start
// without sound, and every start before the first signal, pays nothing for it.
#include "platform/sound/signalsound.h"
#include "platform/sound/signaltone.h"

#include <QObject>
#include <QPointer>

#include <condition_variable>
#include <dlfcn.h>
#include <mutex>
#include <pulse/simple.h>
#include <thread>

namespace {

// Plays on a thread of its own, started with the first signal: connecting to the sound server
// and playing take longer than a step of the highlight may wait.
class PulseSignalSound : public SignalSound {
public:
    explicit PulseSignalSound(std::function<void()> fallback)
        : m_fallback(std::move(fallback)) {}

    ~PulseSignalSound() override {
        {
            const std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable())
            m_thread.join();
    }

    void Play() override {
        {
            const std::lock_guard lock(m_mutex);
            if (m_busy)
                return;
            m_busy = true;
        }
        if (!m_thread.joinable())
            m_thread = std::thread([this] { Work(); });
        m_wake.notify_one();
    }

private:
    using SimpleNew = pa_simple* (*)(const char*, const char*, pa_stream_direction_t, const char*,
                                     const char*, const pa_sample_spec*, const pa_channel_map*,
                                     const pa_buffer_attr*, int*);
    using SimpleWrite = int (*)(pa_simple*, const void*, size_t, int*);
    using SimpleDrain = int (*)(pa_simple*, int*);
    using SimpleFree = void (*)(pa_simple*);

    void Work() {
        for (;;) {
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_quit || m_busy; });
                if (m_quit)
                    return;
            }
            const bool played = PlayOnce();
            {
                const std::lock_guard lock(m_mutex);
                m_busy = false;
            }
            if (!played && m_fallback)
                QMetaObject::invokeMethod(&m_home, m_fallback, Qt::QueuedConnection);
        }
    }

    bool Load() {
        if (m_triedLoading)
            return m_new != nullptr;
        m_triedLoading = true;
        // Never closed again: the library keeps threads and state of its own.
        void* library = dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return false;
        m_write = reinterpret_cast<SimpleWrite>(dlsym(library, "pa_simple_write"));
        m_drain = reinterpret_cast<SimpleDrain>(dlsym(library, "pa_simple_drain"));
        m_free = reinterpret_cast<SimpleFree>(dlsym(library, "pa_simple_free"));
        auto* create = reinterpret_cast<SimpleNew>(dlsym(library, "pa_simple_new"));
        if (m_write && m_drain && m_free)
            m_new = create;
        return m_new != nullptr;
    }

    bool PlayOnce() {
        if (!Load())
            return false;
        if (m_samples.isEmpty())
            m_samples = SignalTone::Samples();
        const pa_sample_spec sampleFormat{PA_SAMPLE_S16LE, SignalTone::SampleRate, 1};
        int error = 0;
        pa_simple* stream = m_new(nullptr, "Zeigwort", PA_STREAM_PLAYBACK, nullptr, "Signalton",
                                  &sampleFormat, nullptr, nullptr, &error);
        if (!stream)
            return false;
        const bool played =
            m_write(stream, m_samples.constData(), size_t(m_samples.size()), &error) == 0 &&
            m_drain(stream, &error) == 0;
        m_free(stream);
        return played;
    }

    std::function<void()> m_fallback;
    QObject m_home; // lives on the creating thread, where the fallback runs

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_busy = false;
    bool m_quit = false;
    std::thread m_thread;

    // The worker's alone.
    bool m_triedLoading = false;
    SimpleNew m_new = nullptr;
    SimpleWrite m_write = nullptr;
    SimpleDrain m_drain = nullptr;
    SimpleFree m_free = nullptr;
    QByteArray m_samples;
};

} // namespace

std::unique_ptr<SignalSound> NewSignalSound(std::function<void()> fallback) {
    return std::make_unique<PulseSignalSound>(std::move(fallback));
}
