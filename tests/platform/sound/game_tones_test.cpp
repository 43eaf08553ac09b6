// The game's own tone sequences, through the console and the tone player on the real
// clock, into a recording device: the frames a listener hears between the tones and
// when the dice appear. Sleeps on the real clock for about a third of a second.

#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <cmath>
#include <deque>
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

namespace quintok {
namespace {

// Keys typed all at once, the screen kept with the time it was shown, and sleeps as
// the terminal sleeps: poll() with whole milliseconds rounded up, so every wake-up
// comes a little late.
class RealClockBackend : public Backend {
  public:
    explicit RealClockBackend(TonePlayer& player) : player_(player) {}

    struct Frame {
        double time;
        Screen screen;
    };

    void Type(std::string_view characters) {
        for (char c : characters) script_.push_back(Key(1, c));
    }

    void Present(const Screen& screen) override { frames.push_back({Now(), screen}); }
    void PollInput(std::deque<Key>& keys) override {
        keys.insert(keys.end(), script_.begin(), script_.end());
        script_.clear();
    }
    void WaitForInput(std::optional<double> deadline, std::deque<Key>& keys) override {
        PollInput(keys);
        if (!keys.empty()) return;
        if (!deadline) throw ScriptExhausted{};
        while (Now() < *deadline)
            poll(nullptr, 0, static_cast<int>(std::ceil((*deadline - Now()) * 1000)));
    }
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    double SecondsSinceMidnight() override { return 0.0; }
    void Beep() override {}
    void StartTone(double hertz, double seconds) override { player_.Play(hertz, seconds); }

    std::vector<Frame> frames;

  private:
    TonePlayer& player_;
    std::deque<Key> script_;
};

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
    RealClockBackend backend(*player);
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
    backend.frames.clear();
    const double roll_start = con.Now();
    RollDice(game);
    con.Present();  // as the roll phase does when it waits for the next key
    FallQuiet(*player);
    double fifth_die = 0.0;
    for (const auto& frame : backend.frames) {
        if (frame.screen.At(19, 6).attribute.Background() == 4) {
            fifth_die = frame.time;
            break;
        }
    }

    // Two toggles typed together, then R.
    backend.Type("12R");
    RollPhaseCommands(game);
    FallQuiet(*player);

    // Enter in the scoring phase; the key after it ends the one-second pause.
    state.RollCount = 3;
    backend.Type("\rx");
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
