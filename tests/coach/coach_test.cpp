#include "coach/coach.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "coach/coach_fixture.hpp"
#include "support/expected_scores.hpp"

namespace quintok {
namespace {

using testing::AdviceText;
using testing::Box;
using testing::CoachFixture;
using testing::Decimal;
using testing::EndGameEnumeration;
using testing::ExpectColours;
using testing::ExpectText;
using testing::MarkedDice;

const std::string kBlankAdvice(25, ' ');

struct CoachTest : CoachFixture {};

// The words name the dice to keep and the marks those to roll; the average is
// worked out by hand where that is short, and always by plain enumeration.
TEST_F(CoachTest, HintNamesTheBestMoveAndTheAverageWithBestPlay) {
    struct Case {
        std::initializer_list<int> open;
        int rolls_made;
        DiceValues dice;
        int marked;
        std::string best;
        std::string average;  // empty: not worked out by hand
    };
    const Case cases[] = {
        {{6, 13}, 1, {0, 6, 6, 2, 6, 6}, 0b00100, "Best: keep 6 6 6 6, roll 1 die", ""},
        // Die 1's mark stands between the two lines of the move and the two of the average.
        {{6, 13}, 1, {0, 2, 6, 6, 6, 6}, 0b00001, "Best: keep 6 6 6 6, roll 1 die", ""},
        // Chance alone, one roll left: keep 4 and up, a new die is worth 3.5: 15 + 7.
        {{13}, 2, {0, 6, 1, 5, 2, 4}, 0b01010, "Best: keep 6 5 4, roll 2 dice", "62.0"},
        // Five sixes in Chance: 30 and the Quintok bonus.
        {{13},
         2,
         {0, 6, 6, 6, 6, 6},
         0,
         "Best: keep all, press R with no die toggled and choose a box",
         "170.0"},
        // The same after the first roll: two rolls to go.
        {{13},
         1,
         {0, 6, 6, 6, 6, 6},
         0,
         "Best: keep all, press R twice with no die toggled and choose a box",
         "170.0"},
        // Sixes alone with the bonus out of reach: nothing worth keeping.
        {{6}, 1, {0, 1, 1, 2, 2, 3}, 0b11111, "Best: roll all 5 dice", ""},
        {{1, slot::kLargeStraight},
         1,
         {0, 1, 2, 3, 4, 6},
         0b10000,
         "Best: keep 1 2 3 4, roll 1 die",
         ""},
    };
    Install(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.best);
        OnlyOpen(c.open, 40);
        Dice(c.rolls_made, c.dice);
        int open = 0;
        for (int box : c.open) open |= Box(box);
        EndGameEnumeration enumeration(open, 0);
        const double average = 40 + enumeration.BestRerollValue(c.dice, 3 - c.rolls_made);
        if (!c.average.empty()) {
            EXPECT_EQ(Decimal(average), c.average);
        }
        EXPECT_NEAR(enumeration.RerollValue(c.dice, c.marked, 3 - c.rolls_made), average - 40,
                    1e-9);
        const Screen before = screen();
        const Screen shown = ShownDuringHint(&CoachTest::RollPhase);
        EXPECT_EQ(MarkedDice(shown), c.marked);
        for (int die = 1; die <= 5; ++die)
            if ((c.marked >> (die - 1) & 1) != 0)
                ExpectColours(shown, 4 * die - 1, 12, kYellow, kBlue, 6);
        EXPECT_EQ(AdviceText(shown),
                  c.best + " With best play your final score averages " + Decimal(average));
        ExpectColours(shown, 1, 12, kLightCyan, kBlue, 25);
        if (c.marked == 0b00001) {
            EXPECT_EQ(shown.TextAt(3, 12, 25), "◄ roll                   ");
            EXPECT_EQ(shown.TextAt(4, 12, 25), "With best play your final");
        }
        for (int row = 1; row <= 5; ++row)  // within the area, whatever the dice marked
            EXPECT_EQ(shown.TextAt(row, 37, 1), before.TextAt(row, 37, 1));
        EXPECT_EQ(screen(), before);  // and the key took it all away
    }
}

// The hint shows the best box under the cursor; any key puts the cursor back on
// the player's own box and acts from there, which the hint says.
TEST_F(CoachTest, HintInTheScoringPhaseNamesTheBoxWithItsPointsAndMovesTheCursorThere) {
    Install(false);
    OnlyOpen({1, slot::kLargeStraight}, 40);
    Dice(3, {0, 1, 2, 3, 4, 5});
    const int ones_row = state.CategoryRow[1];
    const int straight_row = state.CategoryRow[slot::kLargeStraight];
    const Screen shown = ShownDuringHint(&CoachTest::Scoring, "x", "\r");  // then Enter
    ExpectColours(shown, ones_row, 60, kGreen, kLightGrey, 4);             // the cursor left Ones
    ExpectColours(shown, straight_row, 60, kBrightWhite, kMagenta, 4);
    EXPECT_EQ(shown.TextAt(straight_row, 60, 4), "  40");
    EndGameEnumeration enumeration(Box(1) | Box(slot::kLargeStraight), 0);
    const double straight = enumeration.EntryValue(state.Dice, slot::kLargeStraight);
    EXPECT_GT(straight, enumeration.EntryValue(state.Dice, 1));
    EXPECT_EQ(AdviceText(shown),
              "Best: Large Straight for 40 (your cursor comes back) With best play your final "
              "score averages " +
                  Decimal(40 + straight));
    // After the hint's key the advice is gone and Enter writes the player's box.
    EXPECT_TRUE(phase_returned);
    EXPECT_EQ(state.Score(1, 1), 1);
    EXPECT_EQ(state.Score(slot::kLargeStraight, 1), EmptySlot);
    EXPECT_EQ(AdviceText(screen()), "");
}

// Esc, H or any key: the cursor is back where the player put it, cells and all.
TEST_F(CoachTest, ClosingAScoringHintPutsTheCursorBack) {
    for (const Key& closing : {kEscKey, Key("h"), Key("x")}) {
        SCOPED_TRACE(closing);
        Install(false);
        OnlyOpen({1, slot::kLargeStraight, slot::kChance}, 40);
        Dice(3, {0, 1, 2, 3, 4, 5});
        g.Key(kDownKey);  // the player's box: the straight, the best one
        g.Key(kDownKey);  // then Chance
        EXPECT_FALSE(Scoring());
        const Screen before = screen();
        OnlyOpen({1, slot::kLargeStraight, slot::kChance}, 40);
        g.Key(kDownKey);
        g.Key(kDownKey);
        g.Keys("H");
        g.Key(closing);
        EXPECT_FALSE(Scoring());
        EXPECT_EQ(screen(), before);
    }
    // While the hint's box is under the cursor the coach says so, for the clicks,
    // and no longer once the key has put the cursor back.
    OnlyOpen({1, slot::kLargeStraight, slot::kChance}, 40);
    bool moved = false;
    g.backend.on_present = [&](const Screen&, double) {
        moved = moved || coach->HintMovedTheCursor();
    };
    g.Keys("H");
    g.backend.PushKey("x", 1.0);
    EXPECT_FALSE(Scoring());
    g.backend.on_present = nullptr;
    EXPECT_TRUE(moved);
    EXPECT_FALSE(coach->HintMovedTheCursor());
    // On the best box already, the hint says that Enter takes it; Enter does.
    OnlyOpen({1, slot::kLargeStraight, slot::kChance}, 40);
    g.Key(kDownKey);
    const Screen shown = ShownDuringHint(&CoachTest::Scoring, kEnterKey);
    EXPECT_TRUE(AdviceText(shown).starts_with("Best: Large Straight for 40 Enter now takes it"))
        << AdviceText(shown);
    EXPECT_TRUE(phase_returned);
    EXPECT_EQ(state.Score(slot::kLargeStraight, 1), 40);
}

TEST_F(CoachTest, HAgainOrEscOnlyClosesTheHintAndPutsTheScreenBackExactly) {
    for (const Key& closing : {Key("H"), Key("h"), kEscKey}) {
        SCOPED_TRACE(closing);
        g.backend.tones.clear();
        Install(true);
        OnlyOpen({13}, 40);
        Dice(1, {0, 6, 1, 5, 2, 4});
        g.con.SetColour(kLightRed, kBlue);
        g.con.PrintAt(1, 12, kLightRed,
                      "AB's keep lost 4.0");  // a cost shown earlier stays under the hint
        const Screen before = screen();
        g.Keys("H");
        g.Key(closing);
        EXPECT_FALSE(RollPhase());
        EXPECT_EQ(screen(), before);
        ASSERT_EQ(g.backend.tones.size(), 1u);
        EXPECT_EQ(g.backend.tones[0].hertz, 500);
        EXPECT_NEAR(g.backend.tones[0].seconds, 0.3 / 18.2, 1e-9);
        EXPECT_EQ(state.Dice, (DiceValues{0, 6, 1, 5, 2, 4}));
    }
}

// The key that closes a hint is the phase's, as if no hint had been shown.
TEST_F(CoachTest, TheKeyThatClosesAHintBetweenRollsActs) {
    struct Case {
        Key key;
        bool returned;  // the phase ended: a roll
        DiceValues dice;
        int row;  // where the key's own screen shows, seen while it waits
        int column;
        std::string text;
    };
    const DiceValues dice{0, 6, 1, 5, 2, 4};
    const std::string boss = "Press Esc key or F3 to terminate Surface Analysis";
    const Case cases[] = {
        {"1", false, {0, -6, 1, 5, 2, 4}, 0, 0, ""},
        {"5", false, {0, 6, 1, 5, 2, -4}, 0, 0, ""},
        {"r", true, dice, 1, 12, "AB's keep lost 4.0"},
        {"b", false, dice, 25, 19, boss},
        {"S", false, dice, 25, 1, "Press any key...."},
        {"q", false, dice, 22, 5, "Quit / Restart / Continue?"},
        {"x", false, dice, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Install(true);
        OnlyOpen({13}, 40);
        Dice(2, {0, -6, 1, 5, 2, 4});
        Dice(2, dice);  // and the area blank again
        testing::ClearAdvice(g.con);
        const Screen before = screen();
        std::vector<Screen> shown;
        g.backend.on_present = [&](const Screen& s, double) { shown.push_back(s); };
        g.Keys("H");
        g.Key(c.key);
        if (c.key == "b") g.Key(kEscKey);  // the boss screen's end
        EXPECT_EQ(RollPhase(), c.returned);
        g.backend.on_present = nullptr;
        shown.push_back(screen());
        EXPECT_EQ(state.Dice, c.dice);
        EXPECT_EQ(MarkedDice(screen()), 0);
        if (c.row != 0) {
            EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const Screen& s) {
                return s.TextAt(c.row, c.column, testing::CharacterCount(c.text)) == c.text;
            }));
        }
        if (c.key == "x" || c.key == "b") {
            EXPECT_EQ(screen().cells, before.cells);
        }
        if (c.key == "1") {
            ExpectColours(screen(), 3, 6, kBrightWhite, kBlack, 5);  // toggled
        }
    }
}

