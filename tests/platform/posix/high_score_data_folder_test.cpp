// The data folders of an installed game are made one name at a time under the
// rule for links, a shared sticky folder lends no other user's file, and a table
// that is given up leaves no file and no folder of its own behind.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "highscores/high_score_step.hpp"
#include "support/high_score_files.hpp"

namespace quintok::testing {
namespace {

constexpr uid_t kStranger = 4321;
const Bytes kEntered = FileOf(Inserted(BlankTable(), 1, Rec(500, "NEW")));

// A finished game whose file makes its folders, as an installed game's does.
struct FolderGame {
    HeadlessBackend backend;
    Console con{backend};
    PosixRecordFile file;
    Game game{con, {}, &file};

    FolderGame(const std::string& path, uid_t player) : file(path, true, player) {
        ShowResults(game, {{"NEW", 500}});
        backend.PushKeys("n");
    }
    // 0 when the table was left out as for any unusable file.
    int Run() { return GiveUpFaults(con.GetScreen(), HighScoreStep(game), "N"); }
};

bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

TEST(HighScoreDataFolder, FoldersAreMadeOnlyThroughThePlayersOrRootsLinks) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a link another owner needs root";
    struct Case {
        const char* name;
        const char* path;  // through home/link, which points at target
        uid_t link_owner;
        bool made;
    } cases[] = {
        {"the player's link", "home/link/quintok/QUINTOK.DAT", 0, true},
        {"a stranger's link", "home/link/quintok/QUINTOK.DAT", kStranger, false},
        {"a stranger's link, folders below it", "home/link/b/c/quintok/QUINTOK.DAT", kStranger,
         false},
        {"a stranger's link after folders made", "home/new/../link/quintok/QUINTOK.DAT", kStranger,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory dir;
        ASSERT_EQ(::mkdir("home", 0777), 0);
        ASSERT_EQ(::chmod("home", 01777), 0);
        ASSERT_EQ(::mkdir("target", 0700), 0);  // root's alone
        ASSERT_EQ(::symlink("../target", "home/link"), 0);
        ASSERT_EQ(::lchown("home/link", c.link_owner, c.link_owner), 0);

        FolderGame g(c.path, 0);
        if (c.made) {
            g.Run();
            ExpectText(g.con.GetScreen(), 4, 1, " #1  NEW  500");
            EXPECT_EQ(ReadBytes("target/quintok/QUINTOK.DAT"), kEntered);
        } else {
            EXPECT_EQ(g.Run(), 0);
            EXPECT_TRUE(std::filesystem::is_empty("target")) << "a folder made through the link";
            EXPECT_FALSE(Exists("home/new")) << "a folder made on the way was left behind";
        }
    }
}

// As the kernel's protected_regular rule refuses to create over it: in a sticky
// folder that everyone may write to, only a file of the player or of root is used.
TEST(HighScoreDataFolder, AStickySharedFolderLendsOnlyThePlayersOrRootsFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "a file of another owner needs root";
    struct Case {
        const char* name;
        mode_t folder_mode;
        uid_t file_owner;
        uid_t player;
        bool used;
    } cases[] = {
        {"a stranger's file, sticky", 01777, kStranger, 0, false},
        {"the player's file, sticky", 01777, kStranger, kStranger, true},
        {"root's file, sticky", 01777, 0, kStranger, true},
        {"a stranger's file, sticky but not shared", 01755, kStranger, 0, true},
        {"a stranger's file, shared but not sticky", 0777, kStranger, 0, true},
    };
    const Bytes before = FileOf(FallingTable(300, 3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory dir;
        ASSERT_EQ(::mkdir("tmp", 0755), 0);
        ASSERT_EQ(::chmod("tmp", c.folder_mode), 0);
        WriteBytes("tmp/QUINTOK.DAT", before);
        ASSERT_EQ(::chmod("tmp/QUINTOK.DAT", 0666), 0);
        ASSERT_EQ(::chown("tmp/QUINTOK.DAT", c.file_owner, c.file_owner), 0);

        FolderGame g("tmp/QUINTOK.DAT", c.player);
        const int faults = g.Run();
        if (c.used) {
            ExpectText(g.con.GetScreen(), 4, 1, " #1  NEW  500");
            EXPECT_EQ(ReadBytes("tmp/QUINTOK.DAT"),
                      FileOf(Inserted(FallingTable(300, 3), 1, Rec(500, "NEW"))));
        } else {
            EXPECT_EQ(faults, 0);
            EXPECT_EQ(ReadBytes("tmp/QUINTOK.DAT"), before);
        }
    }
}

// A file whose every write fails, as under `ulimit -f 0`.
class UnwritableFile : public PosixRecordFile {
  public:
    using PosixRecordFile::PosixRecordFile;

  protected:
    ssize_t WriteAt(const std::uint8_t*, std::size_t, off_t) override {
        errno = EFBIG;
        return -1;
    }
};

TEST(HighScoreDataFolder, ATableGivenUpLeavesNothingOfItsOwnBehind) {
    struct Case {
        const char* name;
        std::string path;
        bool make_folders;
        const char* existing;  // a folder there before, which stays
    } cases[] = {
        {"the working directory's file", "QUINTOK.DAT", false, nullptr},
        {"the data folder's file", "share/quintok/QUINTOK.DAT", true, nullptr},
        {"below a folder that was there", "share/quintok/QUINTOK.DAT", true, "share"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory dir;
        if (c.existing != nullptr) {
            ASSERT_EQ(::mkdir(c.existing, 0700), 0);
        }
        HeadlessBackend backend;
        Console con{backend};
        UnwritableFile file(c.path, c.make_folders, ::geteuid());
        Game game{con, {}, &file};
        ShowResults(game, {{"NEW", 500}});
        backend.PushKeys("n");

        EXPECT_EQ(GiveUpFaults(con.GetScreen(), HighScoreStep(game), "N"), 0);
        EXPECT_FALSE(Exists(c.path));
        EXPECT_FALSE(Exists("share/quintok"));
        EXPECT_EQ(Exists("share"), c.existing != nullptr);
    }
}

// A path longer than the kernel can name is refused before any folder is made
// (it made some two thousand folders first).
TEST(HighScoreDataFolder, APathTooLongToNameMakesNoFolder) {
    ScratchDirectory dir;
    std::string path;
    for (int i = 0; i < 3000; ++i) path += "a/";
    FolderGame g(path + "quintok/QUINTOK.DAT", ::geteuid());
    EXPECT_EQ(g.Run(), 0);
    EXPECT_FALSE(Exists("a"));
}

}  // namespace
}  // namespace quintok::testing
