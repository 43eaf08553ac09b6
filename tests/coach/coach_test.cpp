#include "coach/coach.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

#include "coach/coach_review.hpp"
#include "dice/die_faces.hpp"
#include "game/game_flow.hpp"
#include "phases/roll_phase.hpp"
#include "phases/scoring_phase.hpp"
#include "support/card_fixture.hpp"
#include "support/scratch_directory.hpp"
#include "support/table_sources.hpp"

namespace quintok {
namespace {

using testing::ExpectColours;
using testing::ExpectText;

const std::string kBlankAdvice(25, ' ');

struct CoachTest : testing::CardFixture {
    // Every position here has at most three open boxes.
    testing::InlineTableSource background{[] { return StrategyTable::Build(nullptr, 3); }};
    std::unique_ptr<Coach> coach;
    bool phase_returned = false;

    CoachTest() { state.PlayerInitials[1] = "AB"; }

    void Install(bool cost_feedback) {
        background.Wait();
        coach = InstallCoach(g.game, background, cost_feedback);
    }
    // Only these boxes open; the points on the card stand in Three of a Kind.
    void OnlyOpen(std::initializer_list<int> boxes, int points) {
        for (int s = 1; s <= 13; ++s) state.Score(s, 1) = 0;
        for (int box : boxes) state.Score(box, 1) = EmptySlot;
        state.Score(slot::kThreeOfAKind, 1) = points;
        state.Score(slot::kLowerTotal, 1) = state.Score(slot::kTotalScore, 1) = points;
    }
    void Dice(int rolls_made, int a, int b, int c, int d, int e) {
        state.RollCount = rolls_made;
        SetDice(a, b, c, d, e);
        for (int n = 1; n <= 5; ++n) DrawDie(g.con, n, state.Dice[n]);
    }
    // Runs a phase until the script is used up; true if it returned.
    bool Run(void (*phase)(Game&)) {
        return testing::ReturnsBeforeTheKeysRunOut([&] { phase(g.game); });
    }
    bool RollPhase() { return Run(RollPhaseCommands); }
    bool Scoring() { return Run(ScoringPhase); }
    // Presses H and, a second later, another key, then the keys after; returns the
    // screen as it was shown while the hint waited for its key.
    Screen ShownDuringHint(bool (CoachTest::*phase)(), std::string_view keys_after = "") {
        std::optional<Screen> shown;
        const double key_time = g.con.Now() + 1.0;
        g.backend.on_present = [&](const Screen& presented, double time) {
            if (time < key_time) shown = presented;
        };
        g.Keys("H");
        g.backend.PushKey("x", 1.0);
        g.Keys(keys_after);
        phase_returned = (this->*phase)();
        g.backend.on_present = nullptr;
        return shown.value();
    }
};

std::string Advice(const Screen& screen, int row) {
    return screen.TextAt(row, 12, 25);
}
std::string Mark(const Screen& screen, int die) {
    return screen.TextAt(4 * die - 1, 12, 6);
}

TEST_F(CoachTest, HintMarksTheDiceToRollAgainAndTheExpectedTotal) {
    struct Case {
        std::initializer_list<int> open;
        int rolls_made;
        DiceValues dice;
        std::initializer_list<int> marked;
        std::string headline;
        std::string total;  // empty: not worked out by hand
    };
    const Case cases[] = {
        {{6, 13}, 1, {0, 6, 6, 2, 6, 6}, {3}, "Best: roll 1 die again", ""},
        // Chance alone, one roll left: keep 4 and up, a new die is worth 3.5: 15 + 7.
        {{13}, 2, {0, 6, 1, 5, 2, 4}, {2, 4}, "Best: roll 2 dice again", "Expected total 62.0"},
        // Five sixes in Chance: 30 and the Quintok bonus.
        {{13}, 2, {0, 6, 6, 6, 6, 6}, {}, "Best: keep all", "Expected total 170.0"},
    };
    Install(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headline);
        OnlyOpen(c.open, 40);
        Dice(c.rolls_made, c.dice[1], c.dice[2], c.dice[3], c.dice[4], c.dice[5]);
        const Screen before = screen();
        const Screen shown = ShownDuringHint(&CoachTest::RollPhase);
        for (int die = 1; die <= 5; ++die) {
            const bool marked = std::find(c.marked.begin(), c.marked.end(), die) != c.marked.end();
            EXPECT_EQ(Mark(shown, die), marked ? "◄ roll" : "      ") << "die " << die;
            if (marked) ExpectColours(shown, 4 * die - 1, 12, kYellow, kBlue, 6);
        }
        ExpectText(shown, 1, 12, c.headline);
        if (!c.total.empty()) ExpectText(shown, 2, 12, c.total);
        const std::string total = Advice(shown, 2);
        EXPECT_TRUE(total.starts_with("Expected total ")) << total;
        EXPECT_EQ(total.find('.'), total.find_last_not_of(' ') - 1) << "one decimal: " << total;
        ExpectColours(shown, 2, 12, kLightCyan, kBlue, 25);
        EXPECT_EQ(screen(), before);  // and the key took it all away
    }
}

TEST_F(CoachTest, TheNextKeyPutsTheScreenBackExactly) {
    Install(true);
    OnlyOpen({13}, 40);
    Dice(1, 6, 1, 5, 2, 4);
    g.con.SetColour(kLightRed, kBlue);
    g.con.PrintAt(1, 12, kLightRed,
                  "AB's roll: -4.0");  // a cost shown earlier stays under the hint
    const Screen before = screen();
    g.Keys("Hq");
    EXPECT_FALSE(RollPhase());
    EXPECT_EQ(screen(), before);
    ASSERT_EQ(g.backend.tones.size(), 1u);
    EXPECT_EQ(g.backend.tones[0].hertz, 500);
    EXPECT_NEAR(g.backend.tones[0].seconds, 0.3 / 18.2, 1e-9);
    EXPECT_EQ(state.Dice, (DiceValues{0, 6, 1, 5, 2, 4}));  // the key was the hint's, not a command
}

TEST_F(CoachTest, WithoutACoachHIsAnUnknownKey) {
    OnlyOpen({13}, 40);
    Dice(1, 6, 1, 5, 2, 4);
    const Screen before = screen();
    g.Keys("H");
    EXPECT_FALSE(RollPhase());
    EXPECT_EQ(screen(), before);
    EXPECT_TRUE(g.backend.tones.empty());
}

TEST_F(CoachTest, HintInTheScoringPhaseMovesTheCursorToTheBestBox) {
    Install(false);
    OnlyOpen({1, slot::kLargeStraight}, 40);
    Dice(3, 1, 2, 3, 4, 5);
    const int ones_row = state.CategoryRow[1];
    const int straight_row = state.CategoryRow[slot::kLargeStraight];
    const Screen shown = ShownDuringHint(&CoachTest::Scoring, "\r");  // then Enter
    ExpectColours(shown, ones_row, 60, kGreen, kLightGrey, 4);        // the cursor left Ones
    ExpectColours(shown, straight_row, 60, kBrightWhite, kMagenta, 4);
    EXPECT_EQ(shown.TextAt(straight_row, 60, 4), "  40");
    ExpectText(shown, 1, 12, "Best: box at the cursor");
    EXPECT_TRUE(Advice(shown, 2).starts_with("Expected total ")) << Advice(shown, 2);
    // After the hint's key the advice is gone and Enter writes the box under the cursor.
    EXPECT_TRUE(phase_returned);
    EXPECT_EQ(state.Score(slot::kLargeStraight, 1), 40);
    EXPECT_EQ(Advice(screen(), 1), kBlankAdvice);
    EXPECT_EQ(Advice(screen(), 2), kBlankAdvice);
}

TEST_F(CoachTest, ThinkingUntilTheTableIsReadyWithoutHoldingUpTheKeys) {
    {
        testing::InlineTableSource not_ready([] { return StrategyTable::Build(nullptr, 1); },
                                             /*held=*/true);
        const auto thinking_coach = InstallCoach(g.game, not_ready, false);
        OnlyOpen({13}, 40);
        Dice(1, 6, 1, 5, 2, 4);
        const Screen before = screen();
        std::vector<std::string> headlines;
        g.backend.on_present = [&](const Screen& shown, double) {
            headlines.push_back(shown.TextAt(1, 12, 11));
        };
        g.Keys("H");
        g.backend.PushKey("x", 0.5);
        EXPECT_FALSE(RollPhase());
        EXPECT_TRUE(not_ready.Started());  // the first H starts the computation
        EXPECT_NE(std::find(headlines.begin(), headlines.end(), "thinking..."), headlines.end());
        EXPECT_EQ(screen(), before);
        EXPECT_GE(g.con.Now(), 0.5);
    }
    g.game.advisor = nullptr;
}

TEST_F(CoachTest, CostOfEachDecisionAgainstTheBestOne) {
    Install(true);
    OnlyOpen({13}, 40);
    Dice(2, 6, 1, 5, 2, 4);
    g.Keys("24R");  // rolls the 1 and the 2 again: best
    EXPECT_TRUE(RollPhase());
    ExpectText(screen(), 1, 12, "AB's roll: best");
    ExpectColours(screen(), 1, 12, kLightGreen, kBlue, 25);
    Dice(2, 6, 1, 5, 2, 4);
    g.Keys("R");  // keeps 18 where rolling two dice again is worth 22
    EXPECT_TRUE(RollPhase());
    ExpectText(screen(), 1, 12, "AB's roll: -4.0");
    ExpectColours(screen(), 1, 12, kLightRed, kBlue, 25);

    OnlyOpen({1, slot::kLargeStraight}, 40);
    Dice(3, 1, 2, 3, 4, 5);
    g.Keys("\r");  // the cursor rests on Ones: 1 in place of the straight's 40
    EXPECT_TRUE(Scoring());
    EXPECT_TRUE(Advice(screen(), 1).starts_with("AB's entry: -")) << Advice(screen(), 1);
    OnlyOpen({1, slot::kLargeStraight}, 40);
    g.Keys("H\r\r");  // the hint's own key, then Enter on the box it chose
    EXPECT_TRUE(Scoring());
    ExpectText(screen(), 1, 12, "AB's entry: best");
}

TEST(CoachReviewTest, TotalsBestPlaySkillAndLuck) {
    testing::HeadlessGame g;
    g.Keys("x");
    ShowCoachReview(g.con, {{"AB", 250, 284.06, -12.34}, {"CDE", 301, 284.06, -3.0}});
    EXPECT_TRUE(g.backend.ScriptEmpty());  // waited for the key
    const Screen& screen = g.screen();
    ExpectText(screen, 3, 31, "The Coach's Review");
    ExpectText(screen, 6, 12, "Player    Total     Best play     Skill       Luck");
    // Luck is what is left of the total after best play and the decisions' cost.
    ExpectText(screen, 8, 12, "AB        250       284.1         -12.3       -21.7");
    ExpectText(screen, 10, 12, "CDE       301       284.1         -3.0        +19.9");
    ExpectColours(screen, 8, 12, kBrightWhite, kBlue, 2);
}

TEST_F(CoachTest, TheReviewFollowsTheResultsOnlyWithCostFeedback) {
    testing::ScratchDirectory directory;
    for (const bool cost_feedback : {false, true}) {
        SCOPED_TRACE(cost_feedback);
        Install(cost_feedback);
        state.ResetPlayers(1);
        state.PlayerInitials[1] = "AB";
        OnlyOpen({}, 40);
        g.Keys("xx");  // past "Press any key" and past the results table
        Run([](Game& game) { EndGame(game); });
        EXPECT_EQ(screen().TextAt(3, 31, 18) == "The Coach's Review", cost_feedback);
    }
}

// The computer's decisions are neither judged nor reviewed: only people are coached.
struct SilentAgent : PlayerAgent {
    Key NextRollKey(Game&) override { return "R"; }
    Key NextScoringKey(Game&, int) override { return kEnterKey; }
    double StepSeconds() const override { return 0.5; }
};

TEST_F(CoachTest, TheComputersMovesAreNeitherJudgedNorReviewed) {
    testing::ScratchDirectory directory;
    Install(true);
    SilentAgent agent;
    g.game.agent = &agent;
    g.game.agent_seats = 1;
    state.NumPlayers = state.CurrentPlayer = 1;
    OnlyOpen({13}, 40);
    state.PlayerInitials[1] = "CP1";
    Dice(2, 6, 1, 5, 2, 4);
    EXPECT_TRUE(RollPhase());  // the agent rolls none again: a cost for a person
    EXPECT_EQ(Advice(screen(), 1), kBlankAdvice);
    Dice(3, 6, 1, 5, 2, 4);
    EXPECT_TRUE(Scoring());
    EXPECT_EQ(Advice(screen(), 1), kBlankAdvice);
    g.Keys("xx");
    Run([](Game& game) { EndGame(game); });
    EXPECT_NE(screen().TextAt(3, 31, 18), "The Coach's Review");
}

}  // namespace
}  // namespace quintok
