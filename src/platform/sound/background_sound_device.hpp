#pragma once
// The sound device, opened on a thread of its own while the terminal is taken
// over and the title drawn. Opening it (loading the ALSA library, reading its
// configuration, probing the cards) costs about a millisecond, a third of the
// game's whole start-up; the first tone of a game comes seconds later, after the
// player count, the initials and the first roll.

#include <functional>
#include <memory>

#include "console/tone_sink.hpp"

namespace quintok {

// A sink that plays on OpenSoundDevice()'s sink once the opening has finished;
// the first tone waits for it.
std::unique_ptr<ToneSink> OpenSoundDeviceInBackground();
// The same for any way of opening a sink; returns before `open` has ended.
std::unique_ptr<ToneSink> OpenInBackground(std::function<std::unique_ptr<ToneSink>()> open);

}  // namespace quintok
