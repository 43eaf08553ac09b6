#include "platform/sound/square_wave.hpp"

#include <algorithm>
#include <cmath>

namespace quintok {
namespace {

constexpr double kInaudibleHertz = 32767.0;
// Keeps the conversion to a frame count defined for any length the game could ask.
constexpr double kLongestToneSeconds = 3600.0;

}  // namespace

std::size_t ToneFrames(double seconds, int sample_rate) {
    if (!(seconds > 0.0)) return 0;
    const double frames = std::round(std::min(seconds, kLongestToneSeconds) * sample_rate);
    return static_cast<std::size_t>(frames);
}

bool IsSilentFrequency(double hertz, int sample_rate) {
    return !(hertz > 0.0 && hertz < kInaudibleHertz && hertz < sample_rate / 2.0);
}

void RenderSquareWave(double hertz, int sample_rate, std::size_t first,
                      std::span<std::int16_t> out) {
    if (IsSilentFrequency(hertz, sample_rate)) {
        std::ranges::fill(out, std::int16_t{0});
        return;
    }
    const double halves_per_frame = 2.0 * hertz / sample_rate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Computed from the absolute frame so the phase carries across pieces.
        const double halves = static_cast<double>(first + i) * halves_per_frame;
        const bool high = std::fmod(halves, 2.0) < 1.0;
        out[i] = high ? kSquareAmplitude : static_cast<std::int16_t>(-kSquareAmplitude);
    }
}

}  // namespace quintok
