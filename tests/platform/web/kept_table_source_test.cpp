// The page's table kept in the browser's store: a good image is the table at
// once, with no slice computed; anything else is computed and put in its place.

#include "platform/web/kept_table_source.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "strategy/table_image.hpp"
#include "support/table_sources.hpp"

namespace quintok::web {
namespace {

struct MemoryStore : TableStore {
    std::optional<std::string> kept;
    int loads = 0;
    std::vector<std::string> saved;
    std::optional<std::string> Load() override {
        ++loads;
        return kept;
    }
    void Save(const std::string& bytes) override { saved.push_back(bytes); }
};

std::string GoodImage() {
    const std::vector<std::uint8_t> image =
        TableImage::Encode(*testing::SharedStrategyTable().Wait());
    return {image.begin(), image.end()};
}

constexpr int kOpenBoxes = 3;  // a computation of a moment, for the cases that compute

TEST(KeptTableSource, GoodImageIsTheTableWithoutComputing) {
    MemoryStore store;
    store.kept = GoodImage();
    int done = 0;
    KeptTableSource source(
        store, [] {}, [&] { ++done; });
    EXPECT_EQ(store.loads, 0);  // nothing is read before the table is asked for
    source.Start();
    source.Start();
    EXPECT_EQ(store.loads, 1);
    ASSERT_NE(source.TryGet(), nullptr);
    EXPECT_FALSE(source.Busy());
    EXPECT_EQ(done, 1);
    const std::vector<std::uint8_t> again = TableImage::Encode(*source.Wait());
    EXPECT_EQ(std::string(again.begin(), again.end()), *store.kept);
    EXPECT_TRUE(store.saved.empty());
}

TEST(KeptTableSource, AnythingElseIsComputedAndReplaced) {
    std::string damaged = GoodImage();
    damaged[damaged.size() / 3] ^= 1;
    const std::optional<std::string> cases[] = {std::nullopt, "", damaged,
                                                GoodImage().substr(0, 100)};
    for (const std::optional<std::string>& kept : cases) {
        SCOPED_TRACE(kept ? kept->size() : -1);
        MemoryStore store;
        store.kept = kept;
        int done = 0;
        KeptTableSource source(
            store, [] {}, [&] { ++done; }, kOpenBoxes);
        source.Start();
        EXPECT_EQ(source.TryGet(), nullptr);
        EXPECT_TRUE(source.Busy());
        const StrategyTable* table = source.Wait();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(done, 1);
        ASSERT_EQ(store.saved.size(), 1u);
        const std::vector<std::uint8_t> image = TableImage::Encode(*table);
        EXPECT_EQ(store.saved[0], std::string(image.begin(), image.end()));
    }
}

}  // namespace
}  // namespace quintok::web
