#pragma once

#include <QByteArray>

#include <functional>
#include <memory>

// A short, distinct sound that tells the user something without words (scanning has stopped
// and waits for a press). Play() returns at once and never blocks the caller's thread; a sound
// asked for while one is still playing is not queued up behind it.
class SignalSound {
public:
    virtual ~SignalSound() = default;
    virtual void Play() = 0;
};

// The sound of this platform. Nothing is loaded or started before the first Play(); where the
// sound cannot be played, `fallback` runs instead, on the thread that created the sound.
[[nodiscard]] std::unique_ptr<SignalSound> NewSignalSound(std::function<void()> fallback);
// The same, playing other samples in SignalTone's format (the call for help's alarm) under a
// stream name of its own, by which the sound server's mixer shows it.
[[nodiscard]] std::unique_ptr<SignalSound>
NewSignalSound(std::function<void()> fallback, QByteArray samples, const char* streamName);
