#pragma once
// The table computed on a thread of its own. A thread that cannot be started or a
// table that cannot be allocated is no reason to stop the game: the source then
// reports its failure and never has a table.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

#include "strategy/table_source.hpp"

namespace quintok {

class BackgroundStrategyTable : public StrategyTableSource {
  public:
    using Builder = std::function<std::unique_ptr<StrategyTable>(const std::atomic<bool>& stop)>;
    // Starts a thread running the work; throws std::system_error as std::thread does.
    using ThreadStarter = std::function<std::thread(std::function<void()> work)>;
    // Work on the finished table after it is handed out (keeping it for the next
    // run), so that nothing waits for it; the destructor waits for it to end.
    using Keeper = std::function<void(const StrategyTable& table)>;

    // when_done runs on the table's thread once the computation has ended, ready or
    // failed, so that the screen can wake to show what waited for the table.
    explicit BackgroundStrategyTable(std::function<void()> when_done = {});
    // Tests hand in a builder that waits until they let it finish, or fails, and a
    // starter that cannot start a thread.
    explicit BackgroundStrategyTable(Builder builder, ThreadStarter starter = StartThread,
                                     std::function<void()> when_done = {}, Keeper keeper = {});
    // Stops a computation still running and waits for its thread.
    ~BackgroundStrategyTable() override;
    BackgroundStrategyTable(const BackgroundStrategyTable&) = delete;
    BackgroundStrategyTable& operator=(const BackgroundStrategyTable&) = delete;

    void Start() override;
    bool Started() const override { return started_; }
    const StrategyTable* TryGet() const override {
        return done_.load(std::memory_order_acquire) ? table_.get() : nullptr;
    }
    const StrategyTable* Wait() override;
    std::optional<std::string_view> Failure() const override {
        return done_.load(std::memory_order_acquire) ? failure_ : std::nullopt;
    }

    static std::thread StartThread(std::function<void()> work) {
        return std::thread(std::move(work));
    }

  private:
    void Build();

    Builder builder_;
    ThreadStarter starter_;
    std::function<void()> when_done_;
    Keeper keeper_;
    std::unique_ptr<StrategyTable> table_;
    std::optional<std::string_view> failure_;  // written before done_
    bool started_ = false;
    std::atomic<bool> done_{false};
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

}  // namespace quintok
