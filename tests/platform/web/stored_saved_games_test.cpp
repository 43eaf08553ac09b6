/*
 * Checks that the tabs of one page can keep unfinished games side by side in shared storage, and
 * that the history of finished games survives torn writes and growth. Each Tab has its own
 * StoredSavedGames over one SharedStorage, and a game's lock tells whether it is still being
 * played. TakeUnfinished offers the games whose locks are free and takes them; Release, or the end
 * of the tab, frees them for others. A game taken is then continued, dropped or set aside by its
 * name. StoredGameHistory appends blocks of text to a single stored file.
 */
#include "platform/web/stored_saved_games.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

#include "platform/web/stored_game_history.hpp"
#include "records/kept_games.hpp"
#include "records/record_format.hpp"
#include "support/headless_game.hpp"

namespace quintok::web {
namespace {

using quintok::testing::HeadlessGame;

// The storage every tab of the page shares, in memory: values by name (an unusable
// one is none of a file's bytes) and the locks, each held by one stored file.
struct SharedStorage {
    struct Value {
        std::string bytes;
        bool usable = true;
    };
    std::map<std::string, Value> values;
    // The holder is the address of the MemoryFile that took the lock, used only to tell holders
    // apart and never followed.
    std::map<std::string, const void*> locks;
};

struct MemoryFile : ByteStore {
    SharedStorage& shared;
    std::string name;
    MemoryFile(SharedStorage& s, std::string n) : shared(s), name(std::move(n)) {}
    ~MemoryFile() override { Unlock(); }

