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
        {{13}, 2, {0, 6, 1, 5, 2, 4}, 0b01010, 0b01010, "", "AB's keep: best"},
        // Keeps 18 where rolling the 1 and the 2 again is worth 22.
        {{13},
         2,
         {0, 6, 1, 5, 2, 4},
         0,
         0b01010,
         "keep 6 5 4",
         "AB's keep lost 4.0 points of your expected final score: keep 6 5 4 was best"},
        {{13}, 1, {0, 4, 5, 6, 5, 3}, 0b10001, 0, "", "AB's keep: nearly best (0.03 points less)"},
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
        std::snprintf(small, sizeof small, "%.2f", -cost);
        const std::string expected =
            cost > -1e-9   ? "AB's keep: best"
            : cost > -0.05 ? "AB's keep: nearly best (" + std::string(small) + " points less)"
                           : "AB's keep lost " + Decimal(-cost) +
                                 " points of your expected final score: " + c.best + " was best";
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
    EXPECT_EQ(AdviceText(screen()),
              "AB's entry lost " + Decimal(-cost) +
                  " points of your expected final score: Large Straight for 40 was best");
    ExpectColours(screen(), 1, 12, kLightRed, kBlue, 25);
    // The box's name and its points stay together on a row of their own.
    EXPECT_EQ(screen().TextAt(3, 12, 25), "final score:             ");
    EXPECT_EQ(screen().TextAt(4, 12, 25), "Large Straight for 40    ");
    EXPECT_EQ(screen().TextAt(5, 12, 25), "was best                 ");

    OnlyOpen({1, slot::kLargeStraight}, 40);
    g.Keys("H");
    g.Key(kDownKey);  // the hint leaves the cursor on Ones; Down goes to the straight
    g.Keys("\r");
    EXPECT_TRUE(Scoring());
    EXPECT_EQ(AdviceText(screen()), "AB's entry: best");  // and the longer line is gone
}

// A hint over a long cost line: the area holds the hint's lines and marks, and
// nothing of the line before, on the mark's row either.
TEST_F(CoachCostTest, AHintAfterACostlyEntryLeavesNothingOfItsLine) {
    Install(true);
    OnlyOpen({1, slot::kLargeStraight}, 40);
    Dice(3, {0, 1, 2, 3, 4, 5});
    g.Keys("\r");  // Ones for 1: five rows of cost
    EXPECT_TRUE(Scoring());
    ASSERT_EQ(screen().TextAt(3, 12, 12), "final score:");
    OnlyOpen({6, 13}, 40);
    Dice(1, {0, 2, 6, 6, 6, 6});  // die 1, on row 3, is to be rolled again
    const Screen shown = ShownDuringHint(&CoachCostTest::RollPhase);
    const std::string rows[] = {"Best: keep 6 6 6 6,", "roll 1 die", "◄ roll",
                                "With best play your final", "score averages "};
    for (int row = 1; row <= 5; ++row) {
        SCOPED_TRACE(row);
        const std::string text = shown.TextAt(row, 12, 25);
        EXPECT_TRUE(text.starts_with(rows[row - 1])) << text;
        if (row <= 3) {
            EXPECT_EQ(text, rows[row - 1] +
                                std::string(25 - testing::CharacterCount(rows[row - 1]), ' '));
        }
    }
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
    EXPECT_EQ(line->second,
              "AB's keep lost 4.0 points of your expected final score: keep 6 5 4 was best");
}

// A cost line is about one player: the next player's turn begins without it, and
// the same player's next turn keeps it until the next decision.
TEST_F(CoachCostTest, ALineAboutOnePlayerGoesWhenTheNextPlayersTurnBegins) {
    Install(true);
    state.NumPlayers = 2;
    state.PlayerInitials[2] = "CD";
    OnlyOpen({13}, 40);
    Dice(2, {0, 6, 1, 5, 2, 4});
    g.Keys("R");
    EXPECT_TRUE(RollPhase());
    const std::string line = AdviceText(screen());
    ASSERT_TRUE(line.starts_with("AB's keep lost")) << line;
    coach->TurnBegins(g.game);  // AB's own next turn, as in a game of one
    EXPECT_EQ(AdviceText(screen()), line);
    const Screen with_line = screen();
    state.CurrentPlayer = 2;
    coach->TurnBegins(g.game);
    EXPECT_EQ(AdviceText(screen()), "");
    for (int row = 1; row <= 5; ++row) ExpectColours(screen(), row, 12, kBrightWhite, kBlue, 25);
    // Only the area: the rest is as it was.
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(screen().TextAt(row, 37, 44), with_line.TextAt(row, 37, 44));
}

