// The best computer player's keys where the best move is plain to a person, and the
// final scores of whole seeded games: the best level near the engine's expected
// value, the easy level below it. A computer that turned its choices round (the
// dice it meant to keep rolled, a box missed) plays far below both.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "game/games_alone.hpp"
#include "opponents/best_chooser.hpp"
#include "opponents/computer_player.hpp"
#include "phases/roll_phase.hpp"
#include "phases/scoring_phase.hpp"
#include "support/card_fixture.hpp"
#include "support/computer_game.hpp"
#include "support/scratch_directory.hpp"
#include "support/table_sources.hpp"

namespace quintok {
namespace {

using testing::RecordingAgent;

struct Position {
    const char* name;
    int roll;                 // the roll just thrown: 1 or 2 in the roll phase, 3 to score
    std::vector<int> dice;    // faces of dice 1 to 5
    std::vector<int> filled;  // boxes already filled (with 1), the rest open
    std::vector<Key> keys;    // what the best computer sends
    int box = 0;              // the box it fills after roll 3
    int points = 0;           // and what it scores there
};
void PrintTo(const Position& p, std::ostream* out) {
    *out << p.name;
}

struct BestComputerMoveTest : testing::CardFixture, ::testing::WithParamInterface<Position> {
    BestChooser chooser{testing::SharedStrategyTable()};
    ComputerPlayer player{chooser, kComputerPaceSeconds};
    RecordingAgent recorder{player};

    BestComputerMoveTest() {
        testing::SharedStrategyTable().Wait();
        g.game.agent = &recorder;
        g.game.agent_seats = 2;
    }
    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        for (const auto& step : recorder.steps) keys.push_back(step.key);
        return keys;
    }
};

TEST_P(BestComputerMoveTest, SendsThePlainBestMove) {
    const Position& p = GetParam();
    for (int box : p.filled) state.Score(box, 1) = 1;
    state.RollCount = p.roll;
    SetDice(p.dice[0], p.dice[1], p.dice[2], p.dice[3], p.dice[4]);
    if (p.roll < 3) {
        RollPhaseCommands(g.game);
    } else {
        ScoringPhase(g.game);
        EXPECT_EQ(state.Score(p.box, 1), p.points) << "box " << p.box;
        const bool five_of_a_kind = std::ranges::count(p.dice, p.dice[0]) == 5;
        EXPECT_EQ(state.Score(slot::kQuintokBonus, 1), five_of_a_kind ? 100 : EmptySlot);
    }
    EXPECT_EQ(Keys(), p.keys);
}

using namespace slot;
const std::vector<int> kAllButChanceAndOnes = {
    2,       3, 4, 5, 6, kThreeOfAKind, kFourOfAKind, kFullHouse, kSmallStraight, kLargeStraight,
    kQuintok};

INSTANTIATE_TEST_SUITE_P(
    Positions, BestComputerMoveTest,
    ::testing::Values(Position{"FiveSixesAreKept", 1, {6, 6, 6, 6, 6}, {}, {"R"}},
                      Position{"ALargeStraightIsKept", 2, {1, 2, 3, 4, 5}, {}, {"R"}},
                      Position{"TheOddLastDieIsRolled", 1, {6, 6, 6, 6, 1}, {}, {"5", "R"}},
                      Position{"TheOddFirstDieIsRolled", 2, {2, 5, 5, 5, 5}, {}, {"1", "R"}},
                      // Only Quintok open, and two of a kind among junk: the pair is kept.
                      Position{"APairIsKeptForTheLastQuintok",
                               1,
                               {3, 4, 4, 1, 6},
                               {1, 2, 3, 4, 5, 6, kThreeOfAKind, kFourOfAKind, kFullHouse,
                                kSmallStraight, kLargeStraight, kChance},
                               {"1", "4", "5", "R"}},
                      // Five of a kind outside the Quintok box earns the 100 bonus beside the 30.
                      Position{"FiveSixesGoToTheSixesWithTheBonus",
                               3,
                               {6, 6, 6, 6, 6},
                               {},
                               {kDownKey, kDownKey, kDownKey, kDownKey, kDownKey, kEnterKey},
                               6,
                               30},
                      Position{"AStraightGoesToTheLargeStraight",
                               3,
                               {2, 3, 4, 5, 6},
                               {},
                               {kUpKey, kUpKey, kUpKey, kEnterKey},
                               kLargeStraight,
                               40},
                      Position{"HighDiceGoToChanceNotOnes",
                               3,
                               {6, 6, 5, 5, 4},
                               kAllButChanceAndOnes,
                               {kDownKey, kEnterKey},
                               kChance,
                               26}));

// About 50 seeded games of each level, alone, through the whole flow.
struct LevelAverageTest : ::testing::Test {
    testing::ScratchDirectory directory;  // for the games' QUINTOK.DAT
    static constexpr int kGames = 50;
    static constexpr unsigned kSeed = 20261226;
};

TEST_F(LevelAverageTest, BestIsNearTheEnginesValueAndAboveEasy) {
    auto& table = testing::SharedStrategyTable();
    const double expected = table.Wait()->Value(CardState{});
    const LevelAverage best = PlayGamesAlone(kGames, kSeed, false, table);
    const LevelAverage easy = PlayGamesAlone(kGames, kSeed, true, table);
    ASSERT_EQ(best.games, kGames);
    ASSERT_EQ(easy.games, kGames);
    // Four standard errors: a seed that lands outside by chance is one in 15,000.
    EXPECT_NEAR(best.mean, expected, 4 * best.standard_error)
        << "the best level's average over " << kGames << " games";
    EXPECT_GT(best.mean, easy.mean) << "the best level against the easy one";
}

}  // namespace
}  // namespace quintok
