#include "platform/threads/background_table.hpp"

namespace quintok {

BackgroundStrategyTable::BackgroundStrategyTable(std::function<void()> when_done)
    : BackgroundStrategyTable(
          [](const std::atomic<bool>& stop) { return StrategyTable::Build(&stop); },
          std::move(when_done)) {}

BackgroundStrategyTable::BackgroundStrategyTable(Builder builder, std::function<void()> when_done)
    : builder_(std::move(builder)), when_done_(std::move(when_done)) {}

BackgroundStrategyTable::~BackgroundStrategyTable() {
    stop_.store(true);
    if (worker_.joinable()) worker_.join();
}

void BackgroundStrategyTable::Start() {
    if (started_) return;
    started_ = true;
    worker_ = std::thread([this] {
        table_ = builder_(stop_);
        ready_.store(table_ != nullptr, std::memory_order_release);
        if (when_done_) when_done_();
    });
}

const StrategyTable& BackgroundStrategyTable::Wait() {
    Start();
    if (worker_.joinable()) worker_.join();
    return *table_;
}

}  // namespace quintok
