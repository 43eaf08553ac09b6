#include "platform/sound/alsa_pcm.hpp"

#include <bit>
#include <cerrno>

namespace quintok {
namespace {

// About four 5 ms periods: a tone starts soon after it is written.
constexpr unsigned kLatencyMicroseconds = 20000;
// Underruns and suspends are mended by ALSA's recovery; a device that keeps failing
// after that is gone.
constexpr int kWriteAttempts = 3;

constexpr int kNativeS16 = std::endian::native == std::endian::little
                               ? AlsaLibrary::kFormatS16LittleEndian
                               : AlsaLibrary::kFormatS16BigEndian;

}  // namespace

std::unique_ptr<AlsaPcm> AlsaPcm::Open(const AlsaLibrary& alsa, const char* device,
                                       int sample_rate) {
    AlsaPcmHandle* pcm = nullptr;
    if (alsa.pcm_open(&pcm, device, AlsaLibrary::kStreamPlayback, AlsaLibrary::kOpenNonBlocking) <
        0) {
        return nullptr;
    }
    const int set =
        alsa.pcm_set_params(pcm, kNativeS16, AlsaLibrary::kAccessReadWriteInterleaved, 1,
                            static_cast<unsigned>(sample_rate), 1, kLatencyMicroseconds);
    if (set < 0) {
        alsa.pcm_close(pcm);
        return nullptr;
    }
    return std::unique_ptr<AlsaPcm>(new AlsaPcm(alsa, pcm));
}

AlsaPcm::~AlsaPcm() {
    alsa_.pcm_close(pcm_);
}

std::optional<std::size_t> AlsaPcm::Write(std::span<const std::int16_t> frames) {
    for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
        const long written = alsa_.pcm_writei(pcm_, frames.data(), frames.size());
        if (written == -EAGAIN) return 0;
        if (written >= 0) {
            // The device would otherwise wait for a full buffer before it plays, and
            // a short tone alone never fills one.
            if (!started_ && written > 0) {
                alsa_.pcm_start(pcm_);  // refused harmlessly if the device started itself
                started_ = true;
            }
            return static_cast<std::size_t>(written);
        }
        if (alsa_.pcm_recover(pcm_, static_cast<int>(written), 1) < 0) return std::nullopt;
        started_ = false;
    }
    return std::nullopt;
}

void AlsaPcm::Discard() {
    alsa_.pcm_drop(pcm_);
}

}  // namespace quintok
