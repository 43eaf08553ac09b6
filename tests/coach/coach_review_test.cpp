// The review after the results of a coached game.

#include "coach/coach_review.hpp"

#include <gtest/gtest.h>

#include "coach/coach_fixture.hpp"
#include "game/game_flow.hpp"
#include "support/scratch_directory.hpp"

namespace quintok {
namespace {

using testing::AdviceText;
using testing::Box;
using testing::CoachFixture;
using testing::Decimal;
using testing::EndGameEnumeration;
using testing::ExpectColours;
using testing::ExpectText;

TEST(CoachReviewTest, TotalsBestPlayPointsLostLuckAndTheCostliestDecisions) {
    testing::HeadlessGame g;
    g.Keys("x");
    ShowCoachReview(g.con, {{"AB",
                             250,
                             284.06,
                             12.34,
                             {{12, 2, "6 6 1 5 2", "keep all", "keep 6 6", 8.25},
                              {3, 3, "1 2 3 4 5", "Ones 1", "Large Straight 40", 3.0},
                              {7, 1, "3 3 3 2 1", "roll all 5 dice", "keep 3 3 3", 1.09}}},
                            {"CDE", 301, 284.06, 0.0, {}}});
    EXPECT_TRUE(g.backend.ScriptEmpty());  // waited for the key
    const Screen& screen = g.screen();
    ExpectText(screen, 1, 31, "The Coach's Review");
    ExpectText(screen, 3, 3,
               "Player  Total   Best play   Points lost to decisions   Luck of the dice");
    // Luck is what is left of the total after best play and the points lost.
    ExpectText(screen, 4, 3,
               "AB        250       284.1                       12.3              -21.7");
    ExpectText(screen, 5, 3,
               "CDE       301       284.1                        0.0              +16.9");
    ExpectColours(screen, 4, 3, kBrightWhite, kBlue, 2);
    ExpectText(screen, 8, 2,
               "Best play: the average total when every decision from the first roll is best.");
    ExpectText(screen, 9, 1,
               "Luck of the dice is the rest: the dice fell better (+) or worse (-) than usual.");
    ExpectText(screen, 11, 28, "The costliest decisions");
    ExpectText(screen, 10, 2,
               "Lost: points of the expected final score. +100, +35: the bonus an entry wins.");
    // The roll's number and the dice apart, on either side of a rule.
    ExpectText(screen, 12, 6, "Round Roll │ Dice       Lost Done                   Best");
    ExpectText(screen, 13, 2, "AB     12    2 │ 6 6 1 5 2   8.2 keep all               keep 6 6");
    ExpectText(screen, 14, 2,
               "        3    3 │ 1 2 3 4 5   3.0 Ones 1                 Large Straight 40");
    ExpectText(screen, 15, 2, "        7    1 │ 3 3 3 2 1   1.1 roll all 5 dice        keep 3 3 3");
    ExpectColours(screen, 13, 35, kLightRed, kBlue, 8);
    ExpectColours(screen, 13, 58, kLightGreen, kBlue, 8);
    ExpectText(screen, 16, 2, "CDE A perfect game: every decision was the best one.");
    ExpectText(screen, 25, 26, "Press any key to continue....");
}

struct CoachReviewGameTest : CoachFixture {
    testing::ScratchDirectory directory;
    void EndTheGame() {
        g.Keys("xx");  // past "Press any key" and past the results table
        Run([](Game& game) { EndGame(game); });
    }
};

TEST_F(CoachReviewGameTest, TheReviewFollowsTheResultsOnlyWithCostFeedback) {
    for (const bool cost_feedback : {false, true}) {
        SCOPED_TRACE(cost_feedback);
        Install(cost_feedback);
        state.ResetPlayers(1);
        state.PlayerInitials[1] = "AB";
        OnlyOpen({}, 40);
        EndTheGame();
        EXPECT_EQ(screen().TextAt(1, 31, 18) == "The Coach's Review", cost_feedback);
    }
}

// A game's decisions, judged by plain enumeration: the review lists the three
// costliest, costliest first, and adds up every cost.
TEST_F(CoachReviewGameTest, TheReviewNamesTheThreeCostliestDecisionsOfTheGame) {
    Install(true);
    state.ResetPlayers(1);
    state.PlayerInitials[1] = "AB";
    state.ResetScoreTable();
    state.CurrentPlayer = 1;
    struct Step {
        std::initializer_list<int> open;
        int rolls_made;
        DiceValues dice;
        int choice;  // the dice rolled again, or the box
    };
    const Step steps[] = {
        {{13}, 2, {0, 6, 1, 5, 2, 4}, 0},                       // keeps 18: 4.0
        {{6, 13}, 1, {0, 6, 6, 2, 6, 6}, 0b11111},              // throws four sixes away
        {{1, slot::kLargeStraight}, 3, {0, 1, 2, 3, 4, 5}, 1},  // Ones for 1
        {{slot::kQuintok}, 2, {0, 3, 3, 3, 2, 1}, 0b00111},     // the three threes
        {{13}, 1, {0, 4, 5, 6, 5, 3}, 0b10001},                 // nearly best
    };
    std::vector<std::pair<double, std::string>> costs;  // lost, the decision's row
    double lost = 0.0;
    for (const Step& step : steps) {
        OnlyOpen(step.open, 40);
        Dice(step.rolls_made, step.dice);
        int open = 0;
        for (int box : step.open) open |= Box(box);
        EndGameEnumeration enumeration(open, 0);
        const int rolls_left = 3 - step.rolls_made;
        const int round = 14 - static_cast<int>(step.open.size());
        double cost = 0.0;
        if (rolls_left == 0) {
            cost = enumeration.BestEntryValue(step.dice) -
                   enumeration.EntryValue(step.dice, step.choice);
            g.Keys("\r");  // the cursor starts on the lowest open box, the choice here
            ASSERT_TRUE(Scoring());
        } else {
            cost = enumeration.BestRerollValue(step.dice, rolls_left) -
                   enumeration.RerollValue(step.dice, step.choice, rolls_left);
            for (int n = 1; n <= 5; ++n)
                if ((step.choice >> (n - 1) & 1) != 0)
                    g.Keys(std::string(1, static_cast<char>('0' + n)));
            g.Keys("R");
            ASSERT_TRUE(RollPhase());
        }
        lost += cost;
        costs.emplace_back(cost, (round < 10 ? " " : "") + std::to_string(round) + "    " +
                                     std::to_string(step.rolls_made) + " │");
    }
    std::stable_sort(costs.begin(), costs.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    OnlyOpen({}, 40);
    state.ResetPlayers(1);  // the card as the end of a game leaves it
    state.PlayerInitials[1] = "AB";
    for (int s = 1; s <= 13; ++s) state.Score(s, 1) = 0;
    state.Score(slot::kChance, 1) = state.Score(slot::kLowerTotal, 1) =
        state.Score(slot::kTotalScore, 1) = 40;
    EndTheGame();
    const Screen& s = screen();
    ExpectText(s, 4, 3, "AB");
    // (The table here has only the small cards: best play reads nan.)
    EXPECT_EQ(s.TextAt(4, 47, 8), std::string(8 - Decimal(lost).size(), ' ') + Decimal(lost));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.TextAt(13 + i, 9, 9), costs[i].second);
        EXPECT_EQ(s.TextAt(13 + i, 29, 5),
                  std::string(5 - Decimal(costs[i].first).size(), ' ') + Decimal(costs[i].first));
    }
    EXPECT_EQ(s.TextAt(16, 1, 20), std::string(20, ' '));  // three at most
}

// A decision taken back in practice leaves the review: only those that stood count.
TEST_F(CoachReviewGameTest, ADecisionTakenBackIsNotReviewed) {
    Install(true);
    state.ResetPlayers(1);
    state.PlayerInitials[1] = "AB";
    state.CurrentPlayer = 1;
    OnlyOpen({13}, 40);
    Dice(2, {0, 6, 1, 5, 2, 4});
    g.Keys("R");  // keeps 18: loses 4.0
    ASSERT_TRUE(RollPhase());
    coach->DecisionTakenBack(g.game);
    Dice(2, {0, 6, 1, 5, 2, 4});
    g.Keys("24R");  // the best keep
    ASSERT_TRUE(RollPhase());
    OnlyOpen({}, 40);
    EndTheGame();
    ExpectText(screen(), 4, 3, "AB");
    ExpectText(screen(), 4, 47, "     0.0");
    ExpectText(screen(), 13, 2, "AB  A perfect game: every decision was the best one.");
}

// The computer's decisions are judged and shown too, in its own words, and its
// review is one line; a game it plays alone shows the review and goes on by itself.
struct SilentAgent : PlayerAgent {
    Key NextRollKey(Game&) override { return "R"; }
    Key NextScoringKey(Game&, int) override { return kEnterKey; }
    double StepSeconds() const override { return 0.5; }
};

TEST_F(CoachReviewGameTest, TheComputersMovesAreJudgedAndReviewedInALine) {
    Install(true);
    SilentAgent agent;
    g.game.agent = &agent;
    g.game.agent_seats = 1;
    g.game.agent_easy = true;
    state.NumPlayers = state.CurrentPlayer = 1;
    OnlyOpen({13}, 40);
    state.PlayerInitials[1] = "CP1";
    Dice(2, {0, 6, 1, 5, 2, 4});
    EXPECT_TRUE(RollPhase());  // the agent rolls none again: 18 kept where 22 was there
    EXPECT_EQ(AdviceText(screen()),
              "CP1's keep lost 4.0 points of its expected final score: keep 6 5 4 was best");
    Dice(3, {0, 6, 1, 5, 2, 4});
    EXPECT_TRUE(Scoring());
    EXPECT_EQ(AdviceText(screen()), "CP1's entry: best");
    std::optional<Screen> review;
    g.backend.on_present = [&](const Screen& s, double) {
        if (s.TextAt(1, 31, 18) == "The Coach's Review") review = s;
    };
    Run([](Game& game) { EndGame(game); });  // nobody presses a key
    g.backend.on_present = nullptr;
    ASSERT_TRUE(review.has_value());
    ExpectText(*review, 4, 3, "CP1");
    ExpectText(*review, 13, 2, "CP1 The computer playing easy: 1 decision lost 4.0 points.");
    ExpectText(screen(), 25, 24, "Do you want to play again?  [Y/N]");  // and on by itself
}

TEST(CoachReviewTest, AComputerAtItsBestIsOneLine) {
    testing::HeadlessGame g;
    ReviewLine computer{"CP1", 250, 284.06, 0.0, {}, true, 0};
    g.Keys("x");
    ShowCoachReview(g.con, {computer});
    ExpectText(g.screen(), 13, 2, "CP1 The computer at its best: every decision was the best one.");
    ExpectText(g.screen(), 14, 2, std::string(60, ' '));
}

}  // namespace
}  // namespace quintok