    // Three outcomes: a missing name gives the default Contents, an unusable value gives kUnusable
    // with no text, and the rest gives the bytes.
    Contents Load() override {
        const auto value = shared.values.find(name);
        if (value == shared.values.end()) return {};
        if (!value->second.usable) return {Kept::kUnusable, ""};
        return {Kept::kBytes, value->second.bytes};
    }
    bool Save(const std::string& bytes) override {
        shared.values[name] = {bytes, true};
        return true;
    }
    bool Remove() override {
        shared.values.erase(name);
        return true;
    }
    // The emplace succeeds only if nobody holds the name. Trying again by the same object is also
    // a success, but a second MemoryFile of that name is refused, even within one tab.
    bool TryLock() override {
        const auto [lock, free] = shared.locks.try_emplace(name, this);
        return free || lock->second == this;
    }
    // Only the holder can free the lock. Without that test, the destructor of a file that was
    // refused the lock would free another tab's game.
    void Unlock() override {
        const auto lock = shared.locks.find(name);
        if (lock != shared.locks.end() && lock->second == this) shared.locks.erase(lock);
    }
};

struct MemoryFiles : StoredFiles {
    SharedStorage& shared;
    explicit MemoryFiles(SharedStorage& s) : shared(s) {}
    std::vector<std::string> Names(const std::string& prefix) override {
        std::vector<std::string> names;
        for (const auto& [name, value] : shared.values)
            if (name.starts_with(prefix)) names.push_back(name);
        return names;
    }
    std::unique_ptr<ByteStore> Open(const std::string& name, int) override {
        return std::make_unique<MemoryFile>(shared, name);
    }
    // Moves the value as it stands, its usable flag included, and never over an existing name: if
    // the target is taken it tries .2, .3 and so on. The iterator stays good across the insertion,
    // as a std::map keeps its iterators when it grows.
    bool SetAside(const std::string& from, const std::string& to) override {
        const auto value = shared.values.find(from);
        if (value == shared.values.end()) return false;
        std::string free = to;
        for (int n = 2; shared.values.count(free) != 0; ++n) free = to + "." + std::to_string(n);
        shared.values[free] = value->second;
        shared.values.erase(value);
        return true;
    }
};

// A tab of the page: its saved games over the shared storage. Closing it (its
// end) gives its locks back, as the browser does.
struct Tab {
    // Must stand before games, which is built from it; members are destroyed in reverse order, so
    // games also goes first.
    MemoryFiles files;
    StoredSavedGames games;
    // Every tab's games begin at one moment: the tab's name and a count tell them apart.
    Tab(SharedStorage& shared, const char* name)
        : files(shared), games(files, name, [] { return std::time_t{1798250000}; }) {}
};

std::vector<std::string> TextsOf(const std::vector<SavedGameStore::Unfinished>& games) {
    std::vector<std::string> texts;
    for (const auto& game : games) texts.push_back(game.text);
    return texts;
}

std::set<std::string> NamesIn(const SharedStorage& shared) {
    std::set<std::string> names;
    for (const auto& [name, value] : shared.values) names.insert(name);
    return names;
}

TEST(StoredSavedGames, TwoTabsKeepTheirOwnGamesAndEachIsOfferedOnlyOnceItsTabIsGone) {
    HeadlessGame g;
    SharedStorage shared;
    auto first = std::make_unique<Tab>(shared, "0001");
    auto second = std::make_unique<Tab>(shared, "0002");
    ASSERT_TRUE(first->games.Save(g.con, "game one, turn 1"));
    ASSERT_TRUE(second->games.Save(g.con, "game two, turn 1"));
    ASSERT_TRUE(first->games.Save(g.con, "game one, turn 2"));  // replaces its own only

    Tab third(shared, "0003");
    EXPECT_TRUE(third.games.TakeUnfinished().empty()) << "both are being played";
    first.reset();
    EXPECT_EQ(TextsOf(third.games.TakeUnfinished()), std::vector<std::string>{"game one, turn 2"});
    second.reset();
    // Taken already by this tab: only the other one is new; a fourth tab sees none.
    EXPECT_EQ(TextsOf(third.games.TakeUnfinished()), std::vector<std::string>{"game two, turn 1"});
    Tab fourth(shared, "0004");
    EXPECT_TRUE(fourth.games.TakeUnfinished().empty());
    // Gives back the games this tab took without playing them, so the fourth tab can now be
    // offered both.
    third.games.Release();
    // Both again, the newest tab's first.
    EXPECT_EQ(TextsOf(fourth.games.TakeUnfinished()),
              (std::vector<std::string>{"game two, turn 1", "game one, turn 2"}));
}

TEST(StoredSavedGames, TheGameBegunLastIsOfferedFirstWhicheverTabBeganIt) {
    HeadlessGame g;
    SharedStorage shared;
    std::time_t now = 1798250000;
    const auto clock = [&now] { return now; };
    {
        MemoryFiles first_files(shared);
        MemoryFiles second_files(shared);
        // The tab names run against the times: the game begun first belongs to tab 9 and the later
        // one to tab 1, so ordering by tab name would give the wrong answer. The last save goes to
        // the older game, to show that the time of saving does not count either.
        StoredSavedGames first(first_files, "9", clock);
        StoredSavedGames second(second_files, "1", clock);
        first.Save(g.con, "begun first");
        now += 60;
        second.Save(g.con, "begun a minute later");
        now += 60;
        first.Save(g.con, "begun first, saved last");
    }
    // Both games are free here because the block above has ended, and with it the two stores and
    // their locks.
    EXPECT_EQ(TextsOf(Tab(shared, "5").games.TakeUnfinished()),
              (std::vector<std::string>{"begun a minute later", "begun first, saved last"}));
}

TEST(StoredSavedGames, ContinuedGameIsSavedInPlaceAndForgottenWhenOver) {
    HeadlessGame g;
    SharedStorage shared;
    { Tab(shared, "0001").games.Save(g.con, "left"); }
    Tab tab(shared, "0002");
    const auto games = tab.games.TakeUnfinished();
    ASSERT_EQ(games.size(), 1u);
    tab.games.Continue(games[0].name);
    // Release must spare the game being continued: the third tab below is offered nothing.
    tab.games.Release();
    ASSERT_TRUE(tab.games.Save(g.con, "continued"));
    // The name is the time the game began, padded to twelve digits, then the tab that began it and
    // that tab's count. Tab 0002 saves under 0001's name because it continues that game.
    EXPECT_EQ(NamesIn(shared), std::set<std::string>{"QUINTOK.SAVED/001798250000-0001-0001.game"});
    EXPECT_EQ(shared.values.begin()->second.bytes, "continued");
    EXPECT_TRUE(Tab(shared, "0003").games.TakeUnfinished().empty()) << "held while played";
    tab.games.Forget();
    EXPECT_TRUE(shared.values.empty());
    // The next game of the tab has a name of its own.
    ASSERT_TRUE(tab.games.Save(g.con, "next"));
    // The continued game used none of this tab's own numbers, so its first new game is 0001.
    EXPECT_EQ(NamesIn(shared), std::set<std::string>{"QUINTOK.SAVED/001798250000-0002-0001.game"});
}

TEST(StoredSavedGames, DroppedGoesAndUnreadableIsSetAsideNeverToBeOfferedAgain) {
    HeadlessGame g;
    SharedStorage shared;
    shared.values["QUINTOK.SAVED/a.game"] = {"not a file of bytes", false};
    shared.values["QUINTOK.SAVED/a.unreadable"] = {"an earlier one", true};
    shared.values["QUINTOK.SAVED/b.game"] = {"unwanted", true};
    shared.values["QUINTOK.SAVED/c.gamey"] = {"no game", true};
    shared.values["QUINTOK.DAT"] = {"the table", true};
    Tab tab(shared, "0001");
    const auto games = tab.games.TakeUnfinished();
    // Only names under QUINTOK.SAVED/ that end in .game are offered, so c.gamey, a.unreadable and
    // the table stay out. The unusable one is offered too, so that the caller can set it aside.
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].name, "b");
    EXPECT_EQ(games[1].name, "a");
    EXPECT_EQ(games[1].text, "") << "an unusable value has no text";
    tab.games.Drop("b");
    tab.games.SetAside("a");
    tab.games.Release();
    EXPECT_EQ(NamesIn(shared),
              (std::set<std::string>{"QUINTOK.DAT", "QUINTOK.SAVED/a.unreadable",
                                     "QUINTOK.SAVED/a.unreadable.2", "QUINTOK.SAVED/c.gamey"}));
    // If the name were missing, the lookup would create a value that is usable, so this also fails
    // when nothing was set aside there.
    EXPECT_FALSE(shared.values["QUINTOK.SAVED/a.unreadable.2"].usable) << "kept as it was";
    EXPECT_TRUE(Tab(shared, "0002").games.TakeUnfinished().empty());
}

