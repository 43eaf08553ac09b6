#pragma once
// The table computed on a thread of its own, so that the screen can say "thinking"
// and go on reading keys until it is ready.

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "strategy/strategy_table.hpp"

namespace quintok {

class BackgroundStrategyTable {
  public:
    using Builder = std::function<std::unique_ptr<StrategyTable>(const std::atomic<bool>& stop)>;

    BackgroundStrategyTable();
    // Tests hand in a builder that waits until they let it finish.
    explicit BackgroundStrategyTable(Builder builder);
    // Stops a computation still running and waits for its thread.
    ~BackgroundStrategyTable();
    BackgroundStrategyTable(const BackgroundStrategyTable&) = delete;
    BackgroundStrategyTable& operator=(const BackgroundStrategyTable&) = delete;

    // Starts the computation; later calls do nothing.
    void Start();
    bool Started() const { return started_; }
    // The table once it is ready, else null; never waits.
    const StrategyTable* TryGet() const {
        return ready_.load(std::memory_order_acquire) ? table_.get() : nullptr;
    }
    // Starts if need be and waits for the table.
    const StrategyTable& Wait();

  private:
    Builder builder_;
    std::unique_ptr<StrategyTable> table_;
    bool started_ = false;
    std::atomic<bool> ready_{false};
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

}  // namespace quintok
