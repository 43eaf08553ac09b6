// The mouse in a real terminal: the game asks for SGR reports while it runs, a
// click on a die, a command or a box sends its keys, and the terminal's mouse
// modes are given back at the end; --no-mouse leaves them alone.

#include <gtest/gtest.h>

#include "e2e/quintok_in_tmux.hpp"

namespace quintok::e2e {
namespace {

// A press and release of the left button on cell (row, column), 1-based.
std::string Click(int row, int column) {
    const std::string cell = std::to_string(column) + ";" + std::to_string(row);
    return "\x1b[<0;" + cell + "M\x1b[<0;" + cell + "m";
}

TEST_F(QuintokInTmux, ClicksToggleADieRollEnterABoxAndAnswerTheQuitQuestion) {
    StartOnePlayerGame();
    EXPECT_EQ(MouseModes(*tmux), "11");
    tmux->SendBytes(Click(6, 7));  // die 2
    ASSERT_TRUE(tmux->WaitFor([](const TerminalScreen& s) { return DieToggled(s, 2); }));
    EXPECT_FALSE(DieToggled(tmux->Capture(), 1));
    tmux->SendBytes(Click(23, 5));  // "Roll Toggled Dice"
    ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #2"));
    tmux->SendBytes(Click(23, 1));
    ASSERT_TRUE(tmux->WaitForText(23, 21, "◄┘ Enter Score"));
    // Chance, the last box: the cursor goes there, and a second click enters it.
    tmux->SendBytes(Click(20, 45));
    ASSERT_TRUE(
        tmux->WaitFor([](const TerminalScreen& s) { return s.At(20, 60).background == kMagenta; }));
    EXPECT_NE(tmux->Capture().At(4, 60).background, kMagenta);
    tmux->SendBytes(Click(20, 50));
    ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1", 5s));
    const std::string chance = tmux->Capture().TextAt(20, 60, 4);
    EXPECT_NE(chance, "    ") << "Chance holds the dice's sum";
    EXPECT_EQ(tmux->Capture().TextAt(4, 60, 4), "    ") << "Ones is still open";
    tmux->SendBytes(Click(24, 3));  // "Quit Game"
    ASSERT_TRUE(tmux->WaitForText(22, 5, "Quit / Restart / Continue?"));
    tmux->SendBytes(Click(22, 6));  // "Quit"
    ExpectModesRestored("0");
    EXPECT_EQ(MouseModes(*tmux), "00");
}

TEST_F(QuintokInTmux, InALargerWindowClicksCountFromTheGamesOwnCorner) {
    // 100 x 31: the game stands 3 rows down and 10 columns in.
    Start(100, 31);
    ASSERT_TRUE(tmux->WaitForText(15, 38, "How many players? (1-4) "));
    tmux->Type("1");
    ASSERT_TRUE(tmux->WaitForText(17, 37, "Player #1's Initials:"));
    tmux->Type("ab");
    tmux->Press("Enter");
    ASSERT_TRUE(tmux->WaitForText(27, 31, "Roll #1"));
    tmux->SendBytes(Click(9, 17));  // die 2
    ASSERT_TRUE(
        tmux->WaitFor([](const TerminalScreen& s) { return s.At(10, 16).background == kBlack; }));
    tmux->SendBytes(Click(3, 3) + Click(29, 95));  // beside the game: nothing
    tmux->SendBytes(Click(26, 11));                // "Roll Toggled Dice"
    ASSERT_TRUE(tmux->WaitForText(27, 31, "Roll #2"));
    EXPECT_EQ(tmux->Capture().At(6, 16).background, kRed) << "die 1 was never toggled";
    tmux->Type("qq");
    ExpectModesRestored("0");
}

TEST_F(QuintokInTmux, NoMouseLeavesTheTerminalsMouseAlone) {
    StartOnePlayerGame(" --no-mouse");
    EXPECT_EQ(MouseModes(*tmux), "00");
    // A report that comes anyway is dropped like any unknown sequence.
    tmux->SendBytes(Click(3, 7) + "1");
    ASSERT_TRUE(tmux->WaitFor([](const TerminalScreen& s) { return DieToggled(s, 1); }));
    tmux->Type("1");
    ASSERT_TRUE(tmux->WaitFor([](const TerminalScreen& s) { return !DieToggled(s, 1); }));
    tmux->Type("qq");
    ExpectModesRestored("0");
}

}  // namespace
}  // namespace quintok::e2e
