// F1 in the built quintok in tmux: the title names it, and during a game it shows
// the rules and the keys and gives the play screen back as it was.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "e2e/tmux_session.hpp"
#include "support/scratch_directory.hpp"

namespace quintok::e2e {
namespace {

// The text-mode colours used here as the nearest xterm-256 colours.
constexpr int kBlue = 19, kYellow = 227, kWhite = 231, kRed = 124, kBlack = 16, kLightRed = 203;

void ExpectColours(const TerminalScreen& s, int row, int column, int foreground, int background,
                   int length = 1) {
    for (int c = column; c < column + length; ++c) {
        EXPECT_EQ(s.At(row, c).foreground, foreground) << "foreground at " << row << "," << c;
        EXPECT_EQ(s.At(row, c).background, background) << "background at " << row << "," << c;
    }
}

// Every cell's glyph and colours, with the first difference named.
void ExpectSameScreen(const TerminalScreen& after, const TerminalScreen& before) {
    for (int row = 1; row <= 25; ++row) {
        ASSERT_EQ(after.Row(row), before.Row(row)) << "row " << row;
        for (int column = 1; column <= 80; ++column) {
            const TerminalCell& a = after.At(row, column);
            const TerminalCell& b = before.At(row, column);
            ASSERT_EQ(a.foreground, b.foreground) << row << "," << column;
            ASSERT_EQ(a.background, b.background) << row << "," << column;
            ASSERT_EQ(a.blink, b.blink) << row << "," << column;
        }
    }
}

struct HelpInTmux : ::testing::Test {
    testing::ScratchDirectory directory;
    std::unique_ptr<TmuxSession> tmux;

    void SetUp() override {
        if (RunCommand("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
        tmux = std::make_unique<TmuxSession>(
            "cd " + ShellQuote(directory.path().string()) +
            " && export TERM=tmux-256color LANG=C.UTF-8 && unset LC_ALL && " +
            ShellQuote(QUINTOK_EXECUTABLE) + "; sleep 30");
        ASSERT_TRUE(tmux->WaitForText(12, 28, "How many players? (1-4) "));
    }
    bool ShowsHelpPage(int page) {
        return tmux->WaitFor([page](const TerminalScreen& s) {
            return s.TextAt(1, 24, 31) == "Quintok: the rules and the keys" &&
                   s.TextAt(1, 70, 11) == "page " + std::to_string(page) + " of 2";
        });
    }
};

TEST_F(HelpInTmux, TitleNamesF1HAndTheOptions) {
    const TerminalScreen s = tmux->Capture();
    const std::string f1 = "F1 at any moment shows the rules and the keys, H a hint";
    const std::string options = "quintok --help: computer players and the coach";
    EXPECT_EQ(s.TextAt(20, 12, static_cast<int>(f1.size())), f1);
    ExpectColours(s, 20, 12, kWhite, kBlue, static_cast<int>(f1.size()));
    EXPECT_EQ(s.TextAt(21, 17, static_cast<int>(options.size())), options);
    ExpectColours(s, 21, 17, kWhite, kBlue, static_cast<int>(options.size()));
}

// F1 between rolls, two pages turned with keys the roll phase would act on (a
// die toggle, a roll), and the play screen is back cell for cell; the next 1
// toggles die 1 as usual.
TEST_F(HelpInTmux, F1DuringAGameAndBack) {
    tmux->Type("1");
    ASSERT_TRUE(tmux->WaitForText(14, 27, "Player #1's Initials:"));
    tmux->Type("ab");
    tmux->Press("Enter");
    ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1"));
    tmux->Type("3");
    ASSERT_TRUE(
        tmux->WaitFor([](const TerminalScreen& t) { return t.At(11, 6).background == kBlack; }));
    const TerminalScreen before = tmux->Capture();

    tmux->Press("F1");
    ASSERT_TRUE(ShowsHelpPage(1));
    TerminalScreen help = tmux->Capture();
    EXPECT_EQ(help.TextAt(2, 2, 8), "The goal");
    ExpectColours(help, 2, 2, kYellow, kBlue, 8);
    EXPECT_EQ(help.TextAt(17, 3, 27), "Full House       25: three ");
    ExpectColours(help, 17, 20, kWhite, kBlue, 10);
    ExpectColours(help, 25, 1, kLightRed, kBlue, 20);
    tmux->Type("1");
    ASSERT_TRUE(ShowsHelpPage(2));
    EXPECT_EQ(tmux->Capture().TextAt(17, 3, 18), "F1     these pages");
    tmux->Type("r");
    ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1"));
    ExpectSameScreen(tmux->Capture(), before);

    tmux->Type("1");
    ASSERT_TRUE(
        tmux->WaitFor([](const TerminalScreen& t) { return t.At(3, 6).background == kBlack; }));
    const TerminalScreen after = tmux->Capture();
    ExpectColours(after, 11, 6, kWhite, kBlack, 5);  // die 3 still toggled
    ExpectColours(after, 7, 6, kWhite, kRed, 5);     // die 2 still held
    EXPECT_EQ(after.TextAt(24, 21, 7), "Roll #1");   // the r turned a page, rolled nothing
}

}  // namespace
}  // namespace quintok::e2e
