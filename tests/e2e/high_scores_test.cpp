// A whole game to the high-score table and the bytes of its file, and a file that
// cannot be written.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e/quintok_in_tmux.hpp"

namespace quintok::e2e {
namespace {

TEST_F(QuintokInTmux, OnePlayerGameToTheHighScoreScreenAndFile) {
    StartOnePlayerGame();
    for (int turn = 1; turn <= 13; ++turn) {
        tmux->Type("r");
        ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #2")) << turn;
        tmux->Type("r");
        ASSERT_TRUE(tmux->WaitForText(23, 24, "Enter Score")) << turn;
        tmux->Press("Enter");
        if (turn < 13) {
            ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1")) << turn;
        }
    }
    ASSERT_TRUE(tmux->WaitForText(23, 3, "Press any key to continue...."));
    const std::string total = tmux->Capture().TextAt(24, 60, 4);
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(1, 30, "Quintok Game Results:"));
    TerminalScreen s = tmux->Capture();
    ExpectColours(s, 1, 30, kWhite, kRed, 21);
    EXPECT_EQ(s.TextAt(24, 26, 29), "Press any key to continue....");
    EXPECT_TRUE(s.At(24, 26).blink);
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(1, 33, "Top 100 Scores"));
    ASSERT_TRUE(tmux->WaitForText(25, 24, "Do you want to play again?  [Y/N]"));
    s = tmux->Capture();
    const int score = std::stoi(total);
    EXPECT_EQ(s.TextAt(4, 1, 13), " #1  AB  " + std::string(4 - std::to_string(score).size(), ' ') +
                                      std::to_string(score));
    ExpectColours(s, 4, 1, kWhite, kBlue, 13);
    ExpectColours(s, 5, 1, kWhite, kMagenta, 13);
    EXPECT_EQ(s.TextAt(23, 57, 13), "100         0");
    tmux->Type("n");
    ExpectModesRestored("0");
    const std::string file = ReadFile(directory.path() / "QUINTOK.DAT");
    ExpectFirstRecord(file, score, "AB ");
    if (HasFatalFailure()) return;
    for (int n = 2; n <= 100; ++n)
        EXPECT_EQ(file.substr(static_cast<std::size_t>(5 * (n - 1)), 5), std::string("\0\0   ", 5))
            << n;
}

// A file size limit of 0 makes the score write fail: the game must not die of
// SIGXFSZ but give up on the file and ask the play-again question.
TEST_F(QuintokInTmux, AFileSizeLimitFailsTheScoreWriteButNotTheGame) {
    Start(80, 25, "LANG=C.UTF-8 && unset LC_ALL",
          "sh -c 'ulimit -f 0 && exec \"$0\"' " + ShellQuote(Quintok()));
    ASSERT_TRUE(tmux->WaitForText(12, 28, "How many players? (1-4) "));
    tmux->Type("1");
    ASSERT_TRUE(tmux->WaitForText(14, 27, "Player #1's Initials:"));
    tmux->Type("ab");
    tmux->Press("Enter");
    ASSERT_NO_FATAL_FAILURE(PlayQuickTurns());
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(1, 30, "Quintok Game Results:"));
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(25, 24, "Do you want to play again?  [Y/N]"));
    EXPECT_EQ(tmux->Capture().TextAt(1, 30, 21), "Quintok Game Results:");  // no table of scores
    tmux->Type("n");
    ExpectModesRestored("0");
    // The file it made and could not fill is taken back: no empty table is left.
    EXPECT_FALSE(std::filesystem::exists(directory.path() / "QUINTOK.DAT"));
}

// The build that the installed game is made from; QUINTOK_INSTALLED_EXECUTABLE
// names another one (the test command's unpacked Debian package).
std::string InstalledQuintok() {
    const char* other = std::getenv("QUINTOK_INSTALLED_EXECUTABLE");
    return other != nullptr && *other != '\0' ? other : QUINTOK_INSTALLED_EXECUTABLE;
}

// An installed game started from / has no folder of its own to write in: its scores
// go to the user's data folder, made private to the user when the first game ends.
TEST_F(QuintokInTmux, AnInstalledGameStartedFromTheRootRecordsInTheUsersDataFolder) {
    const bool root_file_before = std::filesystem::exists("/QUINTOK.DAT");
    const std::filesystem::path home = directory.path() / "home";
    std::filesystem::create_directory(home);
    Start(80, 25,
          "LANG=C.UTF-8 HOME=" + ShellQuote(home.string()) +
              " && unset LC_ALL XDG_DATA_HOME QUINTOK_SCORES",
          "sh -c 'cd / && exec \"$0\"' " + ShellQuote(InstalledQuintok()));
    ASSERT_TRUE(tmux->WaitForText(12, 28, "How many players? (1-4) "));
    tmux->Type("1ab");
    tmux->Press("Enter");
    ASSERT_NO_FATAL_FAILURE(PlayQuickTurns());
    const int score = std::stoi(tmux->Capture().TextAt(24, 60, 4));
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(1, 30, "Quintok Game Results:"));
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(1, 33, "Top 100 Scores"));
    ASSERT_TRUE(tmux->WaitForText(25, 24, "Do you want to play again?  [Y/N]"));
    EXPECT_EQ(tmux->Capture().TextAt(4, 1, 9), " #1  AB  ");
    tmux->Type("n");
    ExpectModesRestored("0");
    ExpectFirstRecord(ReadFile(home / ".local/share/quintok/QUINTOK.DAT"), score, "AB ");
    for (const char* folder : {".local", ".local/share", ".local/share/quintok"})
        EXPECT_EQ(std::filesystem::status(home / folder).permissions(),
                  std::filesystem::perms::owner_all)
            << folder;
    if (!root_file_before) {
        EXPECT_FALSE(std::filesystem::exists("/QUINTOK.DAT"));
    }
}

}  // namespace
}  // namespace quintok::e2e
