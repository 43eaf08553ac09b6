// F1 in the built quintok in tmux: the title names it, and during a game it shows
// the rules and the keys and gives the play screen back as it was.

#include <string>

#include "e2e/quintok_in_tmux.hpp"

namespace quintok::e2e {
namespace {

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

struct HelpInTmux : QuintokInTmux {
    bool ShowsHelpPage(int page) {
        return tmux->WaitFor([page](const TerminalScreen& s) {
            return s.TextAt(1, 24, 31) == "Quintok: the rules and the keys" &&
                   s.TextAt(1, 70, 11) == "page " + std::to_string(page) + " of 3";
        });
    }
};

TEST_F(HelpInTmux, TitleNamesF1HAndTheOptions) {
    StartAtTitle();
    const TerminalScreen s = tmux->Capture();
    const std::string f1 = "F1 at any moment shows the rules and the keys, H a hint";
    const std::string options = "quintok --help: computer players and the coach";
    EXPECT_EQ(s.TextAt(20, 12, static_cast<int>(f1.size())), f1);
    ExpectColours(s, 20, 12, kWhite, kBlue, static_cast<int>(f1.size()));
    EXPECT_EQ(s.TextAt(21, 17, static_cast<int>(options.size())), options);
    ExpectColours(s, 21, 17, kWhite, kBlue, static_cast<int>(options.size()));
}

// F1 between rolls, three pages turned with keys the roll phase would act on (a
// die toggle, a roll), and the play screen is back cell for cell; the next 1
// toggles die 1 as usual.
TEST_F(HelpInTmux, F1DuringAGameAndBack) {
    StartOnePlayerGame();
    tmux->Type("3");
    ASSERT_TRUE(tmux->WaitFor([](const TerminalScreen& t) { return DieToggled(t, 3); }));
    const TerminalScreen before = tmux->Capture();

    tmux->Press("F1");
    ASSERT_TRUE(ShowsHelpPage(1));
    const TerminalScreen help = tmux->Capture();
    EXPECT_EQ(help.TextAt(2, 2, 8), "The goal");
    ExpectColours(help, 2, 2, kYellow, kBlue, 8);
    EXPECT_EQ(help.TextAt(17, 3, 27), "Full House       25: three ");
    ExpectColours(help, 17, 20, kWhite, kBlue, 10);
    ExpectColours(help, 25, 1, kLightRed, kBlue, 20);
    tmux->Type("1");
    ASSERT_TRUE(ShowsHelpPage(2));
    EXPECT_EQ(tmux->Capture().TextAt(17, 3, 18), "F1     these pages");
    tmux->Type("r");
    ASSERT_TRUE(ShowsHelpPage(3));
    EXPECT_EQ(tmux->Capture().TextAt(2, 2, 20), "How the coach counts");
    tmux->Type("r");
    ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1"));
    ExpectSameScreen(tmux->Capture(), before);

    tmux->Type("1");
    ASSERT_TRUE(tmux->WaitFor([](const TerminalScreen& t) { return DieToggled(t, 1); }));
    const TerminalScreen after = tmux->Capture();
    EXPECT_TRUE(DieToggled(after, 3));
    EXPECT_FALSE(DieToggled(after, 2));
    EXPECT_EQ(after.TextAt(24, 21, 7), "Roll #1");  // the r turned a page and rolled nothing
}

}  // namespace
}  // namespace quintok::e2e
