#pragma once
// An ALSA playback device as a PCM output: mono S16 with a short buffer, written
// without blocking so that stopping never waits on the device.

#include <memory>

#include "platform/sound/alsa_library.hpp"
#include "platform/sound/pcm_output.hpp"

namespace quintok {

class AlsaPcm : public PcmOutput {
  public:
    // Null when the device cannot be opened or set up.
    static std::unique_ptr<AlsaPcm> Open(const AlsaLibrary& alsa, const char* device,
                                         int sample_rate);
    ~AlsaPcm() override;
    AlsaPcm(const AlsaPcm&) = delete;
    AlsaPcm& operator=(const AlsaPcm&) = delete;

    std::optional<std::size_t> Write(std::span<const std::int16_t> frames) override;
    void Discard() override;

  private:
    AlsaPcm(const AlsaLibrary& alsa, AlsaPcmHandle* pcm) : alsa_(alsa), pcm_(pcm) {}

    const AlsaLibrary& alsa_;
    AlsaPcmHandle* const pcm_;
    bool started_ = false;  // since the device was last prepared
};

}  // namespace quintok
