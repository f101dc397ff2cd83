#pragma once

#include <libspeechd.h>

// speech-dispatcher's client library, opened when speech is first wanted: a
// start pays nothing for it, and a machine without it still starts, being told
// what is missing.
struct SpeechdLibrary {
    // The library's file, as the message about it missing names it.
    static constexpr char FileName[] = "libspeechd.so.2";

    // Opened at the first call, from any thread; null when the library or one of
    // its functions is missing.
    [[nodiscard]] static const SpeechdLibrary* Get();

    decltype(&::spd_open2) Open2 = nullptr;
    decltype(&::spd_get_client_id) GetClientId = nullptr;
    decltype(&::spd_close) Close = nullptr;
    decltype(&::spd_say) Say = nullptr;
    decltype(&::spd_cancel) Cancel = nullptr;
    decltype(&::spd_set_synthesis_voice) SetSynthesisVoice = nullptr;
    decltype(&::spd_set_notification_on) SetNotificationOn = nullptr;
    decltype(&::spd_set_voice_rate) SetVoiceRate = nullptr;
    decltype(&::spd_set_volume) SetVolume = nullptr;
    decltype(&::spd_set_language) SetLanguage = nullptr;
    decltype(&::spd_set_output_module) SetOutputModule = nullptr;
    decltype(&::spd_list_modules) ListModules = nullptr;
    decltype(&::free_spd_modules) FreeModules = nullptr;
    decltype(&::spd_get_output_module) GetOutputModule = nullptr;
    decltype(&::spd_list_synthesis_voices) ListSynthesisVoices = nullptr;
    decltype(&::free_spd_voices) FreeVoices = nullptr;
};
