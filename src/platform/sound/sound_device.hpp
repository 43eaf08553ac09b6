#pragma once
// The machine's speaker for the terminal backend's tones.

#include <memory>

#include "console/tone_sink.hpp"

namespace quintok {

// ALSA's default playback device when it can be opened, otherwise a silent sink.
// Prints nothing either way.
std::unique_ptr<ToneSink> OpenSoundDevice();

}  // namespace quintok
