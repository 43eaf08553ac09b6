// The computer's keys in one phase: the cursor takes the shorter way round to the
// chosen box, the first step waits for a chooser that is not ready, and the pace
// can be set from the environment for the end-to-end tests.

#include "opponents/computer_player.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <vector>

#include "opponents/computer_opponents.hpp"
#include "phases/roll_phase.hpp"
#include "phases/scoring_phase.hpp"
#include "support/card_fixture.hpp"
#include "support/computer_game.hpp"

namespace quintok {
namespace {

using testing::RecordingAgent;

// Decides what the test says.
struct FixedChooser : MoveChooser {
    int reroll = 0;
    int box = 1;
    std::function<bool()> ready = [] { return true; };
    bool Ready() const override { return ready(); }
    int ChooseReroll(const GameState&, int) override { return reroll; }
    int ChooseBox(const GameState&, int) override { return box; }
};

struct ComputerPhaseTest : testing::CardFixture {
    FixedChooser chooser;
    ComputerPlayer player{chooser, 0.5};
    RecordingAgent recorder{player};

    ComputerPhaseTest() {
        g.game.agent = &recorder;
        g.game.agent_seats = 2;
    }
    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        for (const auto& step : recorder.steps) keys.push_back(step.key);
        return keys;
    }
};

struct WalkCase {
    std::vector<int> filled;
    int target;
    std::vector<Key> keys;
};
void PrintTo(const WalkCase& c, std::ostream* out) {
    *out << "to box " << c.target;
}

struct CursorWalkTest : ComputerPhaseTest, ::testing::WithParamInterface<WalkCase> {};

TEST_P(CursorWalkTest, ShorterWayRoundThenEnter) {
    const WalkCase& c = GetParam();
    for (int box : c.filled) state.Score(box, 1) = 5;
    chooser.box = c.target;
    ScoringPhase(g.game);
    EXPECT_EQ(Keys(), c.keys);
    EXPECT_NE(state.Score(c.target, 1), EmptySlot);
    for (int box = 1; box <= slot::kLastBox; ++box) {
        const bool untouched =
            box != c.target && std::find(c.filled.begin(), c.filled.end(), box) == c.filled.end();
        if (untouched) {
            EXPECT_EQ(state.Score(box, 1), EmptySlot) << "box " << box;
        }
    }
    EXPECT_EQ(std::count_if(g.backend.tones.begin(), g.backend.tones.end(),
                            [](auto& t) { return t.hertz == 500; }),
              static_cast<long>(c.keys.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cards, CursorWalkTest,
    ::testing::Values(
        WalkCase{{}, 13, {kUpKey, kEnterKey}},                       // round the top
        WalkCase{{}, 4, {kDownKey, kDownKey, kDownKey, kEnterKey}},  // straight down
        WalkCase{{2, 3, 5, 6}, 7, {kDownKey, kDownKey, kEnterKey}},  // over the filled
        WalkCase{{1, 2, 3, 4, 5, 6}, 7, {kEnterKey}},                // already there
        WalkCase{{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 13, {kDownKey, kEnterKey}},  // a tie: down
        WalkCase{{2, 3, 4, 6, 7, 8, 10, 11, 12}, 9, {kDownKey, kDownKey, kEnterKey}}));

TEST_F(ComputerPhaseTest, TogglesOneByOneInDieOrderThenRolls) {
    state.RollCount = 1;
    SetDice(2, -5, 3, 4, 6);  // die 2 toggled already, and to stay so
    chooser.reroll = 0b10110;
    RollPhaseCommands(g.game);
    EXPECT_EQ(Keys(), (std::vector<Key>{"3", "5", "R"}));
    EXPECT_EQ(state.Dice, (DiceValues{0, 2, -5, -3, 4, -6}));
}

TEST_F(ComputerPhaseTest, FirstStepWaitsUntilTheChooserIsReady) {
    state.RollCount = 2;
    chooser.ready = [this] { return g.backend.Now() >= 3.0; };
    RollPhaseCommands(g.game);
    ASSERT_EQ(Keys(), std::vector<Key>{"R"});
    EXPECT_GE(recorder.steps[0].time, 3.0);
    EXPECT_LT(recorder.steps[0].time, 3.2);
}

}  // namespace
}  // namespace quintok
