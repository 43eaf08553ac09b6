// File errors of the high-score step: none is ever shown; a missing file is
// created, any other failure leaves the table out and goes to the question.

#include <gtest/gtest.h>

#include <algorithm>

#include "highscores/high_score_step.hpp"
#include "support/high_score_files.hpp"
#include "support/memory_record_file.hpp"

namespace quintok::testing {
namespace {

// Both ends are included: Numbered("read", 1, 3) gives "read 1", "read 2", "read 3". With from
// above to the log is empty.
std::vector<std::string> Numbered(const std::string& operation, int from, int to) {
    std::vector<std::string> log;
    for (int n = from; n <= to; ++n) log.push_back(operation + " " + std::to_string(n));
    return log;
}

void Append(std::vector<std::string>& log, const std::vector<std::string>& more) {
    log.insert(log.end(), more.begin(), more.end());
}

// The tests set up the bytes and the failures of `file` first, then run one step on it and compare
// its log of operations and the bytes left behind.
struct HighScoreSeamTest : ::testing::Test {
    HeadlessGame g;
    MemoryRecordFile file;

    // `answer` is handed to FinishGame before the step runs; the return value is what the step
    // made of it, so the default "y" comes back as "Y".
    std::string Step(const std::vector<Player>& players, std::string_view answer = "y") {
        FinishGame(g, players, answer);
        return HighScoreStep(g.game, file);
    }
    // Matches a whole log entry, so "read" alone would not find "read 1".
    bool Logged(const std::string& operation) const {
        return std::find(file.log.begin(), file.log.end(), operation) != file.log.end();
    }
};

// The table is read once, the entries are made in memory and the whole table
// goes back in one write before it is drawn from the file.
TEST_F(HighScoreSeamTest, ReadsTheTableOnceThenWritesItWholeThenDrawsIt) {
    // The table starts as A 99, B 90. NEW 50 enters at place 3, then TOP 95 enters at place 2 and
    // pushes B to 3 and NEW to 4.
    file.bytes = FileOf(Inserted(Inserted(BlankTable(), 1, Rec(90, "B")), 1, Rec(99, "A")));
    Step({{"NEW", 50}, {"TOP", 95}});

    // The first open and close only test that the file exists. The lock comes before the first
    // read and is held until the close after drawing, so both passes over the 100 places and the
    // write between them see the same table.
    std::vector<std::string> expected = {"open r", "close", "open rw", "lock"};
    Append(expected, Numbered("read", 1, 100));
    expected.push_back("write table");
    Append(expected, Numbered("read", 1, 100));
    expected.push_back("close");
    EXPECT_EQ(file.log, expected);
    EXPECT_EQ(
        file.bytes,
        FileOf(Inserted(Inserted(Inserted(Inserted(BlankTable(), 1, Rec(90, "B")), 1, Rec(99, "A")),
                                 3, Rec(50, "NEW")),
                        2, Rec(95, "TOP"))));
    // Places are those after all entries: NEW won place 3 but ends at 4 once TOP is in.
    EXPECT_EQ(Places(g.game.state), (std::vector<int>{4, 2}));
}

TEST_F(HighScoreSeamTest, MissingFileIsResetWithBlankRecordsAndTheStepStartsAgain) {
    Step({{"NEW", 50}});

    // Only the start of the log is compared, up to the first read after the reset. The length is
    // asked for under the lock, before the blank table is written, and the existence test then
    // runs a second time.
    const std::vector<std::string> expected = {"open r",      "open create", "lock",   "length",
                                               "write table", "close",       "open r", "close",
                                               "open rw",     "lock",        "read 1"};
    // Without this check the iterator range below could run past the end of a shorter log.
    ASSERT_GE(file.log.size(), expected.size());
    EXPECT_EQ(std::vector(file.log.begin(),
                          file.log.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
    EXPECT_EQ(file.bytes, FileOf(Inserted(BlankTable(), 1, Rec(50, "NEW"))));
}

TEST_F(HighScoreSeamTest, FailingWriteLeavesTheFileAsItWasAndBlanksNothing) {
    // The scores run 1000, 990, ..., 10, so a total of 2000 must enter and the step does reach the
    // failing write.
    const Bytes before = FileOf(FallingTable(1000, 10));
    file.bytes = before;
    file.FailOn("write table");

    const std::string answer = Step({{"TOP", 2000}});

    EXPECT_EQ(file.bytes, before);
    // A reset here would replace a full table with blank records.
    EXPECT_FALSE(Logged("open create"));
    EXPECT_EQ(file.log.back(), "close") << "the lock must not be held while the question waits";
    EXPECT_EQ(GiveUpFaults(g, answer, "Y"), 0);
}

// Another game holds the lock: the step looks again about every 10 ms, at most
// about 2 s (of the console's clock), then leaves the file alone and asks.
TEST_F(HighScoreSeamTest, LockNotHadInTwoSecondsLeavesTheFileAndTheTableOut) {
    struct Case {
        const char* name;
        std::optional<Bytes> bytes;
        std::optional<Bytes> after;
        std::vector<std::string> opens;
    };
    // In the second case the reset has already created the file when it waits for the lock, so an
    // empty file remains: no blank table may be written without the lock.
    const Case cases[] = {
        {"existing file",
         FileOf(FallingTable(300, 3)),
         FileOf(FallingTable(300, 3)),
         {"open r", "close", "open rw"}},
        {"created by the reset", std::nullopt, Bytes{}, {"open r", "open create"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessGame game;
        MemoryRecordFile held;
        held.bytes = c.bytes;
        // Far more refusals than two seconds of attempts can use up, so the lock is never had.
        held.busy_locks = 1'000'000;
        FinishGame(game, {{"NEW", 500}}, "n");

        const std::string answer = HighScoreStep(game.game, held);

        // Two seconds at about 10 ms each make about 200 attempts; the upper bound leaves room for
        // the ones at both ends.
        const auto attempts = std::count(held.log.begin(), held.log.end(), "lock");
        EXPECT_GE(attempts, 100) << "looks again while it waits";
        EXPECT_LE(attempts, 202) << "sleeps between the attempts";
        EXPECT_GE(game.backend.Now(), 2.0);
        EXPECT_LE(game.backend.Now(), 2.02);
        // Built from the number of attempts counted, so what is tested is the order: nothing but
        // lock attempts between the opens and the close, no read and no write.
        std::vector<std::string> expected = c.opens;
        Append(expected, std::vector<std::string>(static_cast<std::size_t>(attempts), "lock"));
        expected.push_back("close");
        EXPECT_EQ(held.log, expected);
        EXPECT_EQ(held.bytes, c.after);
        EXPECT_EQ(GiveUpFaults(game, answer, "N"), 0);
    }
}

TEST_F(HighScoreSeamTest, LockFreedWithinTheWaitEntersTheTotals) {
    file.bytes = FileOf(BlankTable());
    file.busy_locks = 50;  // about half a second

    Step({{"NEW", 50}});

    // 50 refusals and the attempt that succeeds; 50 waits of about 10 ms give the half second
    // below.
    EXPECT_EQ(std::count(file.log.begin(), file.log.end(), "lock"), 51);
    EXPECT_GE(g.backend.Now(), 0.5);
    EXPECT_LT(g.backend.Now(), 0.6);
    EXPECT_EQ(file.bytes, FileOf(Inserted(BlankTable(), 1, Rec(50, "NEW"))));
    ExpectText(g.screen(), 4, 1, " #1  NEW   50");
}

TEST_F(HighScoreSeamTest, FailingReadWhileDrawingLeavesThePartOfTheTableDrawn) {
    file.bytes = FileOf(BlankTable());
    file.FailOn("read 30", 2);  // the first read of place 30 is before the write

    EXPECT_EQ(Step({{"TOP", 70}}), "Y");

    ExpectText(g.screen(), 1, 33, "Top 100 Scores");
    // Place 29 is the last one drawn; the row below it, where place 30 belongs, stays blank.
    ExpectText(g.screen(), 12, 15, "#29         0");
    ExpectText(g.screen(), 13, 15, "             ");
    ExpectText(g.screen(), 25, 24, kPlayAgainQuestion);
    ExpectColours(g.screen(), 25, 24, kYellow, kMagenta, 33);
    // The write came before the drawing, so the entry is kept although the table on screen is cut
    // short.
    EXPECT_EQ(file.bytes, FileOf(Inserted(BlankTable(), 1, Rec(70, "TOP"))));
}

TEST_F(HighScoreSeamTest, FileThatCannotBeWrittenOrCreatedLeavesTheTableOut) {
    struct Case {
        const char* name;
        std::optional<Bytes> bytes;
        std::vector<std::string> log;
    };
    // A read-only file passes the existence test, fails to open for writing and then fails in the
    // reset too. No close follows a failed open.
    const Case cases[] = {
        {"read-only file",
         FileOf(FallingTable(300, 3)),
         {"open r", "close", "open rw", "open create"}},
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
    // The file is missing at first, so the reset has already run when this open is tried. The
    // failure would otherwise lead to another reset.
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

    // Unlike the reset of a missing file, "length" is followed directly by "close": a file that
    // already has content gets no blank table.
    const std::vector<std::string> reset_without_writes = {
        "open r", "open create", "lock", "length", "close", "open r", "close", "open rw"};
    ASSERT_GE(file.log.size(), reset_without_writes.size());
    EXPECT_TRUE(
        std::equal(reset_without_writes.begin(), reset_without_writes.end(), file.log.begin()));
    // The second pass reads the other game's 300, so 200 goes in below it at place 2.
    EXPECT_EQ(file.bytes,
              FileOf(Inserted(Inserted(BlankTable(), 1, Rec(300, "OTH")), 2, Rec(200, "NEW"))));
    EXPECT_EQ(g.game.state.PlayerPlace[1], 2);
}

}  // namespace
}  // namespace quintok::testing
