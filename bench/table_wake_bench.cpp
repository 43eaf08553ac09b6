// From the strategy table done on its thread to the game's thread awake to show the
// hint: the wake pipe the table's thread writes to, against the former wait that
// looked again every 100 ms. Usage: quintok_table_wake_bench [runs]

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/terminal/wake_pipe.hpp"
#include "platform/threads/background_table.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A small table, so that the runs end at times that fall anywhere between polls.
std::unique_ptr<quintok::StrategyTable> SmallTable(const std::atomic<bool>& stop) {
    return quintok::StrategyTable::Build(&stop, 3);
}

// Milliseconds from the table done to the waiting thread awake.
double WakeLatency(bool poll_every_100_ms) {
    quintok::terminal::WakePipe pipe;
    std::atomic<Clock::rep> done{0};
    quintok::BackgroundStrategyTable table(SmallTable,
                                           quintok::BackgroundStrategyTable::StartThread, [&] {
                                               done.store(Clock::now().time_since_epoch().count());
                                               if (!poll_every_100_ms) pipe.Notify();
                                           });
    table.Start();
    if (poll_every_100_ms) {
        while (table.TryGet() == nullptr) poll(nullptr, 0, 100);
    } else {
        pollfd fd{pipe.ReadFd(), POLLIN, 0};
        while (table.TryGet() == nullptr) poll(&fd, 1, -1);
    }
    const Clock::time_point awake = Clock::now();
    table.Wait();
    const Clock::time_point finished{Clock::duration(done.load())};
    return std::chrono::duration<double, std::milli>(awake - finished).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    std::vector<double> woken, polled;
    for (int run = 0; run < runs; ++run) {
        woken.push_back(WakeLatency(false));
        polled.push_back(WakeLatency(true));
    }
    const double woken_median = Median(woken), polled_median = Median(polled);
    std::printf(
        "table done to screen awake, wake pipe:     median %.3f ms, max %.3f ms (%d runs)\n",
        woken_median, *std::max_element(woken.begin(), woken.end()), runs);
    std::printf(
        "table done to screen awake, 100 ms polls:  median %.3f ms, max %.3f ms (%d runs)\n",
        polled_median, *std::max_element(polled.begin(), polled.end()), runs);
    std::printf("ratio of the medians: %.0f\n", polled_median / std::max(woken_median, 1e-6));
}
