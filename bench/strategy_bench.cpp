// The strategy engine's figures: the time to solve the table on one core (the
// median of a few runs), its memory, the value of the empty card, and the latency
// of a hint (best reroll or best box) at random moments of random turns.
// Usage: quintok_strategy_bench [runs]
//        quintok_strategy_bench --checksum   (the checksum of the table's image, in
//        hexadecimal, to compare the page's table with this build's to the bit)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>
#include <vector>

#include "strategy/table_image.hpp"
#include "strategy/turn_lookahead.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    using namespace quintok;
    if (argc > 1 && std::string_view(argv[1]) == "--checksum") {
        const std::vector<std::uint8_t> image = TableImage::Encode(*StrategyTable::Build());
        std::printf("%016llx\n", static_cast<unsigned long long>(TableImage::Checksum(image)));
        return 0;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<double> build_seconds;
    std::unique_ptr<StrategyTable> table;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        table = StrategyTable::Build();
        build_seconds.push_back(SecondsSince(start));
    }
    std::printf("table build, one core: median %.3f s over %d runs (min %.3f, max %.3f)\n",
                Median(build_seconds), runs,
                *std::min_element(build_seconds.begin(), build_seconds.end()),
                *std::max_element(build_seconds.begin(), build_seconds.end()));
    std::printf("table memory: %.2f MB (%zu bytes)\n",
                static_cast<double>(table->MemoryBytes()) / 1e6, table->MemoryBytes());
    std::printf("value of the empty card: %.6f\n", table->Value(CardState{}));

    std::mt19937 random(12);
    std::vector<double> hint_ms;
    for (int moment = 0; moment < 2000; ++moment) {
        CardState card{static_cast<int>(random() % kAllBoxesOpen) + 1,
                       static_cast<int>(random() % 64)};
        DiceValues dice{};
        for (int n = 1; n <= 5; ++n) dice[n] = static_cast<int>(random() % 6) + 1;
        const int rolls_left = static_cast<int>(random() % 3);
        const auto start = Clock::now();
        const TurnLookahead lookahead(*table, card, rolls_left);
        double value =
            rolls_left > 0 ? lookahead.BestReroll(dice).value : lookahead.BestBox(dice).value;
        hint_ms.push_back(SecondsSince(start) * 1e3);
        if (value < 0) std::printf("negative value\n");
    }
    std::printf("hint latency over %zu random moments: median %.3f ms, max %.3f ms\n",
                hint_ms.size(), Median(hint_ms), *std::max_element(hint_ms.begin(), hint_ms.end()));
    return 0;
}
