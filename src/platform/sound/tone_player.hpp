#pragma once
// Plays tones on a PCM output from a thread of its own, so Play returns at once.
// A tone that comes while the one before it is still to be heard sounds straight
// after it; one that finds the player idle starts a few milliseconds later than
// asked, so that the tones after it can follow without a break. The console
// decides when tones are started, the player only keeps them in order.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "console/tone_sink.hpp"
#include "platform/sound/pcm_output.hpp"
#include "platform/sound/square_wave.hpp"

namespace quintok {

class TonePlayer : public ToneSink {
  public:
    explicit TonePlayer(std::unique_ptr<PcmOutput> output, int sample_rate = kSampleRate);
    // Stops at once: sound still queued is dropped, not waited for.
    ~TonePlayer() override;
    TonePlayer(const TonePlayer&) = delete;
    TonePlayer& operator=(const TonePlayer&) = delete;

    void Play(double hertz, double seconds) override;
    // Returns when every tone played so far, and the silence after the last one,
    // has been handed to the output, or the output has failed.
    void WaitUntilWritten();

  private:
    using Clock = std::chrono::steady_clock;

    struct Tone {
        double hertz = 0.0;
        std::size_t frames = 0;
        std::size_t written = 0;
        bool Sounding() const { return written < frames; }
    };

    // When the frames written so far will have been heard, by the clock.
    struct Stream {
        Clock::time_point start;
        std::size_t frames = 0;
    };

    void Run();
    // Sleeps, unless woken to stop, until the stream is only `lead` ahead of now.
    // False when there was nothing to wait for.
    bool WaitForRoom(std::unique_lock<std::mutex>& lock, Stream& stream, Clock::duration lead,
                     bool wake_for_tone);
    Clock::time_point StreamEnd(const Stream& stream) const;
    // The frames from the stream's end to the given time; 0 if the stream reaches past it.
    std::size_t FramesUntil(const Stream& stream, Clock::time_point when) const;

    const std::unique_ptr<PcmOutput> output_;
    const int sample_rate_;
    const std::size_t period_frames_;
    const std::size_t tail_frames_;

    std::mutex mutex_;
    std::condition_variable wake_;     // a tone was queued, or the player is stopping
    std::condition_variable written_;  // the writer has caught up, or the output failed
    std::deque<Tone> queue_;
    bool busy_ = false;  // the writer has a tone or the silence after it under way
    bool failed_ = false;
    bool stopping_ = false;

    std::thread writer_;  // last, so it starts after everything it uses exists
};

}  // namespace quintok
