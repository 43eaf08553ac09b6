#pragma once
// Where the console's tones go on a real machine: a sound device, or nowhere.

#include <memory>

namespace quintok {

class ToneSink {
  public:
    virtual ~ToneSink() = default;
    // Starts a tone now; returns at once while it sounds. 32767 Hz is silence.
    virtual void Play(double hertz, double seconds) = 0;
};

// For machines without a sound device: the timing stays the console's.
class SilentToneSink : public ToneSink {
  public:
    void Play(double, double) override {}
};

}  // namespace quintok
