/*
 * Binds speech-dispatcher's client functions at run time, so the program need not link against the
 * library. The first call to Get runs Load, which looks up one symbol for each field of a static
 * table; later calls return the stored pointer. Callers get a complete table or null, nothing in
 * between.
 */
#include "platform/speech/speechdlibrary.h"

#include <dlfcn.h>

namespace {
template <typename Function> bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

const SpeechdLibrary* Load() {
    // Never closed again: the library keeps a thread of its own for each
    // connection.
    void* library = dlopen(SpeechdLibrary::FileName, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    // Static, since the returned pointer outlives this call.
    static SpeechdLibrary functions;
    SpeechdLibrary& f = functions;
    // The chain stops at the first missing symbol and leaves the later fields null, which is why
    // an incomplete table is not handed out.
    const bool complete = Find(library, "spd_open2", f.Open2) &&
                          Find(library, "spd_get_client_id", f.GetClientId) &&
                          Find(library, "spd_close", f.Close) && Find(library, "spd_say", f.Say) &&
                          Find(library, "spd_cancel", f.Cancel) &&
                          Find(library, "spd_set_synthesis_voice", f.SetSynthesisVoice) &&
                          Find(library, "spd_set_notification_on", f.SetNotificationOn) &&
                          Find(library, "spd_set_voice_rate", f.SetVoiceRate) &&
                          Find(library, "spd_set_volume", f.SetVolume) &&
                          Find(library, "spd_set_language", f.SetLanguage) &&
                          Find(library, "spd_set_output_module", f.SetOutputModule) &&
                          Find(library, "spd_list_modules", f.ListModules) &&
                          Find(library, "free_spd_modules", f.FreeModules) &&
                          Find(library, "spd_get_output_module", f.GetOutputModule) &&
                          Find(library, "spd_list_synthesis_voices", f.ListSynthesisVoices) &&
                          Find(library, "free_spd_voices", f.FreeVoices);
    return complete ? &functions : nullptr;
}
} // namespace

const SpeechdLibrary* SpeechdLibrary::Get() {
    // Initialised once, even when threads race here. A null result is kept too, so a library
    // installed later is found only after a restart.
    static const SpeechdLibrary* const library = Load();
    return library;
}
