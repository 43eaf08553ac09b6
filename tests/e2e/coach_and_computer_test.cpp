// The coach's hint and costs and the computer player, in a real terminal.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "e2e/coach_screen.hpp"
#include "e2e/quintok_in_tmux.hpp"
#include "support/end_game_enumeration.hpp"
#include "support/expected_scores.hpp"

namespace quintok::e2e {
namespace {

TEST_F(QuintokInTmux, HintShowsTheBestMoveInBothPhasesAndGoesWithTheNextKey) {
    StartOnePlayerGame();
    const TerminalScreen before = tmux->Capture();
    EXPECT_EQ(before.TextAt(24, 1, 20), "Quit Game           ");  // a plain game's bar
    tmux->Type("h");  // the first H starts the table: "thinking..." until it is ready
    ASSERT_TRUE(tmux->WaitFor(
        [](const TerminalScreen& t) { return !AverageOf(AdviceText(t)).empty(); }, 10s));
    TerminalScreen s = tmux->Capture();
    // The marks are the dice the words do not keep.
    const DiceValues dice = DiceOnScreen(s);
    const std::string advice = AdviceText(s);
    EXPECT_TRUE(
        advice.starts_with(RerollHeadline(dice, MarkedDice(s), 1) + std::string(kAverageWords)))
        << advice;
    constexpr int kLightCyan = 87;
    ExpectColours(s, 1, 12, kLightCyan, kBlue, 6);
    for (int die = 1; die <= 5; ++die)
        if ((MarkedDice(s) >> (die - 1) & 1) != 0)
            ExpectColours(s, 4 * die - 1, 12, kYellow, kBlue, 6);
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitFor([](const TerminalScreen& t) { return AdviceText(t).empty(); }));
    s = tmux->Capture();
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(s.Row(row), before.Row(row)) << "row " << row;
    tmux->Type("r");
    ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #2"));
    tmux->Type("r");
    ASSERT_TRUE(tmux->WaitForText(23, 24, "Enter Score"));
    tmux->Type("H");
    ASSERT_TRUE(
        tmux->WaitFor([](const TerminalScreen& t) { return AdviceText(t).starts_with("Best: "); }));
    s = tmux->Capture();
    // "Best: Fours for 12": the box under the cursor, with the points the dice make
    // there; with nothing on the card the average is at least those points.
    const std::string entry = AdviceText(s);
    const auto [box, points] = BestEntryOf(entry);
    ASSERT_NE(box, 0) << entry;
    EXPECT_EQ(points, testing::ExpectedScore(box, DiceOnScreen(s)));
    const int row = testing::kSlotRow[box];
    ExpectColours(s, row, 60, kWhite, kMagenta, 4);
    EXPECT_EQ(std::stoi(s.TextAt(row, 60, 4) == "    " ? "0" : s.TextAt(row, 60, 4)), points);
    ASSERT_FALSE(AverageOf(entry).empty()) << entry;
    EXPECT_GE(std::stod(AverageOf(entry)), points) << entry;
    // The key puts the cursor back on the first box, Ones, and Enter enters it there.
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitFor([](const TerminalScreen& t) {
        return AdviceText(t).empty() && t.At(testing::kSlotRow[1], 60).background == 127;
    }));
    const DiceValues scored = DiceOnScreen(tmux->Capture());
    tmux->Press("Enter");
    ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1"));
    EXPECT_EQ(std::stoi(tmux->Capture().TextAt(testing::kSlotRow[1], 60, 4)),
              testing::ExpectedScore(1, scored));
}

