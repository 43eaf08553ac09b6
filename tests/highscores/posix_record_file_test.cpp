// QUINTOK.DAT on the real file system: permissions as an unprivileged user,
// things in the file's place that are no regular file, and the lock that keeps
// games finishing together from losing entries.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "child_process.hpp"
#include "high_score_test_support.hpp"
#include "highscores/high_score_step.hpp"
#include "highscores/posix_record_file.hpp"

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

// Games finishing at the same moment in one directory, starting without a file:
// no entry may be lost, neither to interleaved shifts nor to a second reset.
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
