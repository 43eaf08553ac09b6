#pragma once
// Where the tone player's samples go: a sound device, or a recorder in tests.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace quintok {

class PcmOutput {
  public:
    virtual ~PcmOutput() = default;
    // Hands mono frames to the device without blocking. Returns how many it took
    // (0 while its buffer is full), or nullopt once the device has failed for good.
    virtual std::optional<std::size_t> Write(std::span<const std::int16_t> frames) = 0;
    // Throws away whatever is buffered and not yet heard.
    virtual void Discard() = 0;
};

}  // namespace quintok