TEST_F(CoachTest, TheKeyThatClosesAHintInTheScoringPhaseActs) {
    Install(false);
    OnlyOpen({1, slot::kLargeStraight, slot::kChance}, 40);
    Dice(3, {0, 1, 2, 3, 4, 5});
    // Enter enters the box the player's cursor is on, not the hint's.
    g.Keys("H\r");
    EXPECT_TRUE(Scoring());
    EXPECT_EQ(state.Score(1, 1), 1);
    EXPECT_EQ(state.Score(slot::kLargeStraight, 1), EmptySlot);
    // Down moves on from the player's box, to the next open box.
    OnlyOpen({1, slot::kLargeStraight, slot::kChance}, 40);
    g.Keys("H");
    g.Key(kDownKey);
    g.Keys("\r");
    EXPECT_TRUE(Scoring());
    EXPECT_EQ(state.Score(slot::kLargeStraight, 1), 40);
    // Up too: from Ones it wraps to Chance.
    OnlyOpen({1, slot::kLargeStraight, slot::kChance}, 40);
    g.Keys("H");
    g.Key(kUpKey);
    g.Keys("\r");
    EXPECT_TRUE(Scoring());
    EXPECT_EQ(state.Score(slot::kChance, 1), 15);
    // B opens the boss screen at once; after it the cursor is the player's again.
    OnlyOpen({1, slot::kLargeStraight, slot::kChance}, 40);
    bool boss_shown = false;
    g.backend.on_present = [&](const Screen& s, double) {
        boss_shown = boss_shown || s.TextAt(25, 19, 9) == "Press Esc";
    };
    g.Keys("Hb");
    g.Key(kEscKey);
    g.Keys("\r");
    EXPECT_TRUE(Scoring());
    EXPECT_TRUE(boss_shown);
    EXPECT_EQ(state.Score(1, 1), 1);
}