// Every decision keeps all the dice and enters the first open box: the cost lines
// say what that lost and name a best choice that the dice allow; in the last two
// rounds the figures are checked against a plain enumeration.
TEST_F(QuintokInTmux, CoachShowsEveryDecisionsCostAndAReviewAfterTheResults) {
    StartOnePlayerGame(" --coach");
    tmux->Type("h");  // the table was started with the program; the hint shows it ready
    ASSERT_TRUE(tmux->WaitFor(
        [](const TerminalScreen& t) { return !AverageOf(AdviceText(t)).empty(); }, 10s));
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitFor([](const TerminalScreen& t) { return AdviceText(t).empty(); }));
    double lost_known = 0.0;  // what the enumeration finds lost in the last rounds
    for (int turn = 1; turn <= 13; ++turn) {
        SCOPED_TRACE(turn);
        for (int roll = 1; roll <= 2; ++roll) {
            ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #" + std::to_string(roll)));
            const TerminalScreen s = tmux->Capture();
            const DiceValues dice = DiceOnScreen(s);
            tmux->Type("r");
            ASSERT_TRUE(tmux->WaitFor([&](const TerminalScreen& t) {
                return t.TextAt(24, 21, 7) != "Roll #" + std::to_string(roll) &&
                       AdviceText(t).starts_with("AB's keep");
            }));
            const std::string line = AdviceText(tmux->Capture());
            if (line == "AB's keep: best" || line.starts_with("AB's keep: nearly best (0.0")) {
                if (turn < 12) continue;
            } else {
                const CostLine cost = CostOf(line, "AB's keep");
                ASSERT_FALSE(cost.best.empty()) << line;
                const int best_reroll = RerollOfWords(dice, cost.best);
                EXPECT_GT(best_reroll, 0)
                    << line;  // some dice to roll again, and dice that are there
                if (turn < 12) continue;
                const CardOnScreen card = CardOf(s);
                testing::EndGameEnumeration enumeration(card.open, card.upper);
                const double best = enumeration.BestRerollValue(dice, 3 - roll);
                const double lost = best - enumeration.RerollValue(dice, 0, 3 - roll);
                EXPECT_TRUE(SameToOneDecimal(cost.lost, lost)) << line << " against " << lost;
                EXPECT_NEAR(enumeration.RerollValue(dice, best_reroll, 3 - roll), best, 1e-9)
                    << line;
                lost_known += lost;
                continue;
            }
            // Keeping all was best or nearly: the enumeration agrees.
            const CardOnScreen card = CardOf(s);
            testing::EndGameEnumeration enumeration(card.open, card.upper);
            EXPECT_LT(enumeration.BestRerollValue(dice, 3 - roll) -
                          enumeration.RerollValue(dice, 0, 3 - roll),
                      0.05);
        }
        ASSERT_TRUE(tmux->WaitForText(23, 24, "Enter Score"));
        const TerminalScreen s = tmux->Capture();
        tmux->Press("Enter");
        ASSERT_TRUE(tmux->WaitFor(
            [](const TerminalScreen& t) { return AdviceText(t).starts_with("AB's entry"); }));
        const std::string line = AdviceText(tmux->Capture());
        if (turn == 12) {
            const DiceValues dice = DiceOnScreen(s);
            const CardOnScreen card = CardOf(s);
            testing::EndGameEnumeration enumeration(card.open, card.upper);
            int first = 1;
            while ((card.open >> (first - 1) & 1) == 0) ++first;
            const double lost =
                enumeration.BestEntryValue(dice) - enumeration.EntryValue(dice, first);
            if (lost >= 0.05) {
                EXPECT_TRUE(SameToOneDecimal(CostOf(line, "AB's entry").lost, lost)) << line;
                lost_known += lost;
            }
        }
        if (turn < 13) {
            ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1"));
        }
    }
    ASSERT_TRUE(tmux->WaitForText(23, 3, "Press any key to continue...."));
    const int total = CardOf(tmux->Capture()).total;
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(1, 30, "Quintok Game Results:"));
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(1, 31, "The Coach's Review"));
    const TerminalScreen s = tmux->Capture();
    EXPECT_EQ(s.TextAt(4, 3, 2), "AB");
    EXPECT_EQ(std::stoi(s.TextAt(4, 11, 5)), total);
    const double lost = std::stod(s.TextAt(4, 31, 24));
    EXPECT_GE(lost + 0.1, lost_known);
    EXPECT_NEAR(std::stod(s.TextAt(4, 58, 16)), total - std::stod(s.TextAt(4, 19, 9)) + lost, 0.11);
    for (int row = 13; row <= 15; ++row) EXPECT_NE(s.TextAt(row, 27, 4), "    ") << s.Row(row);
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(1, 33, "Top 100 Scores"));
    tmux->Type("n");
    ExpectModesRestored("0");
}

// --computer 1 with one player at the prompt: the computer fills in its initials
// and plays the whole game on the screen by itself, up to the play-again question;
// the top 100 is a table of people, so its total is not entered there.
// Its pace is cut to 20 ms a step, about the time between two looks at the screen,
// so that each step still shows while the game takes about 20 s (most of it the
// rolls' clicks and the second after each entry) rather than a few minutes.
TEST_F(QuintokInTmux, ComputerPlaysAWholeGameByItself) {
    tmux = std::make_unique<TmuxSession>("cd " + ShellQuote(directory.path().string()) +
                                         " && export TERM=tmux-256color LANG=C.UTF-8 "
                                         "QUINTOK_COMPUTER_PACE_MS=20 && unset LC_ALL && " +
                                         "stty -g > modes.before && " + ShellQuote(Quintok()) +
                                         " --computer 1; echo $? > status; stty -g > modes.after; "
                                         "tput cup 0 0; echo FINISHED; sleep 30");
    ASSERT_TRUE(tmux->WaitForText(12, 28, "How many players? (1-4) "));
    tmux->Type("1");
    ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1"));
    EXPECT_EQ(tmux->Capture().TextAt(2, 61, 3), "CP1");
    // The prompt says who plays, in place of the commands it would ignore.
    EXPECT_EQ(tmux->Capture().TextAt(22, 1, 15), "CP1 is playing.");
    EXPECT_EQ(tmux->Capture().TextAt(23, 1, 28), "Q: Quit / Restart / Continue");
    // Its moves show: a die toggled for the next roll (black), the cursor on its
    // column (magenta).
    for (auto [column, colour] : {std::pair{6, kBlack}, {61, kMagenta}}) {
        ASSERT_TRUE(tmux->WaitFor(
            [column = column, colour = colour](const TerminalScreen& t) {
                for (int row = 2; row <= 24; ++row)
                    if (t.At(row, column).background == colour) return true;
                return false;
            },
            30s))
            << column;
    }
    ASSERT_TRUE(tmux->WaitForText(25, 24, "Do you want to play again?  [Y/N]", 90s));
    const TerminalScreen s = tmux->Capture();
    ASSERT_EQ(s.TextAt(1, 33, 14), "Top 100 Scores");
    for (int row = 2; row <= 24; ++row)
        EXPECT_EQ(s.Row(row).find("CP1"), std::string::npos) << s.Row(row);
    tmux->Type("n");
    ExpectModesRestored("0");
    std::string blank_table;  // a hundred places of 0 with blank initials
    for (int place = 1; place <= 100; ++place) blank_table += std::string("\0\0   ", 5);
    EXPECT_EQ(ReadFile(directory.path() / "QUINTOK.DAT"), blank_table);
}

}  // namespace
}  // namespace quintok::e2e
