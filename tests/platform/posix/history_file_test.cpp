// The game record file on disk: the newest thousand games kept when it grows, the
// lock's bounded wait, another user's link, something else in the file's place and
// a write that fails part-way all leave the file as it was.

#include "platform/posix/history_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "console/headless_backend.hpp"
#include "records/record_format.hpp"
#include "support/scratch_directory.hpp"

namespace quintok {
namespace {

using testing::Bytes;

std::string Block(int n) {
    return "quintok-game 1\ngame " + std::to_string(n) + "\n\n";
}

std::string Blocks(int from, int to) {
    std::string text;
    for (int n = from; n <= to; ++n) text += Block(n);
    return text;
}

void Write(const std::string& text) {
    testing::WriteBytes("QUINTOK.GAMES", Bytes(text.begin(), text.end()));
}

std::string Read(const std::string& name = "QUINTOK.GAMES") {
    const auto bytes = testing::ReadBytes(name);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "(none)";
}

struct HistoryFileTest : ::testing::Test {
    testing::ScratchDirectory directory;
    HeadlessBackend backend;
    Console con{backend};
    HistoryFile history{"QUINTOK.GAMES"};
};

TEST_F(HistoryFileTest, KeepsTheNewestThousandOnceItHoldsElevenHundred) {
    Write(Blocks(1, 1098));
    ASSERT_TRUE(history.Append(con, Block(1099)));
    EXPECT_EQ(Read(), Blocks(1, 1099));
    ASSERT_TRUE(history.Append(con, Block(1100)));
    EXPECT_EQ(Read(), Blocks(101, 1100));
    EXPECT_EQ(CompleteBlocks(Read()).size(), 1000u);
    ASSERT_TRUE(history.Append(con, Block(1101)));
    EXPECT_EQ(Read(), Blocks(101, 1101));
}

TEST_F(HistoryFileTest, ATornTailIsCutAndBlankLinesStay) {
    Write(Block(1) + "quintok-game 1\nda");
    ASSERT_TRUE(history.Append(con, Block(2)));
    EXPECT_EQ(Read(), Block(1) + Block(2));
    Write(Block(1) + "\n\n");
    ASSERT_TRUE(history.Append(con, Block(2)));
    EXPECT_EQ(Read(), Block(1) + "\n\n" + Block(2));
}

// A whole game of one player, every box entered at the third roll of 1 2 3 4 5.
std::string WholeGame() {
    const char* boxes[][2] = {
        {"Ones", "1"},
        {"Twos", "2"},
        {"Threes", "3"},
        {"Fours", "4"},
        {"Fives", "5"},
        {"Sixes", "0"},
        {"Three of a Kind", "0"},
        {"Four of a Kind", "0"},
        {"Full House", "0"},
        {"Small Straight", "30"},
        {"Large Straight", "40"},
        {"Quintok", "0"},
        {"Chance", "15"},
    };
    std::string text = "quintok-game 1\ndate 2026-12-25T21:04:17Z\nplayers AB\ncoach off\n";
    for (int round = 1; round <= 13; ++round) {
        const std::string at = "AB " + std::to_string(round) + " ";
        text += at + "1 1 2 3 4 5 keep 1 2 3 4 5\n" + at + "2 1 2 3 4 5 keep 1 2 3 4 5\n";
        text += at + "3 1 2 3 4 5 enter " + boxes[round - 1][0] + " " + boxes[round - 1][1] + "\n";
    }
    return text + "totals AB 100\n";
}

// Only what a killed game leaves is cut: a whole game written without its blank
// line (by another tool, or cut just before it) and text that no game wrote stay.
TEST_F(HistoryFileTest, OnlyATornGameIsCutAndNothingElseIsLost) {
    ASSERT_EQ(ReadGameRecords(WholeGame() + "\n").games.size(), 1u) << "the fixture is a game";
    const struct {
        std::string before, after;
    } cases[] = {
        {Block(1) + "quint", Block(1) + Block(2)},
        {Block(1) + WholeGame(), Block(1) + WholeGame() + "\n" + Block(2)},
        {WholeGame().substr(0, WholeGame().size() - 2), Block(2)},  // its total cut short
        {"my notes\nmore", "my notes\nmore\n\n" + Block(2)},
        {Block(1) + "\x89PNG\r\n\x1a\n", Block(1) + "\x89PNG\r\n\x1a\n\n" + Block(2)},
    };
    for (const auto& c : cases) {
        Write(c.before);
        ASSERT_TRUE(history.Append(con, Block(2)));
        EXPECT_EQ(Read(), c.after);
    }
}

TEST_F(HistoryFileTest, WaitsForTheLockAtMostTheHighScorePatience) {
    Write(Block(1));
    const int other = ::open("QUINTOK.GAMES", O_RDWR);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    const double start = con.Now();
    EXPECT_FALSE(history.Append(con, Block(2)));
    EXPECT_NEAR(con.Now() - start, 2.0, 0.05);
    EXPECT_EQ(Read(), Block(1));
    ::close(other);
    EXPECT_TRUE(history.Append(con, Block(2)));
}

TEST_F(HistoryFileTest, AnotherUsersLinkOrAnyOtherFileIsLeftAlone) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a link another owner needs root";
    Write(Block(1));
    ASSERT_EQ(::rename("QUINTOK.GAMES", "victim"), 0);
    ASSERT_EQ(::symlink("victim", "QUINTOK.GAMES"), 0);
    ASSERT_EQ(::lchown("QUINTOK.GAMES", 4321, 4321), 0);
    EXPECT_FALSE(history.Append(con, Block(2)));
    EXPECT_EQ(Read("victim"), Block(1));
    // The player's own link is followed, to share a file.
    HistoryFile as_owner("QUINTOK.GAMES", false, 4321);
    EXPECT_TRUE(as_owner.Append(con, Block(2)));
    EXPECT_EQ(Read("victim"), Block(1) + Block(2));
    // A link to nothing creates nothing where it points; a folder is no file.
    ASSERT_EQ(::unlink("QUINTOK.GAMES"), 0);
    ASSERT_EQ(::symlink("nowhere", "QUINTOK.GAMES"), 0);
    EXPECT_FALSE(history.Append(con, Block(3)));
    EXPECT_EQ(Read("nowhere"), "(none)");
    ASSERT_EQ(::unlink("QUINTOK.GAMES"), 0);
    ASSERT_EQ(::mkdir("QUINTOK.GAMES", 0700), 0);
    EXPECT_FALSE(history.Append(con, Block(3)));
}

// Writes the first bytes, then fails as a full disk does.
class FailingHistoryFile : public HistoryFile {
  public:
    using HistoryFile::HistoryFile;

  protected:
    ssize_t WriteAt(int fd, const char* data, std::size_t size, off_t offset) override {
        if (written_) {
            errno = ENOSPC;
            return -1;
        }
        written_ = true;
        return HistoryFile::WriteAt(fd, data, size / 2, offset);
    }

  private:
    bool written_ = false;
};

TEST_F(HistoryFileTest, AWriteThatFailsPartWayTakesItsBytesBack) {
    Write(Block(1));
    FailingHistoryFile failing("QUINTOK.GAMES");
    EXPECT_FALSE(failing.Append(con, Block(2)));
    EXPECT_EQ(Read(), Block(1));
}

TEST_F(HistoryFileTest, MakesThePrivateFoldersOfAnInstalledGame) {
    HistoryFile installed((directory.path() / "data/quintok/QUINTOK.GAMES").string(), true);
    ASSERT_TRUE(installed.Append(con, Block(1)));
    EXPECT_EQ(Read("data/quintok/QUINTOK.GAMES"), Block(1));
    struct stat info {};
    ASSERT_EQ(::stat("data/quintok", &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

}  // namespace
}  // namespace quintok
