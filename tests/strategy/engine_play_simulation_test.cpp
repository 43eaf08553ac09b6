// The engine plays whole one-player games through the real dice code (RollDice on
// a headless console with a seeded generator) and the real entry of a score; the
// average of its totals must agree with its own value of the empty card.

#include <gtest/gtest.h>

#include <cmath>

#include "dice/dice.hpp"
#include "scoring/score_entry.hpp"
#include "strategy/turn_lookahead.hpp"
#include "support/headless_game.hpp"

namespace quintok {
namespace {

int PlayOneGame(testing::HeadlessGame& g, const StrategyTable& table) {
    GameState& state = g.game.state;
    state.ResetScoreTable();
    for (int turn = 1; turn <= 13; ++turn) {
        state.Dice.fill(RollMarker);
        for (state.RollCount = 1;; ++state.RollCount) {
            RollDice(g.game);
            const TurnLookahead lookahead(table, CardStateOf(state, 1), 3 - state.RollCount);
            if (state.RollCount == 3) {
                EnterScore(state, 1, lookahead.BestBox(state.Dice).box);
                break;
            }
            const int reroll = lookahead.BestReroll(state.Dice).reroll;
            for (int n = 1; n <= 5; ++n)
                if ((reroll >> (n - 1) & 1) != 0) ToggleDie(g.game, n);
        }
    }
    return PointsOnCard(state, 1);
}

// The expectation is the engine's own value of the empty card: nothing apart from
// the engine can give it, as no enumeration written beside it solves a whole card in
// a test's time and no published figure holds for these rules. What this test
// checks lies outside the engine's arithmetic: that the real rolls and entries of
// the game, played as the engine advises, score on average what the engine claims.
// The arithmetic itself is checked against plain enumeration for small cards and
// after each roll (strategy_table_test, turn_lookahead_test).
TEST(EnginePlaySimulation, AverageTotalAgreesWithTheValueOfTheEmptyCard) {
    const auto table = StrategyTable::Build();
    testing::HeadlessGame g;
    g.game.state.ResetPlayers(1);
    g.game.state.CurrentPlayer = 1;
    g.con.SeedRandom(20261223);
    constexpr int kGames = 10000;
    double sum = 0.0;
    double sum_of_squares = 0.0;
    for (int game = 0; game < kGames; ++game) {
        const double total = PlayOneGame(g, *table);
        sum += total;
        sum_of_squares += total * total;
    }
    const double mean = sum / kGames;
    const double standard_error = std::sqrt((sum_of_squares / kGames - mean * mean) / (kGames - 1));
    const double expected = table->Value(CardState{});
    RecordProperty("mean", std::to_string(mean));
    RecordProperty("standard_error", std::to_string(standard_error));
    std::printf("%d games: mean %.3f, standard error %.3f; engine's value %.3f\n", kGames, mean,
                standard_error, expected);
    EXPECT_NEAR(mean, expected, 4 * standard_error);
    EXPECT_LT(standard_error, 1.0);  // enough games for the comparison to mean something
}

}  // namespace
}  // namespace quintok
