// Signals, job control, flow control and the window: every way out gives the
// terminal back, and a window of any size or a terminal that cannot show the game
// is answered.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <utility>

#include "e2e/quintok_in_tmux.hpp"
#include "quintok_version.hpp"

namespace quintok::e2e {
namespace {

TEST_F(QuintokInTmux, SignalsGiveTheTerminalBack) {
    struct Case {
        const char* name;
        int signal;
        const char* status;  // "0": the game goes on and is left by Quit
    } cases[] = {
        {"Ctrl-C", SIGINT, "130"},   {"SIGTERM", SIGTERM, "143"},   {"SIGHUP", SIGHUP, "129"},
        {"SIGSEGV", SIGSEGV, "139"}, {"SIGABRT", SIGABRT, "134"},   {"Ctrl-\\", SIGQUIT, "131"},
        {"SIGALRM", SIGALRM, "142"}, {"SIGUSR1", SIGUSR1, "138"},   {"SIGUSR2", SIGUSR2, "140"},
        {"SIGSYS", SIGSYS, "159"},   {"SIGRTMIN", SIGRTMIN, "162"}, {"SIGPIPE", SIGPIPE, "0"},
        {"SIGXFSZ", SIGXFSZ, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOnePlayerGame();
        if (c.signal == SIGINT) {
            tmux->Press("C-c");
        } else if (c.signal == SIGQUIT) {
            tmux->Press("'C-\\'");
        } else {
            const int pid = QuintokPid();
            ASSERT_GT(pid, 0);
            kill(pid, c.signal);
        }
        if (std::string(c.status) == "0") {
            // ignored: the game still answers its keys
            tmux->Type("1");
            ASSERT_TRUE(tmux->WaitFor(
                [](const TerminalScreen& t) { return t.At(3, 6).background == kBlack; }));
            tmux->Type("qq");
        }
        ExpectModesRestored(c.status);
        tmux.reset();
        std::filesystem::remove(directory.path() / "modes.after");
        // A game ended by a signal can be continued; one left by Quit is over.
        const auto saved = directory.path() / "QUINTOK.SAVED";
        const bool unfinished =
            std::filesystem::exists(saved) &&
            std::any_of(std::filesystem::directory_iterator(saved),
                        std::filesystem::directory_iterator(),
                        [](const auto& entry) { return entry.path().extension() == ".game"; });
        EXPECT_EQ(unfinished, std::string(c.status) != "0");
        std::filesystem::remove_all(saved);
    }
}

// Ctrl-Z needs a shell with job control: an interactive bash in the pane.
TEST_F(QuintokInTmux, CtrlZGivesTheScreenBackAndFgRedraws) {
    tmux = std::make_unique<TmuxSession>(
        "env -i PATH=/usr/bin:/bin HOME=/tmp bash --norc --noprofile -i");
    tmux->Type("PS1='$ '; export TERM=tmux-256color LANG=C.UTF-8; cd " +
               ShellQuote(directory.path().string()) + " && clear && " + ShellQuote(Quintok()));
    tmux->Press("Enter");
    ASSERT_TRUE(tmux->WaitForText(12, 28, "How many players? (1-4) "));
    tmux->Type("1z");
    tmux->Press("Enter");
    ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1"));
    EXPECT_EQ(MouseModes(*tmux), "11");
    tmux->Press("C-z");
    ASSERT_TRUE(
        tmux->WaitFor([](const TerminalScreen& t) { return ScreenContains(t, "Stopped"); }));
    EXPECT_FALSE(ScreenContains(tmux->Capture(), "Roll #1"));
    EXPECT_EQ(MouseModes(*tmux), "00") << "the shell gets the mouse back while the game is stopped";
    tmux->Type("fg");
    tmux->Press("Enter");
    ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1"));
    EXPECT_EQ(MouseModes(*tmux), "11");
    EXPECT_EQ(tmux->Capture().TextAt(1, 37, 3), "┌──");
    tmux->Type("1");  // keys work again
    ASSERT_TRUE(
        tmux->WaitFor([](const TerminalScreen& t) { return t.At(3, 6).background == kBlack; }));
    tmux->Type("qq");
    ASSERT_TRUE(tmux->WaitFor([](const TerminalScreen& t) { return ScreenContains(t, "$ "); }));
}

TEST_F(QuintokInTmux, CtrlSNeverFreezesTheScreen) {
    StartOnePlayerGame();
    tmux->Press("C-s");
    tmux->Type("3");
    ASSERT_TRUE(tmux->WaitFor([](const TerminalScreen& t) { return DieToggled(t, 3); }));
    tmux->Press("C-q");
    tmux->Type("3");
    ASSERT_TRUE(tmux->WaitFor([](const TerminalScreen& t) { return !DieToggled(t, 3); }));
    tmux->Type("qq");
    ExpectModesRestored("0");  // flow control is the shell's again
}

TEST_F(QuintokInTmux, LargerWindowCentresTheScreenInTheBorderColour) {
    StartAtTitle();
    tmux->Resize(90, 29);  // 5 columns and 2 rows to spare on each side
    ASSERT_TRUE(tmux->WaitForText(14, 33, "How many players? (1-4) "));
    const TerminalScreen s = tmux->Capture();
    EXPECT_EQ(s.TextAt(4, 37, 16), "Kiv Quintok " QUINTOK_VERSION);
    for (auto [row, column, length] :
         {std::tuple{1, 1, 90}, {2, 1, 90}, {10, 1, 5}, {10, 86, 5}, {29, 1, 90}})
        for (int c = column; c < column + length; ++c)
            EXPECT_EQ(s.At(row, c).background, kBlue) << row << "," << c;
}

TEST_F(QuintokInTmux, SmallWindowAsksForRoomAndGrowsIntoTheGame) {
    Start(80, 24);
    ASSERT_TRUE(tmux->WaitFor([](const TerminalScreen& t) {
        for (const auto& row : t.rows) {
            std::string text;
            for (const auto& cell : row) text += cell.glyph;
            if (text.find("80 x 25") != std::string::npos) return true;
        }
        return false;
    }));
    tmux->Type("3");  // no game key is consumed while the window is too small
    tmux->Resize(80, 25);
    ASSERT_TRUE(tmux->WaitForText(12, 28, "How many players? (1-4) "));
    ASSERT_TRUE(tmux->WaitForText(14, 27, "Player #1's Initials:"));
    EXPECT_EQ(tmux->Capture().TextAt(12, 52, 1), "3");
}

TEST_F(QuintokInTmux, SmallWindowsGetTheRequestInWholeWords) {
    Start(50, 15);
    ASSERT_TRUE(tmux->WaitForText(7, 4, "Please enlarge the window to 80 x 25 (it is"));
    EXPECT_EQ(tmux->Capture().TextAt(8, 21, 9), "50 x 15).");
    tmux->Resize(30, 5);
    ASSERT_TRUE(tmux->WaitForText(3, 4, "80 x 25 (it is 30 x 5)."));
    EXPECT_EQ(tmux->Capture().TextAt(2, 2, 28), "Please enlarge the window to");
    tmux->Resize(10, 2);
    ASSERT_TRUE(tmux->WaitForText(2, 2, "80 x 25"));
    EXPECT_EQ(tmux->Capture().TextAt(1, 1, 10), "Enlarge to");
    tmux->Resize(80, 25);
    ASSERT_TRUE(tmux->WaitForText(12, 28, "How many players? (1-4) "));
}

TEST_F(QuintokInTmux, OnlySixteenKeysWaitWhileTheWindowIsTooSmall) {
    Start(80, 24);
    ASSERT_TRUE(tmux->WaitFor([](const TerminalScreen& t) { return ScreenContains(t, "80"); }));
    // the 16th key chooses one player; the initials typed after it are beyond the limit
    tmux->Type(std::string(15, 'x') + "1abc");
    // read by the game while the window is still small, however loaded the machine
    std::this_thread::sleep_for(1500ms);
    tmux->Resize(80, 25);
    ASSERT_TRUE(tmux->WaitForText(14, 27, "Player #1's Initials:"));
    tmux->Type("d");
    ASSERT_TRUE(tmux->WaitForText(14, 50, "D█"));
}

TEST_F(QuintokInTmux, TerminalsThatCannotShowTheGameAreRefusedInOneLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"dumb", "quintok: the terminal type \"dumb\" cannot place the cursor\n"},
        {"no-such-terminal", "quintok: unknown terminal type \"no-such-terminal\"\n"},
    };
    for (const auto& [type, message] : cases) {
        SCOPED_TRACE(type);
        std::filesystem::remove(directory.path() / "status");
        tmux = std::make_unique<TmuxSession>(
            "cd " + ShellQuote(directory.path().string()) +
            " && stty -g > modes.before && TERM=" + type + " " + ShellQuote(Quintok()) +
            " 2> err; echo $? > status; stty -g > modes.after; sleep 30");
        ASSERT_TRUE(FileAppears(directory.path() / "status", 5s));
        std::this_thread::sleep_for(100ms);  // the modes after it are written next
        EXPECT_EQ(ReadFile(directory.path() / "status"), "1\n");
        EXPECT_EQ(ReadFile(directory.path() / "err"), message);
        EXPECT_EQ(ReadFile(directory.path() / "modes.before"),
                  ReadFile(directory.path() / "modes.after"));
    }
}

TEST(CommandLine, WithoutATerminalItRefusesInOneLine) {
    const CommandOutcome outcome = RunQuintok("");
    EXPECT_NE(outcome.status, 0);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "quintok: standard input and output must be a terminal\n");
}

