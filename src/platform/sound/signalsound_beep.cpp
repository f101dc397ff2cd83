// Where no sound server is known, the signal is the system's own beep.
#include "platform/sound/signalsound.h"

namespace {

class BeepSignalSound : public SignalSound {
public:
    explicit BeepSignalSound(std::function<void()> beep)
        : m_beep(std::move(beep)) {}

    void Play() override {
        if (m_beep)
            m_beep();
    }

private:
    std::function<void()> m_beep;
};

} // namespace

std::unique_ptr<SignalSound> NewSignalSound(std::function<void()> fallback) {
    return std::make_unique<BeepSignalSound>(std::move(fallback));
}

std::unique_ptr<SignalSound> NewSignalSound(std::function<void()> fallback, QByteArray /*samples*/,
                                            const char* /*streamName*/) {
    return std::make_unique<BeepSignalSound>(std::move(fallback));
}
