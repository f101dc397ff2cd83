/*
 * Fills a table of SDL's functions by looking each one up by name at run time. Get() runs Load()
 * once and keeps its answer, a failure included: a library installed while the program runs is not
 * found until the program is started again.
 */
#include "platform/joystick/sdllibrary.h"

#include <dlfcn.h>

namespace {
// The target's own pointer type picks the cast; a name the library lacks leaves the target null
// and gives false.
template <typename Function> bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

const SdlLibrary* Load() {
    // Never closed again: SDL keeps state of its own between one start and the next.
    void* library = dlopen(SdlLibrary::FileName, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    static SdlLibrary functions;
    SdlLibrary& f = functions;
    // The chain stops at the first name not found and leaves the pointers after it null, so a
    // half-filled table must not be handed out.
    const bool complete = Find(library, "SDL_SetHint", f.SetHint) &&
                          Find(library, "SDL_InitSubSystem", f.InitSubSystem) &&
                          Find(library, "SDL_QuitSubSystem", f.QuitSubSystem) &&
                          Find(library, "SDL_GetError", f.GetError) &&
                          Find(library, "SDL_PumpEvents", f.PumpEvents) &&
                          Find(library, "SDL_PeepEvents", f.PeepEvents) &&
                          Find(library, "SDL_FlushEvents", f.FlushEvents) &&
                          Find(library, "SDL_EventState", f.EventState) &&
                          Find(library, "SDL_NumJoysticks", f.NumJoysticks) &&
                          Find(library, "SDL_JoystickGetDeviceInstanceID", f.DeviceInstanceId) &&
                          Find(library, "SDL_JoystickOpen", f.JoystickOpen) &&
                          Find(library, "SDL_JoystickClose", f.JoystickClose) &&
                          Find(library, "SDL_JoystickName", f.JoystickName) &&
                          Find(library, "SDL_JoystickGetGUID", f.JoystickGetGuid) &&
                          Find(library, "SDL_JoystickGetGUIDString", f.GuidString) &&
                          Find(library, "SDL_JoystickNumButtons", f.NumButtons) &&
                          Find(library, "SDL_JoystickInstanceID", f.InstanceId);
    if (!complete)
        return nullptr;
    // Optional, so the result is ignored: the table is usable without it, and a caller must test
    // JoystickPath for null first.
    Find(library, "SDL_JoystickPath", f.JoystickPath);
    return &functions;
}
} // namespace

const SdlLibrary* SdlLibrary::Get() {
    // C++ initialises a local static once even when threads arrive together: the others wait for
    // the one Load().
    static const SdlLibrary* const library = Load();
    return library;
}
