// The title, the prompts, pasted keys and the ways out of the program: from the
// first screen to the end, and the command line without a terminal.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e/quintok_in_tmux.hpp"
#include "quintok_version.hpp"
#include "support/scratch_directory.hpp"

namespace quintok::e2e {
namespace {

TEST_F(QuintokInTmux, TitleAndPromptsAtTheirPlacesAndColours) {
    StartAtTitle();
    TerminalScreen s = tmux->Capture();
    EXPECT_EQ(s.TextAt(2, 32, 16), "Kiv Quintok " QUINTOK_VERSION);
    ExpectColours(s, 2, 32, kWhite, kBlue, 16);
    ExpectColours(s, 12, 28, kLightRed, kBlue, 24);
    ExpectColours(s, 1, 1, kWhite, kBlue, 80);
    tmux->Type("2");
    ASSERT_TRUE(tmux->WaitForText(14, 27, "Player #1's Initials:  █"));
    s = tmux->Capture();
    EXPECT_EQ(s.TextAt(12, 52, 1), "2");
    ExpectColours(s, 14, 27, kLightMagenta, kBlue, 22);
    tmux->Type("xy");
    tmux->Press("Enter");
    ASSERT_TRUE(tmux->WaitForText(15, 27, "Player #2's Initials:  █"));
    EXPECT_EQ(tmux->Capture().TextAt(14, 50, 3), "XY ");
}

TEST_F(QuintokInTmux, PastedTextArrivesAsTypedKeysWithoutItsControlBytes) {
    StartAtTitle();
    tmux->Paste("2");
    ASSERT_TRUE(tmux->WaitForText(14, 27, "Player #1's Initials:  █"));
    EXPECT_EQ(tmux->Capture().TextAt(12, 52, 1), "2");
    // Enter, Down, Ctrl-C, Ctrl-\ and Ctrl-Z are dropped, the letters are typed
    tmux->Paste(
        "a\x03"
        "b\r\x1b[B\x1c\x1a"
        "c");
    ASSERT_TRUE(tmux->WaitForText(14, 50, "ABC█"));
    tmux->Press("Enter");
    ASSERT_TRUE(tmux->WaitForText(15, 27, "Player #2's Initials:  █"));
}

TEST_F(QuintokInTmux, QuitGivesTheTerminalBack) {
    StartOnePlayerGame();
    tmux->Type("q");
    ASSERT_TRUE(tmux->WaitForText(22, 5, "Quit / Restart / Continue?"));
    tmux->Type("q");
    ExpectModesRestored("0");
}

// The real program must not wait for the terminal library's own Esc delay (a whole
// second by default): the decoder's 25 ms is timed on the virtual clock in its unit
// tests; here the bound leaves room for tmux and a loaded machine and still catches it.
TEST_F(QuintokInTmux, LoneEscAtThePlayerCountEndsTheProgramWellWithinASecond) {
    StartAtTitle();
    const auto pressed = std::chrono::steady_clock::now();
    tmux->Press("Escape");
    ASSERT_TRUE(FileAppears(directory.path() / "status", 2s));
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - pressed);
    EXPECT_LT(elapsed.count(), 600) << "ms from the key to the end";
    ExpectModesRestored("0");
}

TEST(CommandLine, HelpAndVersionPrintAndSucceed) {
    const CommandOutcome version = RunQuintok("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "quintok " QUINTOK_VERSION "\n");
    const CommandOutcome help = RunQuintok("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: quintok", 0), 0u);
    EXPECT_EQ(help.err, "");
}

TEST(CommandLine, UnknownOptionIsOneLineOnStandardErrorWithStatus2) {
    for (const char* option : {"-x", "--colour", "extra"}) {
        const CommandOutcome outcome = RunQuintok(option);
        EXPECT_EQ(outcome.status, 2) << option;
        EXPECT_EQ(outcome.out, "") << option;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
}

TEST(CommandLine, AFailedWriteOfTheHelpOrTheVersionIsAnError) {
    for (const char* option : {"--help", "--version"}) {
        testing::ScratchDirectory directory;
        const std::string status = RunCommand(ShellQuote(Quintok()) + " " + option +
                                              " < /dev/null > /dev/full 2> err; echo $?");
        EXPECT_EQ(status, "1\n") << option;
        EXPECT_EQ(ReadFile(directory.path() / "err"),
                  "quintok: write error: No space left on device\n")
            << option;
    }
}

}  // namespace
}  // namespace quintok::e2e
