#include "platform/threads/background_table.hpp"

#include <new>
#include <system_error>

namespace quintok {

BackgroundStrategyTable::BackgroundStrategyTable(std::function<void()> when_done)
    : BackgroundStrategyTable(
          [](const std::atomic<bool>& stop) { return StrategyTable::Build(&stop); }, StartThread,
          std::move(when_done)) {}

BackgroundStrategyTable::BackgroundStrategyTable(Builder builder, ThreadStarter starter,
                                                 std::function<void()> when_done)
    : builder_(std::move(builder)),
      starter_(std::move(starter)),
      when_done_(std::move(when_done)) {}

BackgroundStrategyTable::~BackgroundStrategyTable() {
    stop_.store(true);
    if (worker_.joinable()) worker_.join();
}

void BackgroundStrategyTable::Build() {
    // An exception that left the thread would end the whole program.
    try {
        table_ = builder_(stop_);
    } catch (const std::bad_alloc&) {
        table_.reset();
        failure_ = kTableOutOfMemory;
    } catch (const std::system_error&) {
        table_.reset();
        failure_ = kTableOutOfThreads;
    }
    done_.store(true, std::memory_order_release);
    if (when_done_) when_done_();
}

void BackgroundStrategyTable::Start() {
    if (started_) return;
    started_ = true;
    try {
        worker_ = starter_([this] { Build(); });
    } catch (const std::system_error&) {
        // No thread to be had (the process limit, or no memory for its stack).
        failure_ = kTableOutOfThreads;
        done_.store(true, std::memory_order_release);
    } catch (const std::bad_alloc&) {
        failure_ = kTableOutOfMemory;
        done_.store(true, std::memory_order_release);
    }
}

const StrategyTable* BackgroundStrategyTable::Wait() {
    Start();
    if (worker_.joinable()) worker_.join();
    return table_.get();
}

}  // namespace quintok
