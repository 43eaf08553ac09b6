// What each decision cost against the best one, in words, as it is made or as
// soon as the table is ready.

#include <gtest/gtest.h>

#include "coach/coach_fixture.hpp"
#include "coach/coach_words.hpp"
#include "strategy/turn_lookahead.hpp"

namespace quintok {
namespace {

using testing::AdviceText;
using testing::Box;
using testing::CoachFixture;
using testing::Decimal;
using testing::EndGameEnumeration;
using testing::ExpectColours;

struct CoachCostTest : CoachFixture {
    // Toggles the dice of reroll and presses R.
    void Roll(int reroll) {
        for (int n = 1; n <= 5; ++n)
            if ((reroll >> (n - 1) & 1) != 0) g.Keys(std::string(1, static_cast<char>('0' + n)));
        g.Keys("R");
    }
};

// Costs worked out by plain enumeration, and by hand where that is short.
TEST_F(CoachCostTest, EachRollSaysWhatItLostAndWhatWasBest) {
    struct Case {
        std::initializer_list<int> open;
        int rolls_made;
        DiceValues dice;
        int reroll;
        int best_reroll;
        std::string best;  // the best reroll in words
        std::string line;  // empty: not worked out by hand
    };
    const Case cases[] = {
        {{13}, 2, {0, 6, 1, 5, 2, 4}, 0b01010, 0b01010, "", "AB's roll: best"},
        // Keeps 18 where rolling the 1 and the 2 again is worth 22.
        {{13},
         2,
         {0, 6, 1, 5, 2, 4},
         0,
         0b01010,
         "keep 6 5 4",
         "AB's roll lost 4.0 points on average (best: keep 6 5 4)"},
        {{13}, 1, {0, 4, 5, 6, 5, 3}, 0b10001, 0, "", "AB's roll: nearly best (-0.03)"},
        {{6, 13}, 1, {0, 6, 6, 2, 6, 6}, 0b11111, 0b00100, "keep 6 6 6 6", ""},
        {{slot::kQuintok}, 2, {0, 3, 3, 3, 2, 1}, 0b00111, 0b11000, "keep 3 3 3", ""},
        {{slot::kSixes}, 1, {0, 1, 1, 2, 2, 3}, 0, 0b11111, "roll all 5 dice", ""},
    };
    Install(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.best + c.line);
        OnlyOpen(c.open, 40);
        Dice(c.rolls_made, c.dice);
        int open = 0;
        for (int box : c.open) open |= Box(box);
        EndGameEnumeration enumeration(open, 0);
        const int rolls_left = 3 - c.rolls_made;
        const double best = enumeration.BestRerollValue(c.dice, rolls_left);
        const double cost = enumeration.RerollValue(c.dice, c.reroll, rolls_left) - best;
        if (!c.best.empty()) {
            EXPECT_NEAR(enumeration.RerollValue(c.dice, c.best_reroll, rolls_left), best, 1e-9);
        }
        char small[16];
        std::snprintf(small, sizeof small, "%.2f", cost);
        const std::string expected =
            cost > -1e-9 ? "AB's roll: best"
            : cost > -0.05
                ? "AB's roll: nearly best (" + std::string(small) + ")"
                : "AB's roll lost " + Decimal(-cost) + " points on average (best: " + c.best + ")";
        if (!c.line.empty()) {
            EXPECT_EQ(expected, c.line);
        }
        Roll(c.reroll);
        EXPECT_TRUE(RollPhase());
        EXPECT_EQ(AdviceText(screen()), expected);
        ExpectColours(screen(), 1, 12, cost > -0.05 ? kLightGreen : kLightRed, kBlue, 25);
    }
}

TEST_F(CoachCostTest, EachEntrySaysWhatItLostAndWhatWasBest) {
    Install(true);
    OnlyOpen({1, slot::kLargeStraight}, 40);
    Dice(3, {0, 1, 2, 3, 4, 5});
    EndGameEnumeration enumeration(Box(1) | Box(slot::kLargeStraight), 0);
    const double cost =
        enumeration.EntryValue(state.Dice, 1) - enumeration.BestEntryValue(state.Dice);
    g.Keys("\r");  // the cursor rests on Ones: 1 in place of the straight's 40
    EXPECT_TRUE(Scoring());
    EXPECT_EQ(AdviceText(screen()), "AB's entry lost " + Decimal(-cost) +
                                        " points on average (best: Large Straight for 40)");
    ExpectColours(screen(), 1, 12, kLightRed, kBlue, 25);
    // The line of four rows fits the area: "(best: Large Straight" "for 40)".
    EXPECT_EQ(screen().TextAt(4, 12, 8), "for 40) ");
    EXPECT_EQ(screen().TextAt(3, 12, 22), "(best: Large Straight ");

    OnlyOpen({1, slot::kLargeStraight}, 40);
    g.Keys("H\r");  // the hint's cursor, then Enter on it
    EXPECT_TRUE(Scoring());
    EXPECT_EQ(AdviceText(screen()), "AB's entry: best");  // and the longer line is gone
}

// Decisions made before the table was ready get their line once it is ready at
// 5 s, without a key: the latest decision's.
TEST_F(CoachCostTest, DecisionsBeforeTheTableIsReadyGetTheLatestLineWhenItIs) {
    Install(true, 5.0);
    std::vector<std::pair<double, std::string>> shown;
    g.backend.on_present = [&](const Screen& s, double time) {
        shown.emplace_back(time, AdviceText(s));
    };
    OnlyOpen({13}, 40);
    Dice(1, {0, 6, 1, 5, 2, 4});
    g.Keys("R");  // not judged yet
    EXPECT_TRUE(RollPhase());
    EXPECT_EQ(AdviceText(screen()), "");
    Dice(2, {0, 6, 1, 5, 2, 4});
    g.Keys("R");  // keeps 18: loses 4.0
    EXPECT_TRUE(RollPhase());
    Dice(3, {0, 6, 1, 5, 2, 4});
    g.backend.PushKey("x", 10.0);
    EXPECT_FALSE(Scoring());
    const auto line =
        std::find_if(shown.begin(), shown.end(), [](const auto& s) { return !s.second.empty(); });
    ASSERT_NE(line, shown.end());
    EXPECT_EQ(line->first, 5.0);
    EXPECT_EQ(line->second, "AB's roll lost 4.0 points on average (best: keep 6 5 4)");
}

TEST_F(CoachCostTest, LinesFitTheAreaForThreeInitialsAndLongNames) {
    for (const auto& lines :
         {CostLines("ABC", true, -112.34, "Three of a Kind for 30"),
          CostLines("ABC", false, -0.004, ""), CostLines("W W", false, -12.5, "roll all 5 dice")}) {
        EXPECT_LE(lines.size(), 4u);
        for (const std::string& line : lines) EXPECT_LE(line.size(), 25u) << line;
    }
    EXPECT_EQ(CostLines("ABC", false, -0.004, ""),
              (std::vector<std::string>{"ABC's roll: nearly best", "(-0.004)"}));
}

}  // namespace
}  // namespace quintok