// The smallest block the record functions need here: a first line, one line that tells the blocks
// apart, and the blank line that ends it.
std::string Block(int n) {
    return "quintok-game 1\nnote " + std::to_string(n) + "\n\n";
}

TEST(StoredGameHistory, AppendsUnderTheLockCutsATornBlockAndKeepsTheNewestGames) {
    HeadlessGame g;
    SharedStorage shared;
    MemoryFile file(shared, kGamesFile);
    StoredGameHistory history(file);
    ASSERT_TRUE(history.Append(g.con, Block(1)));
    // A block with no blank line to end it, as an interrupted write would leave. The next append
    // must cut it off, or block 2 would run on from its last line.
    shared.values[kGamesFile].bytes += "quintok-game 1\nnote torn";
    ASSERT_TRUE(history.Append(g.con, Block(2)));
    EXPECT_EQ(shared.values[kGamesFile].bytes, Block(1) + Block(2));
    EXPECT_TRUE(shared.locks.empty()) << "the lock is given back";

    std::string full;
    // One game short of the limit, so the next append reaches kTrimmedAt and cuts the record down
    // to the newest kKeptGames. The oldest one left is then number kTrimmedAt - kKeptGames + 1.
    for (int n = 1; n < kTrimmedAt; ++n) full += Block(n);
    const std::string kept = AppendedRecord(full, Block(kTrimmedAt));
    ASSERT_EQ(CompleteBlocks(kept).size(), static_cast<std::size_t>(kKeptGames));
    EXPECT_TRUE(kept.starts_with(Block(kTrimmedAt - kKeptGames + 1)));
    EXPECT_TRUE(kept.ends_with(Block(kTrimmedAt - 1) + Block(kTrimmedAt)));
    // Drops the last block of full and appends another, which gives kTrimmedAt - 1 games: just
    // under the limit, nothing may be trimmed.
    EXPECT_EQ(
        CompleteBlocks(AppendedRecord(full.substr(0, full.size() - Block(1099).size()), Block(0)))
            .size(),
        static_cast<std::size_t>(kTrimmedAt - 1));

    // A value that is no record of games stays as it is: the game goes on without.
    shared.values[kGamesFile] = {"something else", false};
    EXPECT_FALSE(history.Append(g.con, Block(3)));
    EXPECT_EQ(shared.values[kGamesFile].bytes, "something else");
}

}  // namespace
}  // namespace quintok::web
