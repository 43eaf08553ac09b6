#pragma once
// A PCM output that records what it is given instead of playing it, and when.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <future>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/sound/pcm_output.hpp"

namespace quintok::testing {

struct Recording {
    using Clock = std::chrono::steady_clock;
    std::vector<std::int16_t> samples;
    // When each write came and how many frames had been written before it.
    std::vector<std::pair<Clock::time_point, std::size_t>> writes;
    std::promise<void> first_write;
    int writes_after_failure = 0;
    bool discarded = false;
};

struct DeviceBehaviour {
    const char* name;
    std::size_t most_per_write = std::numeric_limits<std::size_t>::max();
    bool full_every_other_write = false;
    std::size_t fail_after = std::numeric_limits<std::size_t>::max();
};

// A device that takes samples at once, as ALSA's null and file plugins do. It can
// also take only a few frames at a time, report a full buffer, or fail for good.
class RecordingOutput : public PcmOutput {
  public:
    explicit RecordingOutput(Recording& recording, DeviceBehaviour behaviour = {"at once"})
        : recording_(recording), behaviour_(behaviour) {}

    std::optional<std::size_t> Write(std::span<const std::int16_t> frames) override {
        auto& samples = recording_.samples;
        if (recording_.writes.empty()) recording_.first_write.set_value();
        recording_.writes.emplace_back(Recording::Clock::now(), samples.size());
        if (failed_) ++recording_.writes_after_failure;
        if (failed_ || samples.size() >= behaviour_.fail_after) {
            failed_ = true;
            return std::nullopt;
        }
        if (behaviour_.full_every_other_write && ++calls_ % 2 == 0) return 0;
        const std::size_t taken = std::min(
            {frames.size(), behaviour_.most_per_write, behaviour_.fail_after - samples.size()});
        samples.insert(samples.end(), frames.begin(),
                       frames.begin() + static_cast<std::ptrdiff_t>(taken));
        return taken;
    }
    void Discard() override { recording_.discarded = true; }

  private:
    Recording& recording_;
    const DeviceBehaviour behaviour_;
    bool failed_ = false;
    int calls_ = 0;
};

}  // namespace quintok::testing
