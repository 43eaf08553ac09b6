// The play screen in a real terminal: the dice and the card in their colours, and
// what stands for the colours and glyphs where the terminal lacks them.

#include <gtest/gtest.h>

#include "e2e/quintok_in_tmux.hpp"

namespace quintok::e2e {
namespace {

TEST_F(QuintokInTmux, TogglingShowsBlackAndRedDiceAndTheCard) {
    StartOnePlayerGame();
    TerminalScreen s = tmux->Capture();
    EXPECT_EQ(s.TextAt(1, 37, 43), "┌─────────────────────┬────┬────┬────┬────┐");
    EXPECT_EQ(s.TextAt(17, 37, 23), "│ Small Straight      │");
    // Column 37 holds the card's left border, so the check of the row's colours starts one cell
    // further in.
    ExpectColours(s, 17, 38, kBlack, kLightGrey, 10);
    ExpectColours(s, 2, 61, kWhite, kLightGrey, 2);
    ExpectColours(s, 3, 6, kWhite, kRed, 5);
    tmux->Type("3");
    // Keys are handled asynchronously, so wait for the redraw before capturing. Die d fills rows
    // 4d - 2 to 4d, so row 11 is the middle of die 3.
    ASSERT_TRUE(
        tmux->WaitFor([](const TerminalScreen& t) { return t.At(11, 6).background == kBlack; }));
    s = tmux->Capture();
    ExpectColours(s, 10, 6, kWhite, kBlack, 5);
    // Row 7 is the middle of die 2: toggling die 3 must leave its neighbour red.
    ExpectColours(s, 7, 6, kWhite, kRed, 5);
    tmux->Type("3");
    ASSERT_TRUE(
        tmux->WaitFor([](const TerminalScreen& t) { return t.At(11, 6).background == kRed; }));
}

// A terminal without colours: reverse video and underline tell what the colours tell.
TEST_F(QuintokInTmux, OnAVt100HeldDiceAreReversedAndThePlayerOnTurnUnderlined) {
    Start(80, 25, "LANG=C.UTF-8 && unset LC_ALL && export TERM=vt100");
    ASSERT_TRUE(tmux->WaitForText(12, 28, "How many players? (1-4) "));
    // The 2 answers the prompt without Enter, so "ab" already goes into the first player's name.
    tmux->Type("2ab");
    tmux->Press("Enter");
    tmux->Type("cd");
    tmux->Press("Enter");
    ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1"));
    tmux->Type("3");
    ASSERT_TRUE(tmux->WaitFor([](const TerminalScreen& t) { return !t.At(11, 6).reverse; }));
    const TerminalScreen s = tmux->Capture();
    for (int c = 6; c <= 10; ++c) {
        EXPECT_TRUE(s.At(3, c).reverse) << "held die 1 at column " << c;
        EXPECT_FALSE(s.At(10, c).reverse) << "toggled die 3 at column " << c;
    }
    EXPECT_EQ(s.At(3, 6).background, -1) << "no colours are sent";
    // Each player's column is four cells wide plus a border: player 1 has columns 60 to 63, player
    // 2 starts at 65.
    EXPECT_TRUE(s.At(2, 61).underline && s.At(2, 62).underline) << "player 1 on turn";
    EXPECT_FALSE(s.At(2, 66).underline) << "player 2 waiting";
    // Two more rolls after Roll #1 use up the turn, which brings the scoring cursor onto the card.
    tmux->Type("rr");
    ASSERT_TRUE(tmux->WaitFor([](const TerminalScreen& t) { return t.At(4, 60).reverse; }));
    // A fresh capture is needed, as s was taken before these rolls.
    EXPECT_TRUE(tmux->Capture().At(4, 63).underline) << "the scoring cursor";
}

TEST_F(QuintokInTmux, GlyphsShowInAPlainCLocaleToo) {
    Start(80, 25, "LC_ALL=C");
    ASSERT_TRUE(tmux->WaitForText(12, 28, "How many players? (1-4) "));
    tmux->Type("1z");
    tmux->Press("Enter");
    ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1"));
    const TerminalScreen s = tmux->Capture();
    EXPECT_EQ(s.TextAt(1, 37, 3), "┌──");
    // The card is 43 cells wide from column 37, so its right border is at 79.
    EXPECT_EQ(s.TextAt(25, 79, 1), "┘");
    // The name was typed as a lower-case z and is shown in upper case.
    EXPECT_EQ(s.TextAt(2, 61, 1), "Z");
}

}  // namespace
}  // namespace quintok::e2e