// A game without the coach's costs, as a plain run plays it: H is the coach's key
// there too, while letters that no bar names change nothing and stay silent.
TEST_F(CoachTest, APlainGameAnswersHAndDropsLettersNoBarNames) {
    Install(false);
    OnlyOpen({13}, 40);
    Dice(2, {0, 6, 1, 5, 2, 4});
    const Screen before = screen();
    g.Keys("xz");
    const Screen shown = ShownDuringHint(&CoachTest::RollPhase, kEscKey);
    EXPECT_TRUE(AdviceText(shown).starts_with("Best: keep 6 5 4, roll 2 dice"))
        << AdviceText(shown);
    EXPECT_FALSE(phase_returned);
    EXPECT_EQ(screen(), before);
    ASSERT_EQ(g.backend.tones.size(), 1u);
    EXPECT_EQ(g.backend.tones[0].hertz, 500);
}

// "thinking..." until the table is ready at 2 s; the keys at 0.5 s and on.
struct ThinkingTest : CoachFixture {
    static constexpr double kReady = 2.0;
    std::vector<std::pair<double, Screen>> shown;

    ThinkingTest() {
        Install(false, kReady);
        OnlyOpen({13}, 40);
        Dice(1, {0, 6, 1, 5, 2, 4});
        g.backend.on_present = [this](const Screen& s, double time) {
            shown.emplace_back(time, s);
        };
    }
    // The last screen shown before the time.
    const Screen& At(double time) const {
        const Screen* last = nullptr;
        for (const auto& [t, s] : shown)
            if (t < time) last = &s;
        return *last;
    }
};

