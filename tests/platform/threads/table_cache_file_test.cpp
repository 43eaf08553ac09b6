// The strategy table kept on disk: read back only when every check passes, and
// otherwise computed again and written over whatever was there, whole.

#include "platform/threads/table_cache_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/threads/kept_table.hpp"
#include "strategy/table_image.hpp"
#include "support/scratch_directory.hpp"
#include "support/table_sources.hpp"

namespace quintok {
namespace {

using testing::Bytes;

const StrategyTable& Shared() {
    return *testing::SharedStrategyTable().Wait();
}

const Bytes& GoodImage() {
    static const Bytes image = TableImage::Encode(Shared());
    return image;
}

// The table's source as the game makes it, with the cache in front of a
// computation that hands out a copy of the shared table and counts its calls.
// Wait returns once the keeper has run too.
struct CountedBuild {
    int computed = 0;
    std::unique_ptr<BackgroundStrategyTable> Source(const TableCacheFile& cache) {
        KeptTable parts = KeptTableParts(cache, [this](const std::atomic<bool>&) {
            ++computed;
            return std::make_unique<StrategyTable>(Shared());
        });
        return std::make_unique<BackgroundStrategyTable>(
            std::move(parts.builder), BackgroundStrategyTable::StartThread, std::function<void()>{},
            std::move(parts.keeper));
    }
};

bool IsRegular(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The first run computes and keeps the table; the next reads it and computes nothing.
TEST(TableCacheFile, OnlyTheFirstRunComputes) {
    testing::ScratchDirectory directory;
    const std::string path = (directory.path() / "cache/quintok/QUINTOK.TBL").string();
    const TableCacheFile cache(path, true);
    CountedBuild first;
    ASSERT_NE(first.Source(cache)->Wait(), nullptr);
    EXPECT_EQ(first.computed, 1);
    EXPECT_EQ(testing::ReadBytes(path), GoodImage());
    struct stat folder {};
    ASSERT_EQ(::stat((directory.path() / "cache/quintok").c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path() / "cache/quintok"),
                            std::filesystem::directory_iterator()),
              1);

    CountedBuild second;
    const auto source = second.Source(cache);
    const StrategyTable* kept = source->Wait();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(second.computed, 0);
    EXPECT_EQ(TableImage::Encode(*kept), GoodImage());
}

// A cache that cannot be used is computed again and replaced, without a word.
TEST(TableCacheFile, DamagedCacheIsRebuiltAndReplaced) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> plant;
    };
    const auto bytes = [](std::function<void(Bytes&)> change) {
        return [change](const std::string& path) {
            Bytes image = GoodImage();
            change(image);
            testing::WriteBytes(path, image);
        };
    };
    const Case cases[] = {
        {"empty", bytes([](Bytes& b) { b.clear(); })},
        {"cut short", bytes([](Bytes& b) { b.resize(b.size() / 2); })},
        {"longer", bytes([](Bytes& b) { b.push_back(0); })},
        {"a value damaged", bytes([](Bytes& b) { b[b.size() - 3] ^= 0x40; })},
        {"another version", bytes([](Bytes& b) { ++b[8]; })},
        // Its open would block without O_NONBLOCK.
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a dangling link",
         [](const std::string& path) { ASSERT_EQ(::symlink("nowhere/x", path.c_str()), 0); }},
        {"unreadable",
         [&](const std::string& path) {
             testing::WriteBytes(path, GoodImage());
             ::chmod(path.c_str(), 0);
             if (::geteuid() == 0) ::truncate(path.c_str(), 5);  // root reads anything
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::ScratchDirectory directory;
        const std::string path = (directory.path() / "QUINTOK.TBL").string();
        c.plant(path);
        const TableCacheFile cache(path);
        CountedBuild build;
        ASSERT_NE(build.Source(cache)->Wait(), nullptr);
        EXPECT_EQ(build.computed, 1);
        EXPECT_TRUE(IsRegular(path));
        EXPECT_EQ(testing::ReadBytes(path), GoodImage());
        EXPECT_FALSE(std::filesystem::exists(directory.path() / "nowhere"));
    }
}

// A folder in its place, or no place at all: the table is computed and the game
// goes on; the folder is left alone, and nothing is left beside it.
TEST(TableCacheFile, WhatCannotBeACacheIsLeftAlone) {
    testing::ScratchDirectory directory;
    const std::string folder = (directory.path() / "folder.TBL").string();
    std::filesystem::create_directory(folder);
    std::filesystem::create_directory(folder + "/inside");
    for (const std::string& path : {folder, std::string()}) {
        SCOPED_TRACE(path);
        const TableCacheFile cache(path);
        EXPECT_EQ(cache.Read(), nullptr);
        EXPECT_FALSE(cache.Write(Shared()));
        CountedBuild build;
        EXPECT_NE(build.Source(cache)->Wait(), nullptr);
        EXPECT_EQ(build.computed, 1);
    }
    EXPECT_TRUE(std::filesystem::exists(folder + "/inside"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// A link another user planted is neither read nor written through; the new cache
// takes the link's place.
TEST(TableCacheFile, StrangersLinkIsNeitherReadNorWrittenThrough) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a link another owner needs root";
    constexpr uid_t kStranger = 4321;
    constexpr uid_t kPlayer = 4322;
    testing::ScratchDirectory directory;
    const std::string victim = (directory.path() / "victim.TBL").string();
    testing::WriteBytes(victim, GoodImage());
    const std::string path = (directory.path() / "QUINTOK.TBL").string();
    ASSERT_EQ(::symlink(victim.c_str(), path.c_str()), 0);
    ASSERT_EQ(::lchown(path.c_str(), kStranger, kStranger), 0);
    const TableCacheFile cache(path, false, kPlayer);
    EXPECT_EQ(cache.Read(), nullptr);
    // Root's own link to a good cache is followed.
    const TableCacheFile roots(path, false, 0);
    ASSERT_EQ(::lchown(path.c_str(), 0, 0), 0);
    EXPECT_NE(roots.Read(), nullptr);
    ASSERT_EQ(::lchown(path.c_str(), kStranger, kStranger), 0);

    testing::WriteBytes(victim, {1, 2, 3});
    ASSERT_TRUE(cache.Write(Shared()));
    EXPECT_EQ(testing::ReadBytes(victim), Bytes({1, 2, 3}));
    EXPECT_TRUE(IsRegular(path));
    EXPECT_EQ(testing::ReadBytes(path), GoodImage());
}

}  // namespace
}  // namespace quintok
