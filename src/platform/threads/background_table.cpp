#include "platform/threads/background_table.hpp"

#include <sys/mman.h>
#include <sys/resource.h>

#include <exception>
#include <new>
#include <system_error>

namespace quintok {
namespace {

// A thread that cannot have the memory for its stack (under an address-space
// limit, `ulimit -v`) fails as one over the process limit does: a stack's worth
// of memory asked for now tells which it was.
std::string_view WhyNoThread() {
    std::size_t stack_size = std::size_t{8} << 20;  // glibc's stack when the limit says none
    rlimit stack{};
    if (getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY &&
        stack.rlim_cur > 0)
        stack_size = static_cast<std::size_t>(stack.rlim_cur);
    void* memory = mmap(nullptr, stack_size, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (memory == MAP_FAILED) return kTableOutOfMemory;
    munmap(memory, stack_size);
    return kTableOutOfThreads;
}

}  // namespace

BackgroundStrategyTable::BackgroundStrategyTable(std::function<void()> when_done)
    : BackgroundStrategyTable(
          [](const std::atomic<bool>& stop) { return StrategyTable::Build(&stop); }, StartThread,
          std::move(when_done)) {}

BackgroundStrategyTable::BackgroundStrategyTable(Builder builder, ThreadStarter starter,
                                                 std::function<void()> when_done, Keeper keeper)
    : builder_(std::move(builder)),
      starter_(std::move(starter)),
      when_done_(std::move(when_done)),
      keeper_(std::move(keeper)) {}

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
    // The table no longer changes: the keeper reads it while the game does.
    if (keeper_ && table_ && !stop_.load()) {
        try {
            keeper_(*table_);
        } catch (const std::exception&) {
            // Keeping the table is a saving of time, never a reason to stop.
        }
    }
}

void BackgroundStrategyTable::Start() {
    if (started_) return;
    started_ = true;
    try {
        worker_ = starter_([this] { Build(); });
    } catch (const std::system_error&) {
        // No thread to be had: the process limit, or no memory for its stack.
        failure_ = WhyNoThread();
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
