/*
 * Checks the length and the shape of rendered tones. ToneFrames turns seconds into a frame count,
 * and RenderSquareWave fills a buffer of that size; the tests then judge the samples by sign
 * changes, run lengths and amplitude rather than against stored waveforms. Tones that cannot be
 * heard must still fill their time with zeros, and a tone rendered in pieces must equal the same
 * tone rendered in one call.
 */
#include "platform/sound/square_wave.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "sample_runs.hpp"

namespace quintok {
namespace {

constexpr double kTicksPerSecond = 18.2;

std::vector<std::int16_t> Render(double hertz, std::size_t frames, int rate = kSampleRate) {
    std::vector<std::int16_t> samples(frames);
    RenderSquareWave(hertz, rate, 0, samples);
    return samples;
}

TEST(ToneFrames, FractionsOfATickRoundToTheNearestFrame) {
    struct Case {
        double ticks;
        int rate;
        std::size_t frames;
    };
    // 0.1 tick is 0.1 / 18.2 * 48000 = 263.7 frames, so 264 shows rounding where truncation would
    // give 263; 0.2 tick is 527.5 less a little and stays 527.
    const Case cases[] = {
        {0.3, 48000, 791}, {0.1, 48000, 264},    {0.5, 48000, 1319},
        {0.2, 48000, 527}, {18.2, 48000, 48000}, {0.3, 8000, 132},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToneFrames(c.ticks / kTicksPerSecond, c.rate), c.frames)
            << c.ticks << " ticks at " << c.rate;
    }
}

TEST(ToneFrames, LengthsThatAreNotPositiveFillNothing) {
    // NaN compares false with everything, so a plain "seconds <= 0" test would let it through.
    for (double seconds : {0.0, -0.5, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(ToneFrames(seconds, kSampleRate), 0u) << seconds;
    }
}

TEST(RenderSquareWave, SignChangesAndHalfPeriodsGiveTheFrequency) {
    struct Case {
        double hertz;
        double seconds;
        int rate;
    };
    const Case cases[] = {
        {150, 0.3 / kTicksPerSecond, 48000},
        {650, 0.5 / kTicksPerSecond, 48000},
        {500, 0.3 / kTicksPerSecond, 48000},
        {400, 0.2 / kTicksPerSecond, 48000},
        {440, 1.0, 48000},
        {1000, 0.25, 44100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.hertz << " Hz for " << c.seconds << " s at " << c.rate);
        const auto samples = Render(c.hertz, ToneFrames(c.seconds, c.rate), c.rate);
        // 440 Hz for one second has 880 half periods but about 879 changes between them, hence the
        // tolerance of one.
        const double half_periods = 2.0 * c.hertz * static_cast<double>(samples.size()) / c.rate;
        EXPECT_NEAR(testing::CountSignChanges(samples), half_periods, 1.0);

        // Every whole half period lasts rate / (2 f) frames, to within a frame.
        std::size_t run = 1;
        // run counts the equal samples before i; the reset to 0 becomes 1 through the loop's
        // ++run. The last run, which may be cut short, is never measured.
        for (std::size_t i = 1; i < samples.size(); ++i, ++run) {
            ASSERT_EQ(std::abs(samples[i]), kSquareAmplitude);
            if (samples[i] == samples[i - 1]) continue;
            EXPECT_NEAR(static_cast<double>(run), c.rate / (2.0 * c.hertz), 1.0);
            run = 0;
        }
    }
}

TEST(RenderSquareWave, InaudibleFrequenciesAreSilenceOfTheFullLength) {
    // 32767 Hz is the game's pause; 30000 Hz cannot be carried at 48 kHz.
    for (double hertz : {32767.0, 30000.0, 0.0, -150.0}) {
        const std::size_t frames = ToneFrames(0.1 / kTicksPerSecond, kSampleRate);
        // Filled with ones so that a renderer that leaves the buffer untouched fails.
        std::vector<std::int16_t> samples(frames, 1);
        RenderSquareWave(hertz, kSampleRate, 0, samples);
        EXPECT_EQ(samples, std::vector<std::int16_t>(264, 0)) << hertz;
    }
}

TEST(RenderSquareWave, PiecesJoinIntoTheWholeTone) {
    const auto whole = Render(650, 2000);
    std::vector<std::int16_t> pieced(whole.size());
    // 240 frames is no multiple of the 36.9-frame half period, so a piece that restarted the wave
    // instead of continuing from first would differ. The last piece has only 80 frames.
    for (std::size_t first = 0; first < pieced.size(); first += 240) {
        const std::size_t count = std::min<std::size_t>(240, pieced.size() - first);
        RenderSquareWave(650, kSampleRate, first, std::span(pieced).subspan(first, count));
    }
    EXPECT_EQ(pieced, whole);
}

}  // namespace
}  // namespace quintok