// NO_COLOR set and not empty: the same look as on a vt100, on a colour terminal;
// set but empty, it asks nothing.
TEST_F(QuintokInTmux, NoColorGivesTheLookWithoutColours) {
    Start(80, 25, "LANG=C.UTF-8 NO_COLOR=1 && unset LC_ALL");
    ASSERT_TRUE(tmux->WaitForText(12, 28, "How many players? (1-4) "));
    tmux->Type("1ab");
    tmux->Press("Enter");
    ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1"));
    tmux->Type("3");
    ASSERT_TRUE(tmux->WaitFor([](const TerminalScreen& t) { return !t.At(11, 6).reverse; }));
    const TerminalScreen s = tmux->Capture();
    EXPECT_TRUE(s.At(3, 6).reverse) << "held die 1";
    EXPECT_FALSE(s.At(10, 6).reverse) << "toggled die 3";
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column)
            ASSERT_TRUE(s.At(row, column).background == -1 && s.At(row, column).foreground == -1)
                << "a colour at " << row << "," << column;

    tmux.reset();
    // The first game, ended with its pane, would be offered to continue.
    std::filesystem::remove_all(directory.path() / "QUINTOK.SAVED");
    Start(80, 25, "LANG=C.UTF-8 NO_COLOR= && unset LC_ALL");
    ASSERT_TRUE(tmux->WaitForText(12, 28, "How many players? (1-4) "));
    ExpectColours(tmux->Capture(), 2, 32, kWhite, kBlue, 16);
}

}  // namespace
}  // namespace quintok::e2e
