#pragma once
// A headless console on the machine's clock: scripted keys are all there at once,
// and a wait without a key sleeps as the terminal sleeps, with poll() in whole
// milliseconds rounded up, so every wake-up comes a little late. For games that
// meet other processes at the file's lock and for tones on a real player.

#include <poll.h>

#include <chrono>
#include <cmath>
#include <deque>
#include <optional>

#include "console/headless_backend.hpp"
#include "console/tone_sink.hpp"

namespace quintok::testing {

class RealClockBackend : public HeadlessBackend {
  public:
    // Tones go to the sink as well as into the record, when there is one.
    explicit RealClockBackend(ToneSink* sink = nullptr) : sink_(sink) {}

    void Present(const Screen& screen) override {
        ++presents;
        if (on_present) on_present(screen, Now());
    }
    void WaitForInput(std::optional<double> deadline, std::deque<Key>& keys) override {
        const std::size_t before = keys.size();
        PollInput(keys);
        if (keys.size() > before) return;
        if (!deadline) throw ScriptExhausted{};
        while (Now() < *deadline)
            poll(nullptr, 0, static_cast<int>(std::ceil((*deadline - Now()) * 1000)));
    }
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void StartTone(double hertz, double seconds) override {
        HeadlessBackend::StartTone(hertz, seconds);
        if (sink_ != nullptr) sink_->Play(hertz, seconds);
    }

  private:
    ToneSink* sink_;
};

}  // namespace quintok::testing
