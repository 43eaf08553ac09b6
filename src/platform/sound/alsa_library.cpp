#include "platform/sound/alsa_library.hpp"

#include <dlfcn.h>

#include <bit>
#include <optional>

namespace quintok {
namespace {

// ALSA reports a missing card ("cannot find card '0'") on stderr, which would land
// on the player's screen; the game has no use for the messages.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
    void* symbol = dlsym(library, name);
    if (symbol == nullptr) return false;
    function = std::bit_cast<Function>(symbol);
    return true;
}

std::optional<AlsaLibrary> Load() {
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return std::nullopt;
    AlsaLibrary alsa{};
    const bool complete = Resolve(library, "snd_pcm_open", alsa.pcm_open) &&
                          Resolve(library, "snd_pcm_set_params", alsa.pcm_set_params) &&
                          Resolve(library, "snd_pcm_writei", alsa.pcm_writei) &&
                          Resolve(library, "snd_pcm_recover", alsa.pcm_recover) &&
                          Resolve(library, "snd_pcm_start", alsa.pcm_start) &&
                          Resolve(library, "snd_pcm_drop", alsa.pcm_drop) &&
                          Resolve(library, "snd_pcm_close", alsa.pcm_close) &&
                          Resolve(library, "snd_lib_error_set_handler", alsa.lib_error_set_handler);
    if (!complete) {
        dlclose(library);
        return std::nullopt;
    }
    alsa.lib_error_set_handler(IgnoreAlsaError);
    return alsa;  // the library stays loaded for the life of the process
}

}  // namespace

const AlsaLibrary* LoadAlsaLibrary() {
    static const std::optional<AlsaLibrary> alsa = Load();
    return alsa ? &*alsa : nullptr;
}

}  // namespace quintok
