#include "platform/sound/tone_player.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <future>
#include <limits>
#include <thread>
#include <vector>

#include "recording_output.hpp"
#include "sample_runs.hpp"

namespace quintok {
namespace {

using Clock = std::chrono::steady_clock;
using testing::DeviceBehaviour;
using testing::Recording;
using testing::RecordingOutput;

std::unique_ptr<TonePlayer> MakePlayer(Recording& recording,
                                       DeviceBehaviour behaviour = {"at once"}) {
    return std::make_unique<TonePlayer>(std::make_unique<RecordingOutput>(recording, behaviour));
}

constexpr std::size_t kTailFrames = kSampleRate / 50;  // a 20 ms device buffer of silence
constexpr std::size_t kStartDelayFrames =
    kSampleRate * 15 / 1000;  // before a tone that finds it idle
constexpr std::size_t kPeriodFrames = kSampleRate / 200;

TEST(TonePlayer, TonesReachTheDeviceInOrderWithTheirPausesAndAQuietTail) {
    const DeviceBehaviour devices[] = {{"at once"},
                                       {"in dribs, full every other write", 100, true}};
    for (const DeviceBehaviour& device : devices) {
        SCOPED_TRACE(device.name);
        Recording recording;
        {
            auto player = MakePlayer(recording, device);
            player->Play(1000, 0.01);
            player->Play(32767, 0.005);
            player->Play(500, 0.01);
            player->WaitUntilWritten();
            player->Play(1000, 0.01);  // after the player has fallen quiet
            player->WaitUntilWritten();
        }
        const auto runs = testing::SplitIntoRuns(recording.samples);
        ASSERT_EQ(runs.size(), 7u);
        const struct {
            bool silent;
            std::size_t shortest;
            std::size_t longest;
            int sign_changes;
        } expected[] = {
            {true, kStartDelayFrames, kStartDelayFrames, 0},
            {false, 480, 480, 20},
            {true, 240, 240, 0},
            {false, 480, 480, 10},
            // The tail, then the start delay less what of the tail was still to be
            // heard when the next tone came: the tail is written a period at a time
            // when less than a period is left, so at most two periods.
            {true, kTailFrames + kStartDelayFrames - 2 * kPeriodFrames,
             kTailFrames + kStartDelayFrames, 0},
            {false, 480, 480, 20},
            {true, kTailFrames, kTailFrames, 0},
        };
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].silent, expected[i].silent) << "run " << i;
            EXPECT_GE(runs[i].length, expected[i].shortest) << "run " << i;
            EXPECT_LE(runs[i].length, expected[i].longest) << "run " << i;
            EXPECT_NEAR(runs[i].sign_changes, expected[i].sign_changes, 1) << "run " << i;
        }
    }
}

// A tone that comes before the one ahead of it has been heard follows it at once,
// even when it comes after that tone was all written.
TEST(TonePlayer, ATonePlayedInTimeFollowsWithoutSilenceBetween) {
    Recording recording;
    {
        auto player = MakePlayer(recording);
        const Clock::time_point start = Clock::now();
        player->Play(1000, 0.03);
        // The first tone is heard until 45 ms from now: 15 ms of start delay, then 30 ms.
        std::this_thread::sleep_until(start + std::chrono::milliseconds(30));
        player->Play(500, 0.01);
        player->WaitUntilWritten();
    }
    const auto runs = testing::SplitIntoRuns(recording.samples);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_FALSE(runs[1].silent);
    EXPECT_EQ(runs[1].length, 1440u + 480u);
}

TEST(TonePlayer, AFailedDeviceIsDroppedAndLaterTonesAreSilent) {
    Recording recording;
    {
        auto player =
            MakePlayer(recording, {"fails", std::numeric_limits<std::size_t>::max(), false, 300});
        player->Play(440, 0.05);
        player->WaitUntilWritten();
        player->Play(440, 0.05);
        player->Play(650, 0.5 / 18.2);
        player->WaitUntilWritten();
    }
    EXPECT_EQ(recording.samples.size(), 300u);
    EXPECT_EQ(recording.writes_after_failure, 0);
}

// A device that takes samples at once still gets them no faster than they are
// heard. A slow machine only makes the writer later, so the bound cannot flake.
TEST(TonePlayer, NeverWritesFarAheadOfTheClock) {
    Recording recording;
    {
        auto player = MakePlayer(recording);
        player->Play(440, 0.1);
        player->Play(32767, 0.05);
        player->Play(650, 0.05);
        player->WaitUntilWritten();
    }
    ASSERT_FALSE(recording.writes.empty());
    const Clock::time_point start = recording.writes.front().first;
    for (const auto& [when, frames_before] : recording.writes) {
        const std::chrono::duration<double> elapsed = when - start;
        EXPECT_LE(static_cast<double>(frames_before) / kSampleRate, elapsed.count() + 0.05);
    }
}

TEST(TonePlayer, QuittingDropsQueuedSoundInsteadOfWritingItAll) {
    Recording recording;
    auto first_write = recording.first_write.get_future();
    {
        auto player = MakePlayer(recording);
        player->Play(440, 10.0);
        player->Play(500, 10.0);
        first_write.wait();
    }
    EXPECT_TRUE(recording.discarded);
    EXPECT_LT(recording.samples.size(), static_cast<std::size_t>(kSampleRate));
}

}  // namespace
}  // namespace quintok
