/*
 * Picks where tones go: a player over the default ALSA device when both the library and the device
 * open, otherwise a silent sink, so callers get a usable object either way.
 */
#include "console/sound/sound_device.hpp"

#include "console/sound/alsa_library.hpp"
#include "console/sound/alsa_pcm.hpp"
#include "console/sound/square_wave.hpp"
#include "console/sound/tone_player.hpp"

namespace quintok {

std::unique_ptr<ToneSink> OpenSoundDevice() {
    if (const AlsaLibrary* alsa = LoadAlsaLibrary()) {
        if (auto pcm = AlsaPcm::Open(*alsa, "default", kSampleRate)) {
            return std::make_unique<TonePlayer>(std::move(pcm), kSampleRate);
        }
    }
    return std::make_unique<SilentToneSink>();
}

}  // namespace quintok
