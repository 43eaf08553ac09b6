#include "strategy/strategy_table.hpp"

#include <algorithm>
#include <limits>

#include "strategy/entry_gains.hpp"

namespace quintok {

template <int W>
void StrategyTable::FillBestEntries(int open, const std::array<int, W>& upper, TurnStages<W>& stages) const {
    const EntryGains& gains = EntryGains::Get();
    for (int hand = DiceSets::kFirstHand; hand < DiceSets::kKeeps; ++hand) {
        auto& best = stages.one_roll_left[hand];
        best.fill(-std::numeric_limits<double>::infinity());
        for (int box = 1; box <= kBoxes; ++box) {
            const int bit = 1 << (box - 1);
            if ((open & bit) == 0) continue;
            for (int j = 0; j < W; ++j) {
                const CardState after{open & ~bit, gains.UpperAfter(box, hand, upper[j])};
                best[j] = std::max(best[j], gains.Gain(box, hand, upper[j]) + Value(after));
            }
        }
    }
}

template void StrategyTable::FillBestEntries<1>(int, const std::array<int, 1>&, TurnStages<1>&) const;

std::unique_ptr<StrategyTable> StrategyTable::Build(const std::atomic<bool>* stop) {
    constexpr int kLanes = 8;
    std::unique_ptr<StrategyTable> table(new StrategyTable);
    auto stages = std::make_unique<TurnStages<kLanes>>();
    table->values_.reserve(300000);
    table->values_.push_back(0.0);  // the full card
    // Removing a box makes the number smaller, so every card after an entry is solved
    // before the card it follows.
    for (int open = 1; open < kCards; ++open) {
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) return nullptr;
        int open_upper_faces = 0;
        for (int box = 1; box <= slot::kSixes; ++box)
            if ((open >> (box - 1) & 1) != 0) open_upper_faces += box;
        // Five dice of every face of the open upper boxes is the most they can add;
        // once none is open the sum no longer matters.
        int lowest = 0;
        int highest = 0;
        if (open_upper_faces > 0) {
            lowest = std::max(0, kUpperSumForBonus - 1 - 5 * open_upper_faces);
            highest = std::min(kUpperSumForBonus, 5 * (21 - open_upper_faces));
        }
        table->first_[open] = static_cast<std::int32_t>(table->values_.size());
        table->lowest_[open] = static_cast<std::uint8_t>(lowest);
        table->highest_[open] = static_cast<std::uint8_t>(highest);
        table->values_.resize(table->values_.size() + static_cast<std::size_t>(highest - lowest + 1));
        for (int base = lowest; base <= highest; base += kLanes) {
            std::array<int, kLanes> upper{};
            for (int j = 0; j < kLanes; ++j) upper[j] = std::min(highest, base + j);
            table->FillBestEntries<kLanes>(open, upper, *stages);
            stages->Run();
            const std::array<double, kLanes> value = stages->StartValue();
            for (int j = 0; j < kLanes && base + j <= highest; ++j)
                table->values_[table->first_[open] + base + j - lowest] = value[j];
        }
    }
    return table;
}

}  // namespace quintok
