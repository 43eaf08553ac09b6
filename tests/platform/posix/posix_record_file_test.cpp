// QUINTOK.DAT on the real file system: permissions as an unprivileged user,
// things in the file's place that are no regular file, and the lock that keeps
// games finishing together from losing entries.

#include "platform/posix/posix_record_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "highscores/high_score_step.hpp"
#include "support/child_process.hpp"
#include "support/high_score_files.hpp"

namespace quintok::testing {
namespace {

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

// A dangling link must not make the game create a file wherever it points; a
// link to an existing file is how players share one table, and is followed.
TEST(HighScoreLinks, DanglingLinkLeavesTheTableOutALinkToAFileIsFollowed) {
    ScratchDirectory dir;
    ASSERT_EQ(::mkdir("elsewhere", 0755), 0);
    ASSERT_EQ(::symlink("elsewhere/created-by-game", "QUINTOK.DAT"), 0);
    {
        HeadlessGame g;
        FinishGame(g, {{"NEW", 500}}, "n");
        EXPECT_EQ(GiveUpFaults(g, HighScoreStep(g.game), "N"), 0);
        EXPECT_EQ(ReadBytes("elsewhere/created-by-game"), std::nullopt);
    }
    const Bytes shared = FileOf(FallingTable(300, 3));
    WriteBytes("elsewhere/created-by-game", shared);
    {
        HeadlessGame g;
        FinishGame(g, {{"NEW", 500}}, "n");
        HighScoreStep(g.game);
        EXPECT_EQ(ReadBytes("elsewhere/created-by-game"),
                  FileOf(Inserted(FallingTable(300, 3), 1, Rec(500, "NEW"))));
        ExpectText(g.screen(), 4, 1, " #1  NEW  500");
    }
    struct stat info {};
    ASSERT_EQ(::lstat("QUINTOK.DAT", &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}

// The reset meets a file only when another game created it after this game's
// existence test: what that file holds stays, byte for byte.
TEST(HighScoreReset, FileThatAlreadyHoldsBytesIsLeftAsItIs) {
    Bytes filled = FileOf(FallingTable(1000, 10));
    for (int i = 0; i < 100; ++i) filled.push_back(static_cast<std::uint8_t>(0xA0 + i % 16));
    struct Case {
        const char* name;
        Bytes before;
        Bytes after;
    };
    const Case cases[] = {
        {"600 bytes", filled, filled},
        {"3 bytes", {0x12, 0x00, 'X'}, {0x12, 0x00, 'X'}},
        {"0 bytes: blanked", {}, FileOf(BlankTable())},
    };
    for (const auto& [name, before, after] : cases) {
        SCOPED_TRACE(name);
        ScratchDirectory dir;
        WriteBytes("QUINTOK.DAT", before);
        HeadlessGame g;
        PosixRecordFile file("QUINTOK.DAT");

        EXPECT_TRUE(ResetHighScoreFile(g.con, file));

        EXPECT_EQ(ReadBytes("QUINTOK.DAT"), after);
    }
}

// The file on disk as another game created and filled it between this game's
// existence test and its reset: the first existence test finds nothing.
class FileMissingAtFirstLook : public PosixRecordFile {
  public:
    FileMissingAtFirstLook() : PosixRecordFile("QUINTOK.DAT") {}
    bool Open(Mode mode) override {
        if (mode == Mode::kRead && !looked_) {
            looked_ = true;
            return false;
        }
        return PosixRecordFile::Open(mode);
    }

  private:
    bool looked_ = false;
};

TEST(HighScoreReset, GameThatFilledTheFileMeanwhileKeepsItsEntries) {
    ScratchDirectory dir;
    Bytes filled = FileOf(FallingTable(1000, 10));
    filled.insert(filled.end(), 100, 0xEE);
    WriteBytes("QUINTOK.DAT", filled);
    HeadlessGame g;
    FinishGame(g, {{"NEW", 995}}, "n");
    FileMissingAtFirstLook file;

    HighScoreStep(g.game, file);

    Bytes expected = FileOf(Inserted(FallingTable(1000, 10), 2, Rec(995, "NEW")));
    expected.insert(expected.end(), 100, 0xEE);
    EXPECT_EQ(ReadBytes("QUINTOK.DAT"), expected);
    EXPECT_EQ(Places(g.game.state), std::vector<int>{2});
}

// Games finishing at the same moment in one directory, starting without a file:
// no entry may be lost, neither to interleaved shifts nor to a second reset.
// A game that made the file and gave it up empty takes it back: another game that
// opened it meanwhile must not count its lock as had, or its entries would go into
// a file that no longer has a name.
TEST(HighScoreLock, AFileTakenBackWhileWaitingIsNotHad) {
    ScratchDirectory dir;
    WriteBytes("QUINTOK.DAT", {});
    PosixRecordFile file("QUINTOK.DAT");
    ASSERT_TRUE(file.Open(RecordFile::Mode::kReadWrite));
    ASSERT_TRUE(file.TryLock());
    file.Close();
    ASSERT_TRUE(file.Open(RecordFile::Mode::kReadWrite));
    ASSERT_EQ(::unlink("QUINTOK.DAT"), 0);
    EXPECT_FALSE(file.TryLock());
}

// The other side: a game that made the file and gives it up while another program
// holds its lock leaves it in place, for that program's entries.
TEST(HighScoreLock, AFileGivenUpWhileAnotherHoldsItsLockStays) {
    ScratchDirectory dir;
    PosixRecordFile file("QUINTOK.DAT");
    ASSERT_TRUE(file.Open(RecordFile::Mode::kReadWriteCreate));
    const int other = ::open("QUINTOK.DAT", O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(file.TryLock());
    file.Close();
    const Bytes table = FileOf(FallingTable(900, 5));
    ASSERT_EQ(::pwrite(other, table.data(), table.size(), 0), static_cast<ssize_t>(table.size()));
    ::close(other);
    EXPECT_EQ(ReadBytes("QUINTOK.DAT"), table);
}

TEST(HighScoreLock, GamesFinishingTogetherLoseNoEntry) {
    constexpr int kGames = 4;
    constexpr int kRounds = 25;  // 4 x 25 distinct totals fill the 100 places exactly
    ScratchDirectory dir;
    std::vector<pid_t> children;
    for (int game = 0; game < kGames; ++game) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            int faults = 0;
            for (int round = 0; round < kRounds; ++round) {
                RealClockGame g;
                FinishGame(g, {{"G" + std::to_string(game), 1 + game + kGames * round}});
                HighScoreStep(g.game);
                if (g.screen().TextAt(1, 33, 14) != "Top 100 Scores") faults = 1;
            }
            ::_exit(faults);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    std::vector<HighScoreRecord> expected;
    for (int total = kGames * kRounds; total >= 1; --total)
        expected.push_back(Rec(total, "G" + std::to_string((total - 1) % kGames)));
    EXPECT_EQ(ReadBytes("QUINTOK.DAT"), FileOf(expected));
}

TEST(HighScoreLock, LockIsExclusiveUntilClosedAndNeverWaits) {
    for (auto mode : {RecordFile::Mode::kReadWrite, RecordFile::Mode::kReadWriteCreate}) {
        ScratchDirectory dir;
        WriteBytes("QUINTOK.DAT", FileOf(BlankTable()));
        PosixRecordFile file("QUINTOK.DAT");
        ASSERT_TRUE(file.Open(mode));
        ASSERT_TRUE(file.TryLock());

        const int other = ::open("QUINTOK.DAT", O_RDWR | O_CLOEXEC);
        ASSERT_GE(other, 0);
        EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "another game could write meanwhile";
        PosixRecordFile second("QUINTOK.DAT");
        ASSERT_TRUE(second.Open(RecordFile::Mode::kReadWrite));
        EXPECT_FALSE(second.TryLock());
        EXPECT_TRUE(file.Close());
        EXPECT_TRUE(second.TryLock());
        EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
        EXPECT_TRUE(second.Close());
        EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
        ::close(other);
    }
}

}  // namespace
}  // namespace quintok::testing
