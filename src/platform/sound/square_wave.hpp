#pragma once
// The speaker's voice as samples: the square wave a PC speaker makes, mono S16.

#include <cstddef>
#include <cstdint>
#include <span>

namespace quintok {

inline constexpr int kSampleRate = 48000;               // frames per second
inline constexpr std::int16_t kSquareAmplitude = 8000;  // a quarter of full scale

// How many frames a tone of the given length fills, to the nearest frame. A length
// that is not positive (NaN included) fills none.
std::size_t ToneFrames(double seconds, int sample_rate);

// 32767 Hz is the game's inaudible pause. Frequencies the sample rate cannot carry
// would fold back into an audible tone, so they are silent too.
bool IsSilentFrequency(double hertz, int sample_rate);

// Writes frames [first, first + out.size()) of a square wave that is high for the
// first half of each period from frame 0 on. Rendering a tone piece by piece gives
// the same samples as rendering it at once.
void RenderSquareWave(double hertz, int sample_rate, std::size_t first,
                      std::span<std::int16_t> out);

}  // namespace quintok
