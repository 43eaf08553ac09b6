// The game's own tone sequences, through the console and the tone player on the real
// clock, into a recording device: the frames a listener hears between the tones and
// when the dice appear. Sleeps on the real clock for about a third of a second.
// The exact timing is the console's on the virtual clock and the player's with
// tones queued at once (their own tests); here, where the machine's wake-ups decide,
// the margins are those a machine loaded to twice its cores still meets.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numeric>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

#include "coach/coach.hpp"
#include "console/console.hpp"
#include "console/headless_backend.hpp"
#include "dice/dice.hpp"
#include "phases/roll_phase.hpp"
#include "phases/scoring_phase.hpp"
#include "platform/sound/tone_player.hpp"
#include "recording_output.hpp"
#include "sample_runs.hpp"
#include "scoring/score_card.hpp"
#include "state/game.hpp"
#include "support/real_clock_backend.hpp"
#include "support/table_sources.hpp"

namespace quintok {
namespace {

constexpr double kTick = 1.0 / 18.2;
// The game wakes for each tone, and a loaded machine may wake it late: a gap longer
// than asked by up to two clicks still sounds as one roll to the ear.
constexpr std::size_t kLoadedToleranceFrames = kSampleRate * 40 / 1000;
// The fifth die drawn at most this long after its click ended: a roll that ends
// when it sounds ended, to the eye.
constexpr double kDieLateAtMost = 0.1;

std::size_t Frames(double ticks) {
    return static_cast<std::size_t>(std::lround(ticks * kTick * kSampleRate));
}

// The sound of one sequence: stretches of sound and the silences between them.
struct Sequence {
    std::vector<std::size_t> sounds;
    std::vector<std::size_t> gaps;
    std::size_t SoundFrames() const {
        return std::accumulate(sounds.begin(), sounds.end(), std::size_t{0});
    }
    std::size_t GapFrames() const {
        return std::accumulate(gaps.begin(), gaps.end(), std::size_t{0});
    }
};

// The sound of the frames from `begin` to `end`, the player's silence before the first
// tone and after the last left out.
Sequence SequenceIn(const std::vector<std::int16_t>& samples, std::size_t begin, std::size_t end) {
    std::vector<testing::SampleRun> runs =
        testing::SplitIntoRuns(std::span(samples).subspan(begin, end - begin));
    while (!runs.empty() && runs.back().silent) runs.pop_back();
    Sequence sequence;
    bool sounded = false;
    for (const testing::SampleRun& run : runs) {
        if (!run.silent) {
            sequence.sounds.push_back(run.length);
            sounded = true;
        } else if (sounded) {
            sequence.gaps.push_back(run.length);
        }
    }
    return sequence;
}

// Until the device has played everything out, as when a player takes a moment
// between two commands: the next tone finds the player idle.
// Returns how many frames the device has been given by then: where the next sequence
// begins.
std::size_t FallQuiet(TonePlayer& player, const testing::Recording& recording) {
    player.WaitUntilWritten();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    return recording.samples.size();
}

TEST(GameTones, RollTogglesAndEnterSoundWithTheSilencesAskedInOrder) {
    testing::Recording recording;
    auto player =
        std::make_unique<TonePlayer>(std::make_unique<testing::RecordingOutput>(recording));
    testing::RealClockBackend backend(player.get());
    struct Frame {
        double time;
        Screen screen;
    };
    std::vector<Frame> frames;  // every screen shown, with the time it was shown
    backend.on_present = [&](const Screen& shown, double time) { frames.push_back({time, shown}); };
    Console con(backend);
    Game game{con, {}};
    const auto coach = InstallCoach(game, testing::SharedStrategyTable(), false);
    GameState& state = game.state;
    state.ResetPlayers(1);
    state.ResetScoreTable();
    state.CurrentPlayer = 1;
    con.SetColour(14, 1, 1);
    con.ClearScreen();
    DrawScoreCard(con);
    con.SeedRandom(3);

    // A roll of five dice, as the key that asks for it is read.
    state.Dice = {0, RollMarker, RollMarker, RollMarker, RollMarker, RollMarker};
    state.RollCount = 1;
    frames.clear();
    const double roll_start = con.Now();
    RollDice(game);
    con.Present();  // as the roll phase does when it waits for the next key
    const std::size_t roll_end = FallQuiet(*player, recording);
    double fifth_die = 0.0;
    for (const auto& frame : frames) {
        if (frame.screen.At(19, 6).attribute.Background() == kRed) {
            fifth_die = frame.time;
            break;
        }
    }

    // Two toggles typed together, then R.
    backend.PushKeys("12R");
    RollPhaseCommands(game);
    const std::size_t toggles_end = FallQuiet(*player, recording);

    // Enter in the scoring phase; the key after it ends the one-second pause.
    state.RollCount = 3;
    backend.PushKeys("\rx");
    ScoringPhase(game);
    const std::size_t enter_end = FallQuiet(*player, recording);
    player.reset();

    const Sequence roll = SequenceIn(recording.samples, 0, roll_end);
    EXPECT_EQ(roll.sounds, std::vector<std::size_t>(5, Frames(0.3))) << "five clicks of 0.3 tick";
    ASSERT_EQ(roll.gaps.size(), 4u);
    for (std::size_t gap : roll.gaps) {
        EXPECT_GE(gap, Frames(0.1)) << "0.1 tick between two clicks";
        EXPECT_LT(gap, Frames(0.1) + kLoadedToleranceFrames) << "0.1 tick between two clicks";
    }
    // Drawn when its click has ended: four clicks with their pauses and a fifth click,
    // 104.4 ms, and a late wake-up.
    const double ideal = 4 * 0.4 * kTick + 0.3 * kTick;
    EXPECT_GE(fifth_die - roll_start, ideal);
    EXPECT_LT(fifth_die - roll_start, ideal + kDieLateAtMost)
        << "the fifth die, in seconds after the roll began";

    const Sequence toggles = SequenceIn(recording.samples, roll_end, toggles_end);
    EXPECT_EQ(toggles.SoundFrames(), 2 * Frames(0.5)) << "two toggles of 0.5 tick";
    EXPECT_LT(toggles.GapFrames(), kLoadedToleranceFrames) << "the toggles sound back to back";

    const Sequence enter = SequenceIn(recording.samples, toggles_end, enter_end);
    EXPECT_EQ(enter.SoundFrames(), Frames(0.3) + Frames(0.2))
        << "500 Hz for 0.3 tick, 400 Hz for 0.2";
    EXPECT_LT(enter.GapFrames(), kLoadedToleranceFrames)
        << "the two tones of Enter sound back to back";
}

}  // namespace
}  // namespace quintok
