#pragma once

#include "platform/sound/signalsound.h"

// A sound for tests: it counts how often it was asked to play and, when given, tells the test
// at that moment.
class FakeSignalSound : public SignalSound {
public:
    void Play() override {
        ++Plays;
        if (OnPlay)
            OnPlay();
    }

    int Plays = 0;
    std::function<void()> OnPlay;
};