TEST_F(ThinkingTest, KeysThatChangeNothingKeepItWaitingAndTheHintShowsWhenTheTableIsReady) {
    g.Keys("H");
    g.backend.PushKey("h", 0.5);  // H again
    g.backend.PushKey("x", 0.5);  // a key the phase drops
    g.backend.PushKey("x", 2.0);  // closes the hint, at 3 s
    EXPECT_FALSE(RollPhase());
    ExpectText(At(1.9), 1, 12, "thinking...");
    ExpectColours(At(1.9), 1, 12, kLightCyan, kBlue, 11);
    EXPECT_EQ(AdviceText(At(2.9)).substr(0, 27), "Best: keep 6 5, roll 3 dice");
    EXPECT_EQ(MarkedDice(At(2.9)), 0b11010);
    EXPECT_EQ(AdviceText(screen()), "");
}

TEST_F(ThinkingTest, BOpensTheBossScreenAtOnceAndTheHintFollowsWhenNothingChanged) {
    g.Keys("H");
    g.backend.PushKey("b", 0.5);
    g.backend.PushKey(kEscKey, 0.5);  // the boss screen ends at 1 s
    g.backend.PushKey("x", 2.0);      // closes the hint, at 3 s
    EXPECT_FALSE(RollPhase());
    ExpectText(At(0.9), 25, 19, "Press Esc key or F3 to terminate Surface Analysis");
    EXPECT_EQ(AdviceText(At(1.9)), "");  // the play screen back, still waiting for the table
    // The hint appears by itself as soon as the table is ready, without a poll's delay.
    EXPECT_EQ(AdviceText(At(2.9)).substr(0, 27), "Best: keep 6 5, roll 3 dice");
    const auto first_hint = std::find_if(shown.begin(), shown.end(), [](const auto& s) {
        return AdviceText(s.second).starts_with("Best:");
    });
    ASSERT_NE(first_hint, shown.end());
    EXPECT_EQ(first_hint->first, kReady);
    EXPECT_EQ(AdviceText(screen()), "");
}

TEST_F(ThinkingTest, ACommandActsAtOnceAndAChangeDropsTheHint) {
    g.Keys("H");
    g.backend.PushKey("1", 0.5);  // toggles die 1: the moment has changed
    g.backend.PushKey("x", 3.0);
    EXPECT_FALSE(RollPhase());
    EXPECT_EQ(state.Dice[1], -6);
    EXPECT_EQ(AdviceText(At(0.9)), "");
    EXPECT_EQ(AdviceText(At(3.4)), "");  // no hint once the table was ready
    EXPECT_EQ(MarkedDice(At(3.4)), 0);
}

TEST_F(ThinkingTest, ATableThatNeverComesEndsTheThinkingAndSaysWhyAtOnce) {
    Install(false, kReady, "out of memory");
    g.Keys("H");
    g.backend.PushKey("x", 3.0);
    g.backend.PushKey("1", 0.0);  // the key after the message acts
    EXPECT_FALSE(RollPhase());
    ExpectText(At(1.9), 1, 12, "thinking...");
    const auto first = std::find_if(shown.begin(), shown.end(), [](const auto& s) {
        return AdviceText(s.second) == "the coach is not available: out of memory";
    });
    ASSERT_NE(first, shown.end());
    EXPECT_EQ(first->first, kReady);
    EXPECT_EQ(AdviceText(screen()), "");
    EXPECT_EQ(state.Dice[1], -6);
}

TEST_F(ThinkingTest, EscGivesUpTheHint) {
    g.Keys("H");
    g.backend.PushKey(kEscKey, 0.5);
    g.backend.PushKey("x", 3.0);
    EXPECT_FALSE(RollPhase());
    EXPECT_EQ(AdviceText(At(0.9)), "");
    EXPECT_EQ(AdviceText(At(3.4)), "");
    EXPECT_EQ(state.Dice, (DiceValues{0, 6, 1, 5, 2, 4}));
}

TEST_F(ThinkingTest, BOverThinkingInTheScoringPhaseToo) {
    Dice(3, {0, 6, 1, 5, 2, 4});
    g.Keys("H");
    g.backend.PushKey("B", 0.5);
    g.backend.PushKey(kEscKey, 0.5);
    EXPECT_FALSE(Scoring());
    ExpectText(At(0.9), 25, 19, "Press Esc key or F3 to terminate Surface Analysis");
    EXPECT_EQ(AdviceText(At(1.9)), "");
    EXPECT_EQ(AdviceText(screen()).substr(0, 16), "Best: Chance for");
}

}  // namespace
}  // namespace quintok
