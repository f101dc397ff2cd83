#pragma once

#include <QtGlobal>
#include <memory>

// The desktop's keyboard auto-repeat for the logged-on user, on two small scales: the repeat
// speed from 0 (about 2.5 repetitions a second) to 31 (about 30), and the delay before the
// first repetition from 0 (about 250 ms) to 3 (about 1 s). Values beyond a scale are taken as
// its nearest end. Changes last while the desktop session does; none is stored in the user's
// profile. The rates noted by NoteRates are kept in the platform's own units, so that
// RestoreNotedRates gives back exactly what was in force, also values the scales cannot show.
class KeyboardRepeat {
public:
    static constexpr qint32 MaxSpeed = 31;
    static constexpr qint32 MaxDelay = 3;

    KeyboardRepeat() = default;
    virtual ~KeyboardRepeat() = default;
    KeyboardRepeat(const KeyboardRepeat&) = delete;
    KeyboardRepeat& operator=(const KeyboardRepeat&) = delete;

    // False where this desktop's rates cannot be set by a program (a Wayland session, no
    // display at all): then reads give 0 and nothing is changed.
    [[nodiscard]] virtual bool CanSetRates() const = 0;

    [[nodiscard]] virtual qint32 Speed() = 0;
    [[nodiscard]] virtual qint32 Delay() = 0;
    virtual void SetSpeed(qint32 speed) = 0;
    virtual void SetDelay(qint32 delay) = 0;

    // Notes the rates in force now; until RestoreNotedRates has run, they are put back even
    // when the program ends without closing (see StartRepeatGuardian).
    virtual void NoteRates() = 0;
    virtual void RestoreNotedRates() = 0;
};

// The backend of the desktop the application runs on. Call it once the application object
// exists. Where no backend can set rates, a FakeKeyboardRepeat that cannot set them.
[[nodiscard]] std::unique_ptr<KeyboardRepeat> CreateKeyboardRepeat();
