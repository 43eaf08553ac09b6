/*
 * Checks TonePlayer against a fake device that records what it is given and can be slow, full or
 * broken. Each test plays tones through MakePlayer, whose player writes to a RecordingOutput, and
 * that appends samples and write times to a Recording owned by the test. The Recording is declared
 * outside the inner block, so the player is gone before most checks read it and nothing changes
 * under them.
 */
#include "console/sound/tone_player.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <future>
#include <limits>
#include <vector>

#include "sample_runs.hpp"

namespace quintok {
namespace {

using Clock = std::chrono::steady_clock;

struct Recording {
    std::vector<std::int16_t> samples;
    // When each write came and how many frames had been written before it.
    std::vector<std::pair<Clock::time_point, std::size_t>> writes;
    // Set on the first write, so that a test can wait until sound is under way.
    std::promise<void> first_write;
    int writes_after_failure = 0;
    bool discarded = false;
};

struct DeviceBehaviour {
    const char* name;
    std::size_t most_per_write = std::numeric_limits<std::size_t>::max();
    bool full_every_other_write = false;
    // A total over all writes, not a count of calls: with 300 the device takes 300 frames, and the
    // next call fails.
    std::size_t fail_after = std::numeric_limits<std::size_t>::max();
};

// A device that takes samples at once, as ALSA's null and file plugins do. It can
// also take only a few frames at a time, report a full buffer, or fail for good.
class RecordingOutput : public PcmOutput {
public:
    RecordingOutput(Recording& recording, DeviceBehaviour behaviour)
        : recording_(recording), behaviour_(behaviour) {}

    std::optional<std::size_t> Write(std::span<const std::int16_t> frames) override {
        auto& samples = recording_.samples;
        // A second set_value would throw, so the list must still be empty here, and the write is
        // recorded only afterwards.
        if (recording_.writes.empty()) recording_.first_write.set_value();
        recording_.writes.emplace_back(Clock::now(), samples.size());
        // Comes before failed_ is set below, so the call that first reports the failure is not
        // counted, only those after it.
        if (failed_) ++recording_.writes_after_failure;
        if (failed_ || samples.size() >= behaviour_.fail_after) {
            failed_ = true;
            return std::nullopt;
        }
        // Zero means full for now, where nullopt is final. Calls 2, 4, 6 and so on take nothing.
        if (behaviour_.full_every_other_write && ++calls_ % 2 == 0) return 0;
        // The subtraction cannot wrap, because a total at or past fail_after has returned above.
        // With fail_after 300 and 250 samples held, a write of 100 takes 50.
        const std::size_t taken =
            std::min({frames.size(), behaviour_.most_per_write, behaviour_.fail_after - samples.size()});
        samples.insert(samples.end(), frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(taken));
        return taken;
    }
    void Discard() override { recording_.discarded = true; }

private:
    Recording& recording_;
    const DeviceBehaviour behaviour_;
    bool failed_ = false;
    int calls_ = 0;
};

std::unique_ptr<TonePlayer> MakePlayer(Recording& recording, DeviceBehaviour behaviour = {"at once"}) {
    return std::make_unique<TonePlayer>(std::make_unique<RecordingOutput>(recording, behaviour));
}

constexpr std::size_t kTailFrames = kSampleRate / 50;  // a 20 ms device buffer of silence

TEST(TonePlayer, TonesReachTheDeviceInOrderWithTheirPausesAndAQuietTail) {
    const DeviceBehaviour devices[] = {{"at once"}, {"in dribs, full every other write", 100, true}};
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
        ASSERT_EQ(runs.size(), 6u);
        // At 48000 frames a second, 0.01 s is 480 frames, and 1000 Hz for that long is ten cycles
        // of two sign changes, so 20. The 32767 Hz tone comes out as silence. A tail follows only
        // where the queue ran dry, after the third tone and the last.
        const struct {
            bool silent;
            std::size_t length;
            int sign_changes;
        } expected[] = {{false, 480, 20}, {true, 240, 0}, {false, 480, 10},
                        {true, kTailFrames, 0}, {false, 480, 20}, {true, kTailFrames, 0}};
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].silent, expected[i].silent) << "run " << i;
            EXPECT_EQ(runs[i].length, expected[i].length) << "run " << i;
            EXPECT_NEAR(runs[i].sign_changes, expected[i].sign_changes, 1) << "run " << i;
        }
    }
}

TEST(TonePlayer, AFailedDeviceIsDroppedAndLaterTonesAreSilent) {
    Recording recording;
    {
        auto player = MakePlayer(recording, {"fails", std::numeric_limits<std::size_t>::max(), false, 300});
        player->Play(440, 0.05);
        player->WaitUntilWritten();
        player->Play(440, 0.05);
        player->Play(650, 0.5 / 18.2);
        // Must return although the device takes nothing more, or the test would hang.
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
        // At 48000 frames a second, a write 0.1 s after the first may find at most 7200 frames
        // (0.15 s) already written.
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
        // Without this wait the player could be destroyed before it wrote anything, and no tone
        // would be cut short.
        first_write.wait();
    }
    EXPECT_TRUE(recording.discarded);
    EXPECT_LT(recording.samples.size(), static_cast<std::size_t>(kSampleRate));
}

}  // namespace
}  // namespace quintok
