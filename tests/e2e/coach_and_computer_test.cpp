// The coach's hint and costs and the computer player, in a real terminal.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "e2e/quintok_in_tmux.hpp"

namespace quintok::e2e {
namespace {

TEST_F(QuintokInTmux, HintShowsTheBestMoveInBothPhasesAndGoesWithTheNextKey) {
    StartOnePlayerGame();
    const TerminalScreen before = tmux->Capture();
    tmux->Type("h");  // the first H starts the table: "thinking..." until it is ready
    ASSERT_TRUE(tmux->WaitForText(2, 12, "Expected total ", 10s));
    TerminalScreen s = tmux->Capture();
    EXPECT_EQ(s.TextAt(1, 12, 6), "Best: ");
    constexpr int kLightCyan = 87;
    ExpectColours(s, 2, 12, kLightCyan, kBlue, 15);
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(2, 12, std::string(25, ' ')));
    s = tmux->Capture();
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(s.Row(row), before.Row(row)) << "row " << row;
    tmux->Type("r");
    ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #2"));
    tmux->Type("r");
    ASSERT_TRUE(tmux->WaitForText(23, 24, "Enter Score"));
    tmux->Type("H");
    ASSERT_TRUE(tmux->WaitForText(1, 12, "Best: box at the cursor"));
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(1, 12, std::string(25, ' ')));
    tmux->Press("Enter");
    ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1"));
}

TEST_F(QuintokInTmux, CoachShowsEveryDecisionsCostAndAReviewAfterTheResults) {
    StartOnePlayerGame(" --coach");
    tmux->Type("h");  // the table was started with the program; the hint shows it ready
    ASSERT_TRUE(tmux->WaitForText(2, 12, "Expected total ", 10s));
    tmux->Type("x");
    for (int turn = 1; turn <= 13; ++turn) {
        tmux->Type("r");
        ASSERT_TRUE(tmux->WaitForText(1, 12, "AB's roll: ")) << turn;
        ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #2")) << turn;
        tmux->Type("r");
        ASSERT_TRUE(tmux->WaitForText(23, 24, "Enter Score")) << turn;
        tmux->Press("Enter");
        ASSERT_TRUE(tmux->WaitForText(1, 12, "AB's entry: ")) << turn;
        if (turn < 13) {
            ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1")) << turn;
        }
    }
    ASSERT_TRUE(tmux->WaitForText(23, 3, "Press any key to continue...."));
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(1, 30, "Quintok Game Results:"));
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(3, 31, "The Coach's Review"));
    const TerminalScreen s = tmux->Capture();
    EXPECT_EQ(s.TextAt(8, 12, 2), "AB");
    EXPECT_NE(s.TextAt(8, 46, 1), " ");  // the skill figure
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(1, 33, "Top 100 Scores"));
    tmux->Type("n");
    ExpectModesRestored("0");
}

// --computer 1 with one player at the prompt: the computer fills in its initials
// and plays the whole game on the screen by itself, up to the play-again question.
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
    EXPECT_EQ(s.TextAt(4, 1, 9), " #1  CP1 ");
    const int score = std::stoi(s.TextAt(4, 10, 4));
    EXPECT_GT(score, 50);
    tmux->Type("n");
    ExpectModesRestored("0");
    ExpectFirstRecord(ReadFile(directory.path() / "QUINTOK.DAT"), score, "CP1");
}

}  // namespace
}  // namespace quintok::e2e
