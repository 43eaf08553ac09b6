// The boss screen over a game: it gives the play screen back whole, and only a
// plain F3 or Esc ends it.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "e2e/quintok_in_tmux.hpp"

namespace quintok::e2e {
namespace {

TEST_F(QuintokInTmux, BossScreenGivesThePlayScreenBackAfterEscAndF3) {
    StartOnePlayerGame();
    tmux->Type("2");
    ASSERT_TRUE(
        tmux->WaitFor([](const TerminalScreen& t) { return t.At(7, 6).background == kBlack; }));
    const TerminalScreen before = tmux->Capture();
    for (const char* key : {"Escape", "F3"}) {
        tmux->Type("b");
        ASSERT_TRUE(tmux->WaitForText(1, 1, " TIDYDISK V6 ")) << key;
        ASSERT_TRUE(tmux->WaitForText(4, 27, "Disk(ette) Surface Analysis"));
        TerminalScreen boss = tmux->Capture();
        ExpectColours(boss, 1, 15, kBlack, kCyan, 4);
        EXPECT_EQ(boss.TextAt(5, 3, 5), "◘◘◘◘◘");
        ExpectColours(boss, 22, 37, kBlue, kYellow);  // bright background, not blinking
        EXPECT_FALSE(boss.At(22, 37).blink);
        tmux->Press(key);
        ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1")) << key;
        const TerminalScreen after = tmux->Capture();
        for (int row = 1; row <= 25; ++row) {
            EXPECT_EQ(after.Row(row), before.Row(row)) << key << " row " << row;
            for (int column = 1; column <= 80; ++column) {
                EXPECT_EQ(after.At(row, column).foreground, before.At(row, column).foreground)
                    << row << "," << column;
                EXPECT_EQ(after.At(row, column).background, before.At(row, column).background)
                    << row << "," << column;
            }
        }
    }
    tmux->Type("2");  // the game goes on at the same prompt
    ASSERT_TRUE(
        tmux->WaitFor([](const TerminalScreen& t) { return t.At(7, 6).background == kRed; }));
}

TEST_F(QuintokInTmux, OnlyPlainF3OrEscEndsTheBossScreenNeverAPaste) {
    StartOnePlayerGame();
    tmux->Type("b");
    ASSERT_TRUE(tmux->WaitForText(4, 27, "Disk(ette) Surface Analysis"));
    for (const char* key : {"S-F3", "C-F3", "M-F3", "C-S-F3"}) tmux->Press(key);
    tmux->Paste("\x1b");
    tmux->Paste("\x1bOR");
    tmux->Paste("\x1b[13~");
    // every one of them has been read once the sector counter has moved on after them
    const std::string sector = tmux->Capture().TextAt(21, 24, 7);
    ASSERT_TRUE(
        tmux->WaitFor([&](const TerminalScreen& t) { return t.TextAt(21, 24, 7) != sector; }));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(tmux->Capture().TextAt(4, 27, 27), "Disk(ette) Surface Analysis");
    tmux->Press("F3");
    ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1"));
}

}  // namespace
}  // namespace quintok::e2e
