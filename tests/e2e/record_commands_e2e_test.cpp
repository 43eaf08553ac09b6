// The record commands of the real program: --analyse from a file and from standard
// input, a refused record with nothing on standard output, --stats, and --review
// in tmux, stepped to the end and left with the terminal's modes given back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "quintok_in_tmux.hpp"

namespace quintok::e2e {
namespace {

// The adjacent literals are joined at compile time, so QUINTOK_FUZZ_CORPUS must itself be a string
// literal. The names, scores and losses expected below all come from this one record.
const std::string kRecord = QUINTOK_FUZZ_CORPUS "/game_record/two_players";

// The two-argument copy_file throws when the target already exists, so each call needs a fresh
// folder.
void CopyRecordTo(const std::filesystem::path& path) {
    std::filesystem::copy_file(kRecord, path);
}

// quintok with its standard input from a shell command, in a scratch folder that
// holds the record as QUINTOK.GAMES.
CommandOutcome RunFed(const std::string& input, const std::string& arguments) {
    // The command names its files without a folder, so they match directory.path() only while the
    // scratch folder is the current one. The object must therefore exist before the command runs.
    testing::ScratchDirectory directory;
    CopyRecordTo(directory.path() / "QUINTOK.GAMES");
    // In a pipeline $? is the status of the last command, so this reports quintok and not the
    // input command. With quintok's own output sent to files, only the number is left for
    // std::stoi.
    const std::string status = RunCommand(input + " | " + ShellQuote(Quintok()) + " " + arguments +
                                          " > out 2> err; echo $?");
    return {ReadFile(directory.path() / "out"), ReadFile(directory.path() / "err"),
            std::stoi(status)};
}

TEST(RecordCommandsE2e, AnalyseReadsAFileOrStandardInputAndRefusesABadLine) {
    const CommandOutcome from_file = RunQuintok("--analyse " + ShellQuote(kRecord));
    EXPECT_EQ(from_file.status, 0) << from_file.err;
    EXPECT_EQ(from_file.err, "");
    // Searching backwards from position 0 can match only at the start, so this checks a prefix.
    EXPECT_EQ(from_file.out.rfind("Game 1, 2026-12-25T21:04:17Z, players AB CP1:best\n", 0), 0u);
    EXPECT_NE(from_file.out.find("\n    1    3 AB     5 5 5 5 5 Quintok 50, no bonus    -79.1   "
                                 "Fives for 25 + 100 bonus\n"),
              std::string::npos);
    const CommandOutcome from_input = RunFed("cat QUINTOK.GAMES", "--analyse -");
    EXPECT_EQ(from_input.out, from_file.out);

    const CommandOutcome bad =
        RunFed("sed 's/enter Quintok 50/enter Sevens 50/' QUINTOK.GAMES", "--analyse -");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "quintok: standard input: line 8: unknown box 'Sevens'\n");
    const CommandOutcome missing = RunQuintok("--analyse nowhere.games");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "");
    const CommandOutcome folder = RunQuintok("--analyse .");
    EXPECT_EQ(folder.status, 2);
    EXPECT_EQ(folder.err, "quintok: cannot read .: Is a directory\n");
}

TEST(RecordCommandsE2e, StatsWithoutAFileAndWithOne) {
    const CommandOutcome none = RunQuintok("--stats");
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "No finished games are recorded in QUINTOK.GAMES.\n");
    // The input command true writes nothing, so the figures can come only from the QUINTOK.GAMES
    // that RunFed copied.
    const CommandOutcome one = RunFed("true", "--stats");
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.out.rfind("Player    Games  Average", 0), 0u);
    EXPECT_NE(one.out.find("\nAB            1    366.0    366.0   366   366        0%      3.00"),
              std::string::npos)
        << one.out;
    EXPECT_NE(one.out.find("\nCP1:best      1    191.0"), std::string::npos) << one.out;
}

struct ReviewInTmux : QuintokInTmux {};

TEST_F(ReviewInTmux, StepsThroughTheNewestGameAndGivesTheTerminalBack) {
    // The copy has to come before Start, which launches quintok in this folder at once.
    CopyRecordTo(directory.path() / "QUINTOK.GAMES");
    Start(80, 25, "LANG=C.UTF-8 && unset LC_ALL", ShellQuote(Quintok()) + " --review");
    ASSERT_TRUE(tmux->WaitForText(24, 1, "Round 1, roll 1 of AB"));
    EXPECT_TRUE(tmux->WaitForText(1, 12, "Done: keep 5 5"));
    // Two steps lead from roll 1 to roll 3 of round 1, the entry for which --analyse prints -79.1
    // above.
    tmux->Press("Right");
    tmux->Press("Right");
    ASSERT_TRUE(tmux->WaitForText(1, 12, "Done: Quintok for 50 (no"));
    EXPECT_TRUE(tmux->WaitForText(3, 12, "AB's entry lost 79.1"));
    tmux->Press("End");
    ASSERT_TRUE(tmux->WaitForText(24, 1, "Round 13, roll 3 of CP1"));
    tmux->Press("Escape");
    ExpectModesRestored("0");
}

TEST_F(ReviewInTmux, AGameTheFileDoesNotHoldIsNamed) {
    CopyRecordTo(directory.path() / "QUINTOK.GAMES");
    // No pane is started here: the refusal must come with standard input from /dev/null.
    const std::string status =
        RunCommand("cd " + ShellQuote(directory.path().string()) + " && " + ShellQuote(Quintok()) +
                   " --review 2 < /dev/null > out 2> err; echo $?");
    EXPECT_EQ(status, "2\n");
    EXPECT_EQ(ReadFile(directory.path() / "err"),
              "quintok: QUINTOK.GAMES holds 1 finished game: there is no game 2 to review\n");
    EXPECT_EQ(ReadFile(directory.path() / "out"), "");
}

}  // namespace
}  // namespace quintok::e2e
