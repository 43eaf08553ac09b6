/*
 * Tries the ALSA library, then its default device; only when both open does a TonePlayer take
 * ownership of the output, at the sample rate the device was opened with.
 */
#include "platform/sound/sound_device.hpp"

#include "platform/sound/alsa_library.hpp"
#include "platform/sound/alsa_pcm.hpp"
#include "platform/sound/square_wave.hpp"
#include "platform/sound/tone_player.hpp"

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
