// The easy level: its rules of thumb at a few hands, and whole games in which it
// enters only open boxes and scores like a fair beginner.

#include "opponents/easy_chooser.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "scoring/score_rules.hpp"
#include "support/computer_game.hpp"
#include "support/entry_audit.hpp"

namespace quintok {
namespace {

using testing::ComputerGame;
using testing::EntryAudit;

struct HandCase {
    const char* what;
    DiceValues dice;
    std::vector<int> filled;  // boxes already entered
    int roll;
    int expected;  // reroll set (bit n - 1: die n), or the box after roll 3
};
void PrintTo(const HandCase& c, std::ostream* out) {
    *out << c.what;
}

GameState StateOf(const HandCase& c) {
    GameState state;
    state.ResetPlayers(1);
    state.ResetScoreTable();
    state.CurrentPlayer = 1;
    state.RollCount = c.roll;
    state.Dice = c.dice;
    for (int box : c.filled) state.Score(box, 1) = 0;
    return state;
}

struct EasyDecisionTest : ::testing::TestWithParam<HandCase> {};

TEST_P(EasyDecisionTest, FollowsItsRulesOfThumb) {
    const HandCase& c = GetParam();
    EasyChooser chooser;
    const GameState state = StateOf(c);
    const int decision = c.roll < 3 ? chooser.ChooseReroll(state, 1) : chooser.ChooseBox(state, 1);
    EXPECT_EQ(decision, c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Hands, EasyDecisionTest,
    ::testing::Values(
        HandCase{"three of a kind: roll the other two", {0, 3, 5, 3, 6, 3}, {}, 1, 0b01010},
        HandCase{"a pair beats a single", {0, 2, 6, 2, 4, 1}, {}, 2, 0b11010},
        HandCase{"a toggled die counts by its face", {0, -3, 5, -3, -6, 3}, {}, 1, 0b01010},
        HandCase{"four in a row: roll the odd die for the large straight",
                 {0, 2, 3, 5, 4, 2},
                 {},
                 1,
                 0b10000},
        HandCase{"four in a row with only the small straight open: keep all",
                 {0, 2, 3, 5, 4, 2},
                 {11},
                 1,
                 0},
        HandCase{"a large straight is kept", {0, 6, 2, 3, 5, 4}, {}, 2, 0},
        HandCase{"a full house is kept while its box is open", {0, 4, 2, 4, 2, 4}, {}, 1, 0},
        HandCase{"without the full house box the pair goes", {0, 4, 2, 4, 2, 4}, {9}, 1, 0b01010},
        HandCase{"five of a kind is kept", {0, 5, 5, 5, 5, 5}, {12}, 1, 0},
        HandCase{
            "five of a kind goes into the Quintok box", {0, 4, 4, 4, 4, 4}, {}, 3, slot::kQuintok},
        HandCase{"three of a face fill its upper box", {0, 3, 3, 3, 5, 6}, {}, 3, 3},
        HandCase{"a straight takes the large straight box",
                 {0, 1, 2, 3, 4, 5},
                 {},
                 3,
                 slot::kLargeStraight},
        HandCase{"a full house takes its box", {0, 2, 2, 5, 5, 5}, {5}, 3, slot::kFullHouse},
        HandCase{"nothing scores: the zero goes where it costs least",
                 {0, 2, 3, 4, 6, 6},
                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13},
                 3,
                 slot::kQuintok}),
    [](const auto& test) { return "Case" + std::to_string(test.index); });

// With dice that score nothing in the open boxes, the zeros fill them one after
// another from the cheapest on; the hands between them rank every box but Chance,
// which always scores.
TEST(EasyZeros, FillTheOpenBoxesFromTheCheapestOn) {
    struct Case {
        DiceValues dice;
        std::vector<int> order;
    };
    const Case cases[] = {
        {{0, 2, 3, 4, 6, 6}, {1, 12, 11, 8, 10, 9, 7, 5}},
        {{0, 1, 1, 1, 1, 2}, {12, 11, 10, 9, 3, 4, 5, 6}},
        {{0, 3, 3, 3, 3, 4}, {1, 12, 11, 2, 10, 9, 5, 6}},
        {{0, 1, 1, 3, 5, 6}, {12, 11, 8, 2, 10, 9, 7, 4}},
        {{0, 1, 1, 2, 5, 6}, {12, 11, 8, 10, 9, 7, 3, 4}},
    };
    for (const Case& c : cases) {
        GameState state = StateOf({"", c.dice, {}, 3, 0});
        for (int box = 1; box <= slot::kLastBox; ++box)
            if (ScoreCategory(box, c.dice) > 0) state.Score(box, 1) = 1;
        EasyChooser chooser;
        std::vector<int> order;
        for (std::size_t n = 0; n < c.order.size(); ++n) {
            const int box = chooser.ChooseBox(state, 1);
            order.push_back(box);
            state.Score(box, 1) = 0;
        }
        EXPECT_EQ(order, c.order) << "dice " << c.dice[1] << c.dice[2] << c.dice[3] << c.dice[4]
                                  << c.dice[5];
    }
}

// A few hundred games through the real flow: every entry in an open box with its
// right score, and an average a beginner has to work for but can beat. Entering
// the first roll in the first open box is worth under 50 points on average; the
// level's own benchmark puts it at about 220, best play at about 284.
TEST(EasyLevelGames, OnlyOpenBoxesAndAFairScore) {
    ComputerGame c;
    EntryAudit audit{c.g};
    c.Install(1, true);
    constexpr int kGames = 200;
    constexpr double kApart = 10000;  // far longer than a game takes
    std::vector<int> totals;
    double last_question = -1;
    c.OnPresent([&](const Screen& shown, double time) {
        if (shown.TextAt(25, 24, 26) == "Do you want to play again?" && time != last_question) {
            totals.push_back(c.g.game.state.Score(slot::kTotalScore, 1));
            last_question = time;
        }
    });
    for (int game = 0; game < kGames; ++game) {
        c.g.backend.PushKey("1", game == 0 ? 0 : kApart / 2);
        c.g.backend.PushKey(game + 1 < kGames ? "y" : "n", kApart / 2);
    }
    EXPECT_FALSE(testing::RunUntilScriptEnds(c.g));
    EXPECT_EQ(audit.failures, 0);
    EXPECT_EQ(audit.games_completed, kGames);
    EXPECT_EQ(audit.entries, 13 * kGames);
    ASSERT_EQ(totals.size(), static_cast<std::size_t>(kGames));
    double sum = 0;
    for (int total : totals) sum += total;
    const double average = sum / kGames;
    EXPECT_GT(average, 190);
    EXPECT_LT(average, 260);
}

}  // namespace
}  // namespace quintok
