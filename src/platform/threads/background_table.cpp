#include "platform/threads/background_table.hpp"

namespace quintok {

BackgroundStrategyTable::BackgroundStrategyTable()
    : BackgroundStrategyTable(
          [](const std::atomic<bool>& stop) { return StrategyTable::Build(&stop); }) {}

BackgroundStrategyTable::BackgroundStrategyTable(Builder builder) : builder_(std::move(builder)) {}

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
    });
}

const StrategyTable& BackgroundStrategyTable::Wait() {
    Start();
    if (worker_.joinable()) worker_.join();
    return *table_;
}

}  // namespace quintok
