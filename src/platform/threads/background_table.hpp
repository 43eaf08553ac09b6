#pragma once
// The table computed on a thread of its own.

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "strategy/table_source.hpp"

namespace quintok {

class BackgroundStrategyTable : public StrategyTableSource {
  public:
    using Builder = std::function<std::unique_ptr<StrategyTable>(const std::atomic<bool>& stop)>;

    // when_done runs on the table's thread once the computation has ended, so that
    // the screen can wake to show what waited for the table.
    explicit BackgroundStrategyTable(std::function<void()> when_done = {});
    // Tests hand in a builder that waits until they let it finish.
    explicit BackgroundStrategyTable(Builder builder, std::function<void()> when_done = {});
    // Stops a computation still running and waits for its thread.
    ~BackgroundStrategyTable() override;
    BackgroundStrategyTable(const BackgroundStrategyTable&) = delete;
    BackgroundStrategyTable& operator=(const BackgroundStrategyTable&) = delete;

    void Start() override;
    bool Started() const override { return started_; }
    const StrategyTable* TryGet() const override {
        return ready_.load(std::memory_order_acquire) ? table_.get() : nullptr;
    }
    const StrategyTable& Wait() override;

  private:
    Builder builder_;
    std::function<void()> when_done_;
    std::unique_ptr<StrategyTable> table_;
    bool started_ = false;
    std::atomic<bool> ready_{false};
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

}  // namespace quintok
