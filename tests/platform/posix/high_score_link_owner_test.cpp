// Links to the high-score file planted by another user: in a folder others may
// write to, such a link must not make the game write over (or show) a file that
// only the player may write. The player's own links, and root's, still share a table.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "highscores/high_score_step.hpp"
#include "support/child_process.hpp"
#include "support/high_score_files.hpp"

namespace quintok::testing {
namespace {

constexpr uid_t kStranger = 4321;

// A game finished with one new total, played on the given file.
struct LinkGame {
    HeadlessBackend backend;
    Console con{backend};
    PosixRecordFile file;
    Game game{con, {}, &file};

    LinkGame(const std::string& path, uid_t player) : file(path, false, player) {
        ShowResults(game, {{"NEW", 500}});
        backend.PushKeys("n");
    }
};

void GiveTo(const char* link, uid_t owner) {
    ASSERT_EQ(::lchown(link, owner, owner), 0) << link;
}

// The owner check through the seam that names the player: which links the
// player may follow. Giving a link to another user takes root.
TEST(HighScoreLinkOwner, OnlyLinksOfThePlayerOrRootAreFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a link another owner needs root";
    struct Case {
        const char* name;
        std::function<void()> plant;  // QUINTOK.DAT leads to victim/table.dat
        uid_t player;
        bool followed;
    };
    const Case cases[] = {
        {"root's link, another player", [] { ::symlink("victim/table.dat", "QUINTOK.DAT"); },
         kStranger, true},
        {"the player's own link",
         [] {
             ::symlink("victim/table.dat", "QUINTOK.DAT");
             GiveTo("QUINTOK.DAT", kStranger);
         },
         kStranger, true},
        {"a stranger's link",
         [] {
             ::symlink("victim/table.dat", "QUINTOK.DAT");
             GiveTo("QUINTOK.DAT", kStranger);
         },
         0, false},
        {"own link to a stranger's link",
         [] {
             ::symlink("victim/table.dat", "middle");
             GiveTo("middle", kStranger);
             ::symlink("middle", "QUINTOK.DAT");
         },
         0, false},
        {"a stranger's link to an own link",
         [] {
             ::symlink("victim/table.dat", "middle");
             ::symlink("middle", "QUINTOK.DAT");
             GiveTo("QUINTOK.DAT", kStranger);
         },
         0, false},
        {"a chain of own links, one absolute",
         [] {
             const std::string absolute =
                 (std::filesystem::current_path() / "victim/table.dat").string();
             ::symlink(absolute.c_str(), "middle");
             ::symlink("middle", "QUINTOK.DAT");
         },
         0, true},
    };
    const Bytes victim = FileOf(FallingTable(300, 3));
    const Bytes entered = FileOf(Inserted(FallingTable(300, 3), 1, Rec(500, "NEW")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory dir;
        ASSERT_EQ(::mkdir("victim", 0755), 0);
        WriteBytes("victim/table.dat", victim);
        c.plant();

        LinkGame g("QUINTOK.DAT", c.player);
        const std::string answer = HighScoreStep(g.game);

        EXPECT_EQ(ReadBytes("victim/table.dat"), c.followed ? entered : victim);
        if (c.followed) {
            ExpectText(g.con.GetScreen(), 4, 1, " #1  NEW  500");
        } else {
            EXPECT_EQ(GiveUpFaults(g.con.GetScreen(), answer, "N"), 0);
        }
    }
}

// A folder of the path reached through a stranger's link is refused like the
// file's own link: --scores names whole paths.
TEST(HighScoreLinkOwner, AStrangersLinkToAFolderOnTheWayIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a link another owner needs root";
    ScratchDirectory dir;
    ASSERT_EQ(::mkdir("victim", 0755), 0);
    const Bytes victim = FileOf(FallingTable(300, 3));
    WriteBytes("victim/QUINTOK.DAT", victim);
    ASSERT_EQ(::symlink("victim", "shared"), 0);
    {
        LinkGame g("shared/QUINTOK.DAT", 0);
        HighScoreStep(g.game);
        ExpectText(g.con.GetScreen(), 4, 1, " #1  NEW  500");
    }
    const Bytes entered = FileOf(Inserted(FallingTable(300, 3), 1, Rec(500, "NEW")));
    ASSERT_EQ(ReadBytes("victim/QUINTOK.DAT"), entered);
    GiveTo("shared", kStranger);
    for (const char* path : {"shared/QUINTOK.DAT", "./shared/../shared/QUINTOK.DAT"}) {
        SCOPED_TRACE(path);
        LinkGame g(path, 0);
        EXPECT_EQ(GiveUpFaults(g.con.GetScreen(), HighScoreStep(g.game), "N"), 0);
        EXPECT_EQ(ReadBytes("victim/QUINTOK.DAT"), entered);
    }
}

// Two real users: nobody plants the link in a folder everyone may write to, with
// and without the sticky bit (where the kernel's own protection is off, as on this
// machine's /tmp in the audit); root then finishes a game there.
TEST(HighScoreLinkOwner, AnotherUsersLinkInASharedFolderLeavesTheTargetAlone) {
    if (::geteuid() != 0) GTEST_SKIP() << "two users need root";
    for (const mode_t shared_mode : {01777, 0777}) {
        SCOPED_TRACE(shared_mode == 01777 ? "sticky folder" : "plain shared folder");
        ScratchDirectory dir;
        ASSERT_EQ(::mkdir("root-only", 0700), 0);
        const Bytes binary = FileOf(FallingTable(1000, 7));
        WriteBytes("root-only/binary", binary);
        ASSERT_EQ(::chmod("root-only/binary", 0755), 0);
        ASSERT_EQ(::mkdir("shared", 0777), 0);
        ASSERT_EQ(::chmod("shared", shared_mode), 0);
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        const std::string target = (dir.path() / "root-only/binary").string();

        ASSERT_EQ(
            RunInChild(
                true, [&] { return ::symlink(target.c_str(), "shared/QUINTOK.DAT") == 0 ? 0 : 1; }),
            0);
        struct stat link {};
        ASSERT_EQ(::lstat("shared/QUINTOK.DAT", &link), 0);
        ASSERT_EQ(link.st_uid, kNobody);

        ASSERT_EQ(::chdir("shared"), 0);
        HeadlessGame g;
        FinishGame(g, {{"NEW", 500}}, "n");
        EXPECT_EQ(GiveUpFaults(g.screen(), HighScoreStep(g.game), "N"), 0);
        ASSERT_EQ(::chdir(".."), 0);
        EXPECT_EQ(ReadBytes("root-only/binary"), binary);
    }
}

}  // namespace
}  // namespace quintok::testing
