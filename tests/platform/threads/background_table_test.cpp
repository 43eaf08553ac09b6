#include "platform/threads/background_table.hpp"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace quintok {
namespace {

// A builder that finishes only when the test lets it, so that "not ready yet" is
// a state the test holds rather than a race it hopes to win.
struct GatedBuilder {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int runs = 0;

    BackgroundStrategyTable::Builder Builder() {
        return [this](const std::atomic<bool>& stop) -> std::unique_ptr<StrategyTable> {
            std::unique_lock lock(mutex);
            ++runs;
            changed.wait(lock, [&] { return open; });
            return StrategyTable::Build(&stop, 1);
        };
    }
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};

TEST(BackgroundStrategyTableTest, NothingRunsUntilStartedAndNothingIsReadyUntilBuilt) {
    GatedBuilder gate;
    BackgroundStrategyTable background(gate.Builder());
    EXPECT_FALSE(background.Started());
    EXPECT_EQ(background.TryGet(), nullptr);
    background.Start();
    background.Start();  // a second request does not start a second computation
    EXPECT_TRUE(background.Started());
    EXPECT_EQ(background.TryGet(), nullptr);
    gate.Open();
    const StrategyTable& table = *background.Wait();
    EXPECT_EQ(background.TryGet(), &table);
    EXPECT_NEAR(table.Value({1 << (slot::kQuintok - 1), 0}), 50.0 * 2783176.0 / 60466176.0, 1e-6);
    std::lock_guard lock(gate.mutex);
    EXPECT_EQ(gate.runs, 1);
}

// Keeping the table for the next run waits for nobody: the table is there while
// the keeper still works, and the keeper is waited for at the end.
TEST(BackgroundStrategyTableTest, TheKeeperRunsAfterTheTableIsHandedOut) {
    GatedBuilder gate;   // opened at once: the table itself
    GatedBuilder keeps;  // holds the keeper until the test lets it go
    gate.Open();
    bool keeping = false;  // under keeps.mutex
    const StrategyTable* kept = nullptr;
    BackgroundStrategyTable background(gate.Builder(), BackgroundStrategyTable::StartThread, {},
                                       [&](const StrategyTable& table) {
                                           std::unique_lock lock(keeps.mutex);
                                           keeping = true;
                                           keeps.changed.notify_all();
                                           keeps.changed.wait(lock, [&] { return keeps.open; });
                                           kept = &table;
                                       });
    background.Start();
    {
        std::unique_lock lock(keeps.mutex);
        keeps.changed.wait(lock, [&] { return keeping; });
        EXPECT_NE(background.TryGet(), nullptr);  // handed out while the keeper waits
        EXPECT_EQ(kept, nullptr);
    }
    keeps.Open();
    const StrategyTable* table = background.Wait();
    std::lock_guard lock(keeps.mutex);
    EXPECT_EQ(kept, table);
}

// The screen is woken from the table's thread once the table can be had.
TEST(BackgroundStrategyTableTest, WhenDoneRunsOnceTheTableIsReady) {
    GatedBuilder gate;
    std::atomic<int> calls{0};
    std::atomic<bool> ready_when_called{false};
    BackgroundStrategyTable* source = nullptr;
    BackgroundStrategyTable background(gate.Builder(), BackgroundStrategyTable::StartThread, [&] {
        ready_when_called.store(source->TryGet() != nullptr);
        ++calls;
    });
    source = &background;
    background.Start();
    EXPECT_EQ(calls.load(), 0);
    gate.Open();
    background.Wait();
    EXPECT_EQ(calls.load(), 1);
    EXPECT_TRUE(ready_when_called.load());
}

TEST(BackgroundStrategyTableTest, ThrowingAwayAComputationStopsIt) {
    bool built = true;
    {
        BackgroundStrategyTable background([&](const std::atomic<bool>& stop) {
            auto table = StrategyTable::Build(&stop);
            built = table != nullptr;
            return table;
        });
        background.Start();
    }  // long before a whole table could be solved
    EXPECT_FALSE(built);
}

}  // namespace
}  // namespace quintok
