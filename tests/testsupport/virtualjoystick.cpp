/*
 * Attaches a virtual device to SDL, opens it and keeps its instance ID and GUID; Press and Unplug
 * work through the open handle and do nothing without one.
 */
#include "testsupport/virtualjoystick.h"

#include <SDL.h>

void VirtualJoystick::Init() {
    // SDL reads the hint while starting up, so it comes first.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
}

VirtualJoystick::VirtualJoystick(const QString& name, int buttons, quint16 product) {
    // Must outlive the attach call, as desc.name points into it.
    const QByteArray utf8 = name.toUtf8();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.nbuttons = Uint16(buttons);
    desc.vendor_id = 0x1209; // pid.codes, for open hardware
    desc.product_id = product;
    desc.name = utf8.constData();
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0)
        return;
    m_joystick = SDL_JoystickOpen(index);
    if (!m_joystick)
        return;
    m_id = SDL_JoystickInstanceID(m_joystick);
    // Room for 32 hex digits and the terminating zero.
    char guid[33] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(m_joystick), guid, sizeof guid);
    m_guid = QString::fromLatin1(guid);
}

VirtualJoystick::~VirtualJoystick() {
    Unplug();
}

void VirtualJoystick::Press(int button, bool down) {
    // SDL counts from 0: button 1 is its button 0.
    if (m_joystick)
        SDL_JoystickSetVirtualButton(m_joystick, button - 1, down ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualJoystick::Unplug() {
    if (!m_joystick)
        return;
    SDL_JoystickClose(m_joystick);
    m_joystick = nullptr;
    // Device indices shift as devices come and go, so the current one is looked up by instance ID.
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_JoystickGetDeviceInstanceID(index) == m_id) {
            SDL_JoystickDetachVirtual(index);
            break;
        }
    }
}
