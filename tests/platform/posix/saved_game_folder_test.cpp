// The folder of saved games: another user's link in its place saves and offers
// nothing; a game being played is locked against other programs; a set-aside
// file keeps its bytes under a new name, never over an earlier one.

#include "platform/posix/saved_game_folder.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "console/headless_backend.hpp"
#include "support/scratch_directory.hpp"

namespace quintok {
namespace {

struct SavedGameFolderTest : ::testing::Test {
    testing::ScratchDirectory directory;
    HeadlessBackend backend;
    Console con{backend};
};

TEST_F(SavedGameFolderTest, AnotherUsersLinkInItsPlaceIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a link another owner needs root";
    ASSERT_EQ(::mkdir("elsewhere", 0700), 0);
    ASSERT_EQ(::symlink("elsewhere", "QUINTOK.SAVED"), 0);
    ASSERT_EQ(::lchown("QUINTOK.SAVED", 4321, 4321), 0);
    SavedGameFolder folder("QUINTOK.SAVED");
    EXPECT_FALSE(folder.Save(con, "text\n"));
    {
        SavedGameFolder owners("QUINTOK.SAVED", false, 4321);
        ASSERT_TRUE(owners.Save(con, "text\n"));
    }
    EXPECT_TRUE(folder.TakeUnfinished().empty());
    EXPECT_EQ(SavedGameFolder("QUINTOK.SAVED", false, 4321).TakeUnfinished().size(), 1u);
}

TEST_F(SavedGameFolderTest, EachGameHasItsOwnFileAndARunningOneIsNotOffered) {
    SavedGameFolder first("QUINTOK.SAVED");
    SavedGameFolder second("QUINTOK.SAVED");
    ASSERT_TRUE(first.Save(con, "one\n"));
    ASSERT_TRUE(second.Save(con, "two\n"));
    ASSERT_TRUE(first.Save(con, "one, later\n"));
    SavedGameFolder third("QUINTOK.SAVED");
    EXPECT_TRUE(third.TakeUnfinished().empty());
    second.Forget();
    first = SavedGameFolder("QUINTOK.SAVED");  // the first program is gone
    const auto offered = third.TakeUnfinished();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].text, "one, later\n");
    // Taken by the third, it is offered to no fourth until the third lets it go.
    SavedGameFolder fourth("QUINTOK.SAVED");
    EXPECT_TRUE(fourth.TakeUnfinished().empty());
    third.SetAside(offered[0].name);
    const auto kept = testing::ReadBytes("QUINTOK.SAVED/" + offered[0].name + ".unreadable");
    ASSERT_TRUE(kept);
    EXPECT_EQ(std::string(kept->begin(), kept->end()), "one, later\n");
    EXPECT_TRUE(fourth.TakeUnfinished().empty());
}

TEST_F(SavedGameFolderTest, AFileLargerThanAnyGameIsNotReadIntoMemory) {
    ASSERT_EQ(::mkdir("QUINTOK.SAVED", 0700), 0);
    testing::WriteBytes("QUINTOK.SAVED/big.game", testing::Bytes((1u << 20) + 1, 'x'));
    testing::WriteBytes("QUINTOK.SAVED/fits.game", testing::Bytes(1u << 20, 'x'));
    SavedGameFolder folder("QUINTOK.SAVED");
    for (const auto& game : folder.TakeUnfinished())
        EXPECT_EQ(game.text.size(), game.name == "big" ? 0u : 1u << 20) << game.name;
}

// A saved game that is a link could be played on but never saved again nor
// removed, so a finished game would be offered anew: it is set aside unread (the
// link, not what it points to) like any game that cannot be read.
TEST_F(SavedGameFolderTest, ASavedGameThatIsALinkIsSetAsideUnread) {
    ASSERT_EQ(::mkdir("QUINTOK.SAVED", 0700), 0);
    testing::WriteBytes("elsewhere.game", {'o', 'l', 'd', '\n'});
    ASSERT_EQ(::symlink("../elsewhere.game", "QUINTOK.SAVED/linked.game"), 0);
    SavedGameFolder folder("QUINTOK.SAVED");
    const auto offered = folder.TakeUnfinished();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].text, "");
    folder.SetAside(offered[0].name);
    struct stat info {};
    EXPECT_NE(::lstat("QUINTOK.SAVED/linked.game", &info), 0);
    ASSERT_EQ(::lstat("QUINTOK.SAVED/linked.unreadable", &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(testing::ReadBytes("elsewhere.game"), (testing::Bytes{'o', 'l', 'd', '\n'}));
    EXPECT_TRUE(SavedGameFolder("QUINTOK.SAVED").TakeUnfinished().empty());
}

}  // namespace
}  // namespace quintok
