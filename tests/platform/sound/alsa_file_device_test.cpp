// The sound device through the real ALSA library, with the default device pointed
// at ALSA's file plugin so that what would be heard is recorded instead.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sound/alsa_library.hpp"
#include "platform/sound/sound_device.hpp"
#include "platform/sound/tone_player.hpp"
#include "sample_runs.hpp"

namespace quintok {
namespace {

namespace fs = std::filesystem;

// ALSA_CONFIG_PATH replaces the whole configuration, so it stands alone: the
// default device writes raw samples to a file and passes them on to nowhere.
class AlsaFileDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quintok-sound-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        recording_ = directory_ / "tones.raw";
        const fs::path config = directory_ / "asound.conf";
        std::ofstream(config) << "pcm.!default {\n"
                                 "    type file\n"
                                 "    slave.pcm { type null }\n"
                                 "    file \""
                              << recording_.string()
                              << "\"\n"
                                 "    format \"raw\"\n"
                                 "}\n";
        setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("ALSA_CONFIG_PATH");
        std::error_code ignored;
        fs::remove_all(directory_, ignored);
    }

    std::vector<std::int16_t> RecordedSamples() const {
        std::ifstream file(recording_, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
        std::vector<std::int16_t> samples(bytes.size() / 2);  // S16 in the machine's byte order
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
        return samples;
    }

    fs::path directory_;
    fs::path recording_;
};

TEST_F(AlsaFileDeviceTest, RecordsTheFiveClicksOfARollInOrder) {
    if (LoadAlsaLibrary() == nullptr)
        GTEST_SKIP() << "the ALSA runtime libasound.so.2 is not installed";
    {
        const std::unique_ptr<ToneSink> sink = OpenSoundDevice();
        auto* player = dynamic_cast<TonePlayer*>(sink.get());
        ASSERT_NE(player, nullptr) << "the file device did not open: the sink is silent";
        for (int die = 1; die <= 5; ++die) {
            player->Play(150, 0.3 / 18.2);
            player->Play(32767, 0.1 / 18.2);
        }
        player->WaitUntilWritten();
    }
    const auto runs = testing::SplitIntoRuns(RecordedSamples());
    ASSERT_EQ(runs.size(), 11u) << "the start delay, then five clicks, each followed by silence";
    EXPECT_TRUE(runs[0].silent);
    for (std::size_t die = 0; die < 5; ++die) {
        SCOPED_TRACE(::testing::Message() << "die " << die + 1);
        const testing::SampleRun& click = runs[2 * die + 1];
        const testing::SampleRun& pause = runs[2 * die + 2];
        EXPECT_FALSE(click.silent);
        EXPECT_EQ(click.length, 791u);  // 0.3 tick at 48 kHz
        EXPECT_NEAR(click.sign_changes, 2 * 150 * 791 / 48000.0, 1.0);
        EXPECT_TRUE(pause.silent);
        if (die < 4)
            EXPECT_EQ(pause.length, 264u);  // 0.1 tick; the last runs on into the tail
        else
            EXPECT_GE(pause.length, 264u);
    }
}

}  // namespace
}  // namespace quintok
