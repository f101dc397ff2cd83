#include "platform/joystick/sdljoysticksource.h"

#include "platform/joystick/sdllibrary.h"

#include <QMetaObject>

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <span>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {
constexpr char StopByte = 's';
constexpr char LookByte = 'l';
} // namespace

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
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return QStringLiteral("Joysticks können nicht gelesen werden: kein Weckkanal.");
    m_stopFd = pipeFds[1];
    const int wakeFd = pipeFds[0];
    const int generation = ++m_generation;
    m_thread = std::thread([this, generation, wakeFd] {
        Run(generation, wakeFd);
        close(wakeFd);
    });
    return {};
}

void SdlJoystickSource::Stop() {
    if (!IsStarted())
        return;
    const char stop = StopByte;
    [[maybe_unused]] const ssize_t written = write(m_stopFd, &stop, 1);
    m_thread.join();
    close(m_stopFd);
    m_stopFd = -1;
    // What the stopped run queued is dropped.
    ++m_generation;
}

void SdlJoystickSource::LookNow() {
    if (!IsStarted())
        return;
    const char look = LookByte;
    [[maybe_unused]] const ssize_t written = write(m_stopFd, &look, 1);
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

void SdlJoystickSource::Run(int generation, int wakeFd) {
    const SdlLibrary& sdl = *SdlLibrary::Get();
    // SIGINT and SIGTERM stay the program's own; a box for switches must work while another
    // window has the focus, as the serial lines do.
    sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl.SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Every device through the kernel's event devices, which this thread can sleep on; SDL's own
    // drivers for some game controllers read hidraw, where a controller reports without pause.
    sdl.SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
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

    struct Open {
        SDL_Joystick* joystick = nullptr;
        // Its device file, opened once more to be woken by it; -1 where there is none.
        int watch = -1;
    };
    std::map<SDL_JoystickID, Open> open;
    // evdev hands every reader its own copy of the events: what wakes this thread is still
    // there for SDL to read.
    const auto watch = [&](SDL_Joystick* joystick) {
        const char* path = sdl.JoystickPath ? sdl.JoystickPath(joystick) : nullptr;
        if (!path || std::string_view(path).rfind("/dev/input/", 0) != 0)
            return -1;
        return ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    };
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
            open[opened] = {joystick, watch(joystick)};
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
                        if (found->second.watch >= 0)
                            close(found->second.watch);
                        sdl.JoystickClose(found->second.joystick);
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

        std::vector<pollfd> watched{{wakeFd, POLLIN, 0}};
        std::vector<Open*> watchers{nullptr};
        bool unwatched = false;
        for (auto& [id, device] : open) {
            if (device.watch >= 0) {
                watched.push_back({device.watch, POLLIN, 0});
                watchers.push_back(&device);
            } else {
                unwatched = true;
            }
        }
        if (poll(watched.data(), watched.size(), unwatched ? DeviceLookMs : PlugLookMs) < 0 &&
            errno != EINTR)
            break;
        if (watched[0].revents != 0) {
            char bytes[16];
            const ssize_t count = read(wakeFd, bytes, sizeof bytes);
            if (count <= 0 ||
                std::string_view(bytes, size_t(count)).find(StopByte) != std::string_view::npos)
                break;
        }
        // This thread's copies are not wanted: SDL reads its own.
        for (size_t index = 1; index < watched.size(); ++index) {
            const pollfd& file = watched[index];
            if ((file.revents & POLLIN) != 0) {
                char drain[1024];
                while (read(file.fd, drain, sizeof drain) > 0) {
                }
            }
            // A file that went (the device is being pulled out) is looked at until SDL lets
            // the device go, instead of waking this thread without end.
            if ((file.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
                close(file.fd);
                watchers[index]->watch = -1;
            }
        }
    }
    for (const auto& [id, device] : open) {
        if (device.watch >= 0)
            close(device.watch);
        sdl.JoystickClose(device.joystick);
    }
    sdl.QuitSubSystem(SDL_INIT_JOYSTICK);
}
