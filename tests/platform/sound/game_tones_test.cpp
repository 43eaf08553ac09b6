// The game's own tone sequences, through the console and the tone player on the real
// clock, into a recording device: the frames a listener hears between the tones and
// when the dice appear. Sleeps on the real clock for about a third of a second.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numeric>
#include <string_view>
#include <thread>
#include <vector>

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

namespace quintok {
namespace {

constexpr double kTick = 1.0 / 18.2;
// One 5 ms block of the player at 48 kHz: the most by which a gap may exceed what the
// game asked for, as a wake-up late by a few milliseconds on a busy machine may cost.
constexpr std::size_t kToleranceFrames = 240;
// A wake-up rounded up to the next millisecond, and a little more on a busy machine.
constexpr double kOneWakeUpLate = 0.003;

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

// Sequences are told apart by a silence at least as long as the player's 20 ms tail.
std::vector<Sequence> SplitIntoSequences(const std::vector<std::int16_t>& samples) {
    std::vector<Sequence> sequences;
    bool separated = true;
    for (const testing::SampleRun& run : testing::SplitIntoRuns(samples)) {
        if (run.silent && run.length >= kSampleRate / 50) {
            separated = true;
        } else if (run.silent) {
            if (!sequences.empty()) sequences.back().gaps.push_back(run.length);
        } else {
            if (separated) sequences.emplace_back();
            separated = false;
            sequences.back().sounds.push_back(run.length);
        }
    }
    return sequences;
}

// Until the device has played everything out, as when a player takes a moment
// between two commands: the next tone finds the player idle.
void FallQuiet(TonePlayer& player) {
    player.WaitUntilWritten();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

TEST(GameTones, RollTogglesAndEnterSoundWithExactlyTheSilencesAsked) {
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
    GameState& state = game.state;
    state.ResetPlayers(1);
    state.ResetScoreTable();
    state.LoadCategoryRows();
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
    FallQuiet(*player);
    double fifth_die = 0.0;
    for (const auto& frame : frames) {
        if (frame.screen.At(19, 6).attribute.Background() == 4) {
            fifth_die = frame.time;
            break;
        }
    }

    // Two toggles typed together, then R.
    backend.PushKeys("12R");
    RollPhaseCommands(game);
    FallQuiet(*player);

    // Enter in the scoring phase; the key after it ends the one-second pause.
    state.RollCount = 3;
    backend.PushKeys("\rx");
    ScoringPhase(game);
    FallQuiet(*player);
    player.reset();

    const std::vector<Sequence> sequences = SplitIntoSequences(recording.samples);
    ASSERT_EQ(sequences.size(), 3u);

    const Sequence& roll = sequences[0];
    EXPECT_EQ(roll.sounds, std::vector<std::size_t>(5, Frames(0.3))) << "five clicks of 0.3 tick";
    ASSERT_EQ(roll.gaps.size(), 4u);
    for (std::size_t gap : roll.gaps) {
        EXPECT_GE(gap, Frames(0.1)) << "0.1 tick between two clicks";
        EXPECT_LT(gap, Frames(0.1) + kToleranceFrames) << "0.1 tick between two clicks";
    }
    // Drawn when its click has ended: four clicks with their pauses and a fifth click,
    // 104.4 ms, and one late wake-up. Wake-ups that added up would cost ten.
    const double ideal = 4 * 0.4 * kTick + 0.3 * kTick;
    EXPECT_GE(fifth_die - roll_start, ideal);
    EXPECT_LT(fifth_die - roll_start, ideal + kOneWakeUpLate)
        << "the fifth die, in seconds after the roll began";

    const Sequence& toggles = sequences[1];
    EXPECT_EQ(toggles.SoundFrames(), 2 * Frames(0.5)) << "two toggles of 0.5 tick";
    EXPECT_LT(toggles.GapFrames(), kToleranceFrames) << "the toggles sound back to back";

    const Sequence& enter = sequences[2];
    EXPECT_EQ(enter.SoundFrames(), Frames(0.3) + Frames(0.2))
        << "500 Hz for 0.3 tick, 400 Hz for 0.2";
    EXPECT_LT(enter.GapFrames(), kToleranceFrames) << "the two tones of Enter sound back to back";
}

}  // namespace
}  // namespace quintok