// Every entry with every bonus it can bring, for the longest initials and a cost
// of three figures: the hint's headline leaves two rows for the average, and a
// cost line fits the area's five rows.
TEST_F(CoachCostTest, LinesFitTheAreaForThreeInitialsAndLongNames) {
    const DiceValues five_sixes{0, 6, 6, 6, 6, 6};
    const DiceValues straight{0, 2, 3, 4, 5, 6};
    const CardState upper_near{kAllBoxesOpen, 60};
    for (const DiceValues& dice : {five_sixes, straight}) {
        for (const CardState& card : {CardState{}, upper_near}) {
            for (int box = 1; box <= 13; ++box) {
                const std::string entry = EntryText(dice, box, card);
                SCOPED_TRACE(entry);
                for (const bool on_cursor : {false, true}) {
                    const auto lines = BestEntryLines(dice, box, card, on_cursor);
                    EXPECT_LE(lines.size(), 3u);
                    for (const std::string& line : lines) EXPECT_LE(line.size(), 25u) << line;
                }
                const auto lines = CostLines("ABC", true, -112.34, entry);
                EXPECT_LE(lines.size(), 5u);
                for (const std::string& line : lines) EXPECT_LE(line.size(), 25u) << line;
            }
        }
    }
    for (const auto& lines : {CostLines("W W", false, -12.5, "roll all 5 dice"),
                              AverageLines(1234.5), BestRerollLines(five_sixes, 0, 1)}) {
        EXPECT_LE(lines.size(), 5u);
        for (const std::string& line : lines) EXPECT_LE(line.size(), 25u) << line;
    }
    EXPECT_EQ(CostLines("ABC", false, -0.004, ""),
              (std::vector<std::string>{"ABC's keep: nearly best", "(0.004 points less)"}));
}

// Less than a twentieth of a point is nearly best; a tenth is a loss worth its line.
TEST(CoachWordsTest, ATenthOfAPointIsALoss) {
    EXPECT_EQ(CostLines("ABC", false, -0.1, "keep 6 6")[0], "ABC's keep lost 0.1");
    EXPECT_EQ(CostFigure(-0.1), "-0.1");
    EXPECT_EQ(CostFigure(-0.04), "-0.04");
}

// The bonus that makes a box worth more, or less, than its points is named.
TEST(CoachWordsTest, EveryEntryNamesTheBonusBehindIt) {
    struct Case {
        DiceValues dice;
        int box;
        int upper;  // the filled upper boxes' sum before the entry
        std::string text;
        std::string short_text;
    };
    const Case cases[] = {
        {{0, 6, 6, 6, 6, 6},
         slot::kLargeStraight,
         0,
         "Large Straight for 0 + 100 bonus",
         "Large Straight 0 +100"},
        {{0, 6, 6, 6, 6, 6},
         slot::kQuintok,
         0,
         "Quintok for 50 (no bonus in the Quintok box)",
         "Quintok 50, no bonus"},
        {{0, 1, 2, 3, 4, 1}, 1, 61, "Ones for 2, which wins the 35 bonus", "Ones 2 +35"},
        {{0, 1, 2, 3, 4, 1}, 1, 60, "Ones for 2", "Ones 2"},
        {{0, 1, 2, 3, 4, 1}, 1, 63, "Ones for 2", "Ones 2"},  // won already
        {{0, 5, 5, 5, 5, 5}, 5, 40, "Fives for 25 + 100 and 35 bonuses", "Fives 25 +100 +35"},
        {{0, 2, 3, 4, 5, 6}, slot::kLargeStraight, 0, "Large Straight for 40", "Large Straight 40"},
    };
    for (const Case& c : cases) {
        const CardState card{kAllBoxesOpen, c.upper};
        EXPECT_EQ(EntryText(c.dice, c.box, card), c.text);
        EXPECT_EQ(ShortEntryText(c.dice, c.box, card), c.short_text);
    }
}

}  // namespace
}  // namespace quintok
