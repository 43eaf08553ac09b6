// File errors of the high-score step: none is ever shown; a missing file is
// created, any other failure leaves the table out and goes to the question.

#include <gtest/gtest.h>

#include <algorithm>

#include "high_score_test_support.hpp"
#include "highscores/high_score_step.hpp"
#include "memory_record_file.hpp"

namespace quintok::testing {
namespace {

std::vector<std::string> Numbered(const std::string& operation, int from, int to) {
    std::vector<std::string> log;
    for (int n = from; n <= to; ++n) log.push_back(operation + " " + std::to_string(n));
    return log;
}

void Append(std::vector<std::string>& log, const std::vector<std::string>& more) {
    log.insert(log.end(), more.begin(), more.end());
}

struct HighScoreSeamTest : ::testing::Test {
    HeadlessGame g;
    MemoryRecordFile file;

    std::string Step(const std::vector<Player>& players, std::string_view answer = "y") {
        FinishGame(g, players, answer);
        return HighScoreStep(g.game, file);
    }
    bool Logged(const std::string& operation) const {
        return std::find(file.log.begin(), file.log.end(), operation) != file.log.end();
    }
};

TEST_F(HighScoreSeamTest, ReadsAndWritesInTheOrderOfTheShift) {
    file.bytes = FileOf(Inserted(Inserted(BlankTable(), 1, Rec(90, "B")), 1, Rec(99, "A")));
    Step({{"NEW", 50}});

    std::vector<std::string> expected = {"open r", "close", "open rw", "read 1", "read 2", "read 3"};
    for (int k = 100; k >= 3; --k) {
        expected.push_back("read " + std::to_string(k));
        if (k < 100) expected.push_back("write " + std::to_string(k + 1));
    }
    expected.push_back("write 3");
    Append(expected, Numbered("read", 1, 100));
    expected.push_back("close");
    EXPECT_EQ(file.log, expected);
    EXPECT_EQ(g.game.state.PlayerPlace[1], 3);
}

TEST_F(HighScoreSeamTest, MissingFileIsResetWithBlankRecordsAndTheStepStartsAgain) {
    Step({{"NEW", 50}});

    std::vector<std::string> expected = {"open r", "open create", "length"};
    Append(expected, Numbered("write", 1, 100));
    Append(expected, {"close", "open r", "close", "open rw", "read 1"});
    ASSERT_GE(file.log.size(), expected.size());
    EXPECT_EQ(std::vector(file.log.begin(), file.log.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
    EXPECT_EQ(file.bytes, FileOf(Inserted(BlankTable(), 1, Rec(50, "NEW"))));
}

TEST_F(HighScoreSeamTest, FailingWritePartWayKeepsWhatWasWrittenAndBlanksNothing) {
    const std::vector<HighScoreRecord> before = FallingTable(1000, 10);
    file.bytes = FileOf(before);
    file.FailOn("write 50");

    const std::string answer = Step({{"TOP", 2000}});

    std::vector<HighScoreRecord> expected = before;  // places 51 to 100 shifted, 1 to 50 as they were
    std::copy(before.begin() + 49, before.begin() + 99, expected.begin() + 50);
    EXPECT_EQ(file.bytes, FileOf(expected));
    EXPECT_FALSE(Logged("open create"));
    EXPECT_EQ(file.log.back(), "close") << "the lock must not be held while the question waits";
    EXPECT_EQ(GiveUpFaults(g, answer, "Y"), 0);
}

TEST_F(HighScoreSeamTest, FailingReadWhileDrawingLeavesThePartOfTheTableDrawn) {
    file.bytes = FileOf(BlankTable());
    file.FailOn("read 30", 2);  // the first read of place 30 is in the shift

    EXPECT_EQ(Step({{"TOP", 70}}), "Y");

    ExpectText(g.screen(), 1, 33, "Top 100 Scores");
    ExpectText(g.screen(), 12, 15, "#29         0");
    ExpectText(g.screen(), 13, 15, "             ");
    ExpectText(g.screen(), 25, 24, kPlayAgainQuestion);
    ExpectColours(g.screen(), 25, 24, 14, 5, 33);
    EXPECT_EQ(file.bytes, FileOf(Inserted(BlankTable(), 1, Rec(70, "TOP"))));
}

TEST_F(HighScoreSeamTest, FileThatCannotBeWrittenOrCreatedLeavesTheTableOut) {
    struct Case {
        const char* name;
        std::optional<Bytes> bytes;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"read-only file", FileOf(FallingTable(300, 3)), {"open r", "close", "open rw", "open create"}},
        {"unwritable directory", std::nullopt, {"open r", "open create"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessGame game;
        MemoryRecordFile unwritable;
        unwritable.bytes = c.bytes;
        unwritable.writable = false;
        FinishGame(game, {{"NEW", 500}}, "N");

        const std::string answer = HighScoreStep(game.game, unwritable);

        EXPECT_EQ(unwritable.log, c.log);
        EXPECT_EQ(unwritable.bytes, c.bytes);
        EXPECT_EQ(GiveUpFaults(game, answer, "N"), 0);
    }
}

TEST_F(HighScoreSeamTest, ErrorAfterAResetGivesUpWithoutASecondReset) {
    file.FailOn("open rw");
    const std::string answer = Step({{"NEW", 50}});

    EXPECT_EQ(std::count(file.log.begin(), file.log.end(), "open create"), 1);
    EXPECT_EQ(file.bytes, FileOf(BlankTable()));
    EXPECT_EQ(GiveUpFaults(g, answer, "Y"), 0);
}

// Another game created and filled the file between this game's existence test
// and its reset: the reset must not blank that game's entries.
TEST_F(HighScoreSeamTest, ResetKeepsAFileThatAnotherGameFilledMeanwhile) {
    const Bytes other_game = FileOf(Inserted(BlankTable(), 1, Rec(300, "OTH")));
    file.bytes = other_game;
    file.FailOn("open r");  // the file was still missing at the existence test

    Step({{"NEW", 200}});

    const std::vector<std::string> reset_without_writes = {"open r", "open create", "length", "close",
                                                           "open r", "close",       "open rw"};
    ASSERT_GE(file.log.size(), reset_without_writes.size());
    EXPECT_TRUE(std::equal(reset_without_writes.begin(), reset_without_writes.end(), file.log.begin()));
    EXPECT_EQ(file.bytes, FileOf(Inserted(Inserted(BlankTable(), 1, Rec(300, "OTH")), 2, Rec(200, "NEW"))));
    EXPECT_EQ(g.game.state.PlayerPlace[1], 2);
}

}  // namespace
}  // namespace quintok::testing
