// File errors of the high-score step: none is ever shown; a missing file is
// created, any other failure leaves the table out and goes to the question.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "child_process.hpp"
#include "high_score_test_support.hpp"
#include "highscores/high_score_step.hpp"
#include "highscores/posix_record_file.hpp"
#include "memory_record_file.hpp"

namespace quintok::testing {
namespace {

constexpr auto kQuestion = "Do you want to play again?  [Y/N]";

// Bits of what is wrong after a step that gave up: 1 the answer, 2 the results
// screen was cleared, 4 the question is missing, 8 the question's colours.
int GiveUpFaults(const HeadlessGame& g, const std::string& answer, const std::string& expected_answer) {
    const Screen& s = g.screen();
    int faults = 0;
    if (answer != expected_answer) faults |= 1;
    if (s.TextAt(1, 30, 21) != "Quintok Game Results:" || s.TextAt(24, 26, 29) != "Press any key to continue....")
        faults |= 2;
    if (s.TextAt(25, 24, 33) != kQuestion) faults |= 4;
    const Attribute a = s.At(25, 24).attribute;
    if (a.Foreground() != 14 || a.Background() != 4) faults |= 8;
    return faults;
}

std::vector<std::string> Numbered(const std::string& operation, int from, int to) {
    std::vector<std::string> log;
    for (int n = from; from <= to ? n <= to : n >= to; n += from <= to ? 1 : -1)
        log.push_back(operation + " " + std::to_string(n));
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
    EXPECT_EQ(GiveUpFaults(g, answer, "Y"), 0);
}

TEST_F(HighScoreSeamTest, FailingReadWhileDrawingLeavesThePartOfTheTableDrawn) {
    file.bytes = FileOf(BlankTable());
    file.FailOn("read 30", 2);  // the first read of place 30 is in the shift

    EXPECT_EQ(Step({{"TOP", 70}}), "Y");

    ExpectText(g.screen(), 1, 33, "Top 100 Scores");
    ExpectText(g.screen(), 12, 15, "#29         0");
    ExpectText(g.screen(), 13, 15, "             ");
    ExpectText(g.screen(), 25, 24, kQuestion);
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

// Permissions through the real file system, as an unprivileged user.
TEST(HighScorePermissions, ReadOnlyFileAndUnwritableDirectoryLeaveTheTableOut) {
    struct Case {
        const char* name;
        std::optional<Bytes> file;
        mode_t file_mode;
        mode_t directory_mode;
    };
    const Case cases[] = {
        {"read-only file", FileOf(FallingTable(300, 3)), 0444, 0755},
        {"unwritable directory", std::nullopt, 0, 0555},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory dir;
        if (c.file) {
            WriteBytes("QUINTOK.DAT", *c.file);
            ASSERT_EQ(::chmod("QUINTOK.DAT", c.file_mode), 0);
        }
        ASSERT_EQ(::chmod(dir.path().c_str(), c.directory_mode), 0);

        const int faults = RunInChild(true, [] {
            HeadlessGame g;
            FinishGame(g, {{"NEW", 500}}, "y");
            return GiveUpFaults(g, HighScoreStep(g.game), "Y");
        });

        EXPECT_EQ(faults, 0);
        EXPECT_EQ(ReadBytes("QUINTOK.DAT"), c.file);
    }
}

// A directory, a FIFO or a device in the file's place is a file that cannot be
// opened; the step must neither hang nor touch it.
TEST(HighScoreNotARegularFile, IsTreatedAsAFileThatCannotBeOpened) {
    struct Case {
        const char* name;
        std::function<int()> make;
        mode_t type;
    };
    const Case cases[] = {
        {"directory", [] { return ::mkdir("QUINTOK.DAT", 0755); }, S_IFDIR},
        {"FIFO", [] { return ::mkfifo("QUINTOK.DAT", 0666); }, S_IFIFO},
        {"device", [] { return ::symlink("/dev/null", "QUINTOK.DAT"); }, S_IFCHR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory dir;
        ASSERT_EQ(c.make(), 0);

        const int faults = RunInChild(false, [] {
            HeadlessGame g;
            FinishGame(g, {{"NEW", 500}}, "n");
            return GiveUpFaults(g, HighScoreStep(g.game), "N");
        });

        EXPECT_EQ(faults, 0) << "124 means the step hung";
        struct stat info {};
        ASSERT_EQ(::stat("QUINTOK.DAT", &info), 0);
        EXPECT_EQ(info.st_mode & S_IFMT, c.type);
    }
}

TEST(HighScoreLock, FileOpenForWritingIsLockedUntilClosed) {
    for (auto mode : {RecordFile::Mode::kReadWrite, RecordFile::Mode::kReadWriteCreate}) {
        ScratchDirectory dir;
        WriteBytes("QUINTOK.DAT", FileOf(BlankTable()));
        PosixRecordFile file;
        ASSERT_TRUE(file.Open(mode));

        const int other = ::open("QUINTOK.DAT", O_RDWR | O_CLOEXEC);
        ASSERT_GE(other, 0);
        EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "another game could write meanwhile";
        EXPECT_TRUE(file.Close());
        EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
        ::close(other);
    }
}

}  // namespace
}  // namespace quintok::testing
