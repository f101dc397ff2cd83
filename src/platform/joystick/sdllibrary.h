#pragma once

#include <SDL.h>

// SDL's library, opened when joysticks are first wanted: a start pays nothing for it, and a
// machine without it still starts, being told what is missing when a joystick is asked for.
// Only the joystick and event functions are used; SDL is never asked for video.
struct SdlLibrary {
    // The library's file, as the message about it missing names it.
    static constexpr char FileName[] = "libSDL2-2.0.so.0";

    // Opened at the first call, from any thread; null when the library or one of its functions
    // is missing.
    [[nodiscard]] static const SdlLibrary* Get();

    decltype(&::SDL_SetHint) SetHint = nullptr;
    decltype(&::SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&::SDL_GetError) GetError = nullptr;
    decltype(&::SDL_PumpEvents) PumpEvents = nullptr;
    decltype(&::SDL_PeepEvents) PeepEvents = nullptr;
    decltype(&::SDL_FlushEvents) FlushEvents = nullptr;
    decltype(&::SDL_EventState) EventState = nullptr;
    decltype(&::SDL_NumJoysticks) NumJoysticks = nullptr;
    decltype(&::SDL_JoystickGetDeviceInstanceID) DeviceInstanceId = nullptr;
    decltype(&::SDL_JoystickOpen) JoystickOpen = nullptr;
    decltype(&::SDL_JoystickClose) JoystickClose = nullptr;
    decltype(&::SDL_JoystickName) JoystickName = nullptr;
    decltype(&::SDL_JoystickGetGUID) JoystickGetGuid = nullptr;
    decltype(&::SDL_JoystickGetGUIDString) GuidString = nullptr;
    decltype(&::SDL_JoystickNumButtons) NumButtons = nullptr;
    decltype(&::SDL_JoystickInstanceID) InstanceId = nullptr;
    // The device file a joystick is read from (SDL 2.24 on); null where SDL cannot tell.
    decltype(&::SDL_JoystickPath) JoystickPath = nullptr;
};
