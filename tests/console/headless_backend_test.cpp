// The headless backend keeps the latest tones and beeps, not all of them: a run of
// thousands of games keeps its memory, and a game's own are all there.

#include "console/headless_backend.hpp"

#include <gtest/gtest.h>

namespace quintok {
namespace {

TEST(HeadlessBackendSounds, KeepsTheLatestWithinABound) {
    HeadlessBackend backend;
    constexpr std::size_t kMany = 5 * HeadlessBackend::kKeptSounds + 7;
    for (std::size_t n = 0; n < kMany; ++n) {
        backend.StartTone(static_cast<double>(n), 0.01);
        backend.Beep();
    }
    ASSERT_LE(backend.tones.size(), HeadlessBackend::kKeptSounds);
    ASSERT_LE(backend.beeps.size(), HeadlessBackend::kKeptSounds);
    // The latest, in order, at least half the bound of them.
    ASSERT_GE(backend.tones.size(), HeadlessBackend::kKeptSounds / 2);
    const std::size_t first = kMany - backend.tones.size();
    for (std::size_t i = 0; i < backend.tones.size(); ++i)
        ASSERT_EQ(backend.tones[i].hertz, static_cast<double>(first + i)) << "tone " << i;
}

}  // namespace
}  // namespace quintok
