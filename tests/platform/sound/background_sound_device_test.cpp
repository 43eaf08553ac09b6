#include "platform/sound/background_sound_device.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace quintok {
namespace {

struct RecordingSink : ToneSink {
    std::vector<std::pair<double, double>>* played;
    explicit RecordingSink(std::vector<std::pair<double, double>>* into) : played(into) {}
    void Play(double hertz, double seconds) override { played->emplace_back(hertz, seconds); }
};

TEST(BackgroundSoundDevice, StartUpDoesNotWaitForTheOpeningAndTheFirstTonesStillSoundInOrder) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::vector<std::pair<double, double>> played;
    std::thread::id opened_on;
    bool let_go_by_the_caller = false;
    const std::unique_ptr<ToneSink> sink = OpenInBackground([&]() -> std::unique_ptr<ToneSink> {
        opened_on = std::this_thread::get_id();
        // A slow device, held until the caller lets it go: an opening done before
        // returning to the caller would wait here in vain.
        let_go_by_the_caller =
            released.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
        return std::make_unique<RecordingSink>(&played);
    });
    release.set_value();
    sink->Play(150, 0.3 / 18.2);
    sink->Play(32767, 0.1 / 18.2);
    EXPECT_TRUE(let_go_by_the_caller);
    EXPECT_NE(opened_on, std::this_thread::get_id());
    EXPECT_EQ(played,
              (std::vector<std::pair<double, double>>{{150, 0.3 / 18.2}, {32767, 0.1 / 18.2}}));
}

// A player thread that cannot start (the process limit) or a device without
// memory: the tones are dropped and the game goes on.
TEST(BackgroundSoundDevice, ADeviceThatCannotBeOpenedPlaysSilent) {
    const std::function<std::unique_ptr<ToneSink>()> failing[] = {
        []() -> std::unique_ptr<ToneSink> {
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        },
        []() -> std::unique_ptr<ToneSink> { throw std::bad_alloc(); },
    };
    for (const auto& open : failing) {
        const std::unique_ptr<ToneSink> sink = OpenInBackground(open);
        ASSERT_NE(sink, nullptr);
        EXPECT_NO_THROW(sink->Play(150, 0.3 / 18.2));
        EXPECT_NO_THROW(sink->Play(650, 0.5 / 18.2));
    }
}

TEST(BackgroundSoundDevice, ASinkNeverPlayedEndsCleanly) {
    bool opened = false;
    {
        const auto sink = OpenInBackground([&] {
            opened = true;
            return std::unique_ptr<ToneSink>(new SilentToneSink);
        });
    }
    EXPECT_TRUE(opened) << "the opening finished before the sink was gone";
}

}  // namespace
}  // namespace quintok
