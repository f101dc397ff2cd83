#include "platform/joystick/sdljoysticksource.h"

#include "platform/joystick/sdllibrary.h"

#include <QMetaObject>

#include <chrono>
#include <map>
#include <span>

JoystickSource* NewSystemJoystickSource(QObject* parent) {
    return new SdlJoystickSource(parent);
}

SdlJoystickSource::SdlJoystickSource(QObject* parent)
    : JoystickSource(parent) {}

SdlJoystickSource::~SdlJoystickSource() {
    Stop();
}

QString SdlJoystickSource::Start() {
    if (IsStarted())
        return {};
    if (!SdlLibrary::Get())
        return QStringLiteral("Joysticks können nicht gelesen werden: die Bibliothek %1 fehlt "
                              "(Paket libsdl2-2.0-0).")
            .arg(QLatin1String(SdlLibrary::FileName));
    m_stop = false;
    const int generation = ++m_generation;
    m_thread = std::thread([this, generation] { Run(generation); });
    return {};
}

void SdlJoystickSource::Stop() {
    if (!IsStarted())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
    // What the stopped run queued is dropped.
    ++m_generation;
}

template <class Call> void SdlJoystickSource::Post(int generation, Call call) {
    QMetaObject::invokeMethod(
        this,
        [this, generation, call = std::move(call)] {
            if (generation == m_generation)
                call();
        },
        Qt::QueuedConnection);
}

void SdlJoystickSource::Run(int generation) {
    const SdlLibrary& sdl = *SdlLibrary::Get();
    // SIGINT and SIGTERM stay the program's own; a box for switches must work while another
    // window has the focus, as the serial lines do.
    sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl.SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (sdl.InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        const QString message = QStringLiteral("Joysticks können nicht gelesen werden: %1")
                                    .arg(QString::fromUtf8(sdl.GetError()));
        Post(generation, [this, message] { emit Failed(message); });
        return;
    }
    // Only buttons and devices are wanted: a stick that trembles must not fill the queue.
    for (Uint32 type : {SDL_JOYAXISMOTION, SDL_JOYBALLMOTION, SDL_JOYHATMOTION})
        sdl.EventState(type, SDL_IGNORE);
    sdl.FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    std::map<SDL_JoystickID, SDL_Joystick*> open;
    // Opens every device not open yet: at the start, and whenever one was added (its index is
    // only good until the next change, so the list is walked afresh).
    const auto openNew = [&] {
        for (int index = 0; index < sdl.NumJoysticks(); ++index) {
            const SDL_JoystickID id = sdl.DeviceInstanceId(index);
            if (id < 0 || open.count(id) > 0)
                continue;
            SDL_Joystick* joystick = sdl.JoystickOpen(index);
            if (!joystick)
                continue;
            const SDL_JoystickID opened = sdl.InstanceId(joystick);
            if (open.count(opened) > 0) {
                sdl.JoystickClose(joystick);
                continue;
            }
            open[opened] = joystick;
            char guid[33] = {};
            sdl.GuidString(sdl.JoystickGetGuid(joystick), guid, sizeof guid);
            const char* name = sdl.JoystickName(joystick);
            JoystickDevice device{qint32(opened), QString::fromUtf8(name ? name : ""),
                                  QString::fromLatin1(guid), qMax(0, sdl.NumButtons(joystick))};
            Post(generation, [this, device] { emit DeviceAdded(device); });
        }
    };
    openNew();
    Post(generation, [this] { emit Ready(); });

    for (;;) {
        sdl.PumpEvents();
        SDL_Event events[32];
        int count = 0;
        while ((count = sdl.PeepEvents(events, 32, SDL_GETEVENT, SDL_JOYAXISMOTION,
                                       SDL_JOYBATTERYUPDATED)) > 0) {
            for (const SDL_Event& event : std::span(events, size_t(count))) {
                switch (event.type) {
                case SDL_JOYDEVICEADDED:
                    openNew();
                    break;
                case SDL_JOYDEVICEREMOVED:
                    if (const auto found = open.find(event.jdevice.which); found != open.end()) {
                        sdl.JoystickClose(found->second);
                        open.erase(found);
                        const qint32 id = event.jdevice.which;
                        Post(generation, [this, id] { emit DeviceRemoved(id); });
                    }
                    break;
                case SDL_JOYBUTTONDOWN:
                case SDL_JOYBUTTONUP:
                    if (open.count(event.jbutton.which) > 0) {
                        const qint32 id = event.jbutton.which;
                        const int button = event.jbutton.button + 1;
                        const bool down = event.jbutton.state == SDL_PRESSED;
                        Post(generation,
                             [this, id, button, down] { emit ButtonChanged(id, button, down); });
                    }
                    break;
                default:
                    break;
                }
            }
        }
        // Nothing else is read: whatever else came is dropped.
        sdl.FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

        std::unique_lock lock(m_mutex);
        const int lookMs = open.empty() ? NoDeviceLookMs : DeviceLookMs;
        if (m_wake.wait_for(lock, std::chrono::milliseconds(lookMs), [this] { return m_stop; }))
            break;
    }
    for (const auto& [id, joystick] : open)
        sdl.JoystickClose(joystick);
    sdl.QuitSubSystem(SDL_INIT_JOYSTICK);
}
