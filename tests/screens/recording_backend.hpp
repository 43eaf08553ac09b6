#pragma once
// A headless backend that keeps every presented screen with its time, and can
// stall its clock as a busy machine would.

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "console/headless_backend.hpp"

namespace quintok::testing {

class RecordingBackend : public HeadlessBackend {
  public:
    struct Frame {
        double time;
        Screen screen;
    };

    // The clock jumps by the seconds while frame number `frame` (1-based) is shown.
    void StallAt(std::size_t frame, double seconds) {
        stall_frame_ = frame;
        stall_seconds_ = seconds;
    }

    void Present(const Screen& screen) override {
        frames.push_back({Now(), screen});
        if (frames.size() == stall_frame_) lag_ += stall_seconds_;
        HeadlessBackend::Present(screen);
    }
    double Now() override { return HeadlessBackend::Now() + lag_; }
    void WaitForInput(std::optional<double> deadline, std::deque<Key>& keys) override {
        if (deadline) *deadline -= lag_;
        HeadlessBackend::WaitForInput(deadline, keys);
    }

    std::vector<Frame> frames;

  private:
    std::size_t stall_frame_ = 0;
    double stall_seconds_ = 0.0;
    double lag_ = 0.0;
};

}  // namespace quintok::testing
