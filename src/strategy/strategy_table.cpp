/*
 * Solves the expected points still to come, set of open boxes by set of open boxes, and keeps them
 * in one flat vector reached through first_, lowest_ and highest_. For a card, SolveCard takes its
 * range of upper sums, FillBestEntries weighs each hand against the cards left after an entry, and
 * TurnStages averages back to the value before the first roll. Those smaller cards must already be
 * solved, so the cards go in rising order of their number. Build drives the same builder to its
 * end, looking at a stop flag on the way.
 */
#include "strategy/strategy_table.hpp"

#include <algorithm>
#include <bit>
#include <limits>

#include "strategy/entry_gains.hpp"

namespace quintok {

template <int W>
void StrategyTable::FillBestEntries(int open, const std::array<int, W>& upper,
                                    TurnStages<W>& stages) const {
    const EntryGains& gains = EntryGains::Get();
    // Minus infinity lets the first open box win the maximum, even with an entry worth 0.
    for (int hand = DiceSets::kFirstHand; hand < DiceSets::kKeeps; ++hand)
        stages.one_roll_left[hand].fill(-std::numeric_limits<double>::infinity());
    for (int box = 1; box <= kBoxes; ++box) {
        const int bit = 1 << (box - 1);
        if ((open & bit) == 0) continue;
        const int after = open & ~bit;
        if (box > slot::kSixes) {
            // A lower box leaves the upper sum, and so the lanes, as they are.
            std::array<double, W> later;
            for (int j = 0; j < W; ++j) later[j] = Value({after, upper[j]});
            for (int hand = DiceSets::kFirstHand; hand < DiceSets::kKeeps; ++hand) {
                // One gain serves all the lanes here, so the upper sum handed over is a plain 0.
                const double gain = gains.Gain(box, hand, 0);
                auto& best = stages.one_roll_left[hand];
                for (int j = 0; j < W; ++j) best[j] = std::max(best[j], gain + later[j]);
            }
            continue;
        }
        // An upper box sees only a few kinds of hand: each kind is worked out once.
        std::array<std::array<double, W>, DiceSets::kHands> by_kind;
        for (int kind = 0; kind < gains.UpperKinds(box); ++kind) {
            const int hand = gains.UpperKindHand(box, kind);
            for (int j = 0; j < W; ++j)
                by_kind[kind][j] = gains.Gain(box, hand, upper[j]) +
                                   Value({after, gains.UpperAfter(box, hand, upper[j])});
        }
        for (int hand = DiceSets::kFirstHand; hand < DiceSets::kKeeps; ++hand) {
            const auto& entry = by_kind[gains.UpperKind(box, hand)];
            auto& best = stages.one_roll_left[hand];
            for (int j = 0; j < W; ++j) best[j] = std::max(best[j], entry[j]);
        }
    }
}

// The template's body is in this file, so the one-lane form that TurnLookahead uses has to be
// instantiated here; the builder's form is instantiated by its use in SolveCard.
template void StrategyTable::FillBestEntries<1>(int, const std::array<int, 1>&,
                                                TurnStages<1>&) const;

// With fives and sixes open, open_upper_faces is 11 and they can add at most 55. A sum of
// kUpperSumForBonus - 56 then still ends one short of the bonus, so it stands for every sum below
// it. The closed faces add up to 21 - 11 = 10, so no more than 50 can have been reached.
void StrategyTable::UpperRange(int open, int& lowest, int& highest) {
    int open_upper_faces = 0;
    for (int box = 1; box <= slot::kSixes; ++box)
        if ((open >> (box - 1) & 1) != 0) open_upper_faces += box;
    // Five dice of every face of the open upper boxes is the most they can add;
    // once none is open the sum no longer matters.
    lowest = 0;
    highest = 0;
    if (open_upper_faces > 0) {
        lowest = std::max(0, kUpperSumForBonus - 1 - 5 * open_upper_faces);
        highest = std::min(kUpperSumForBonus, 5 * (21 - open_upper_faces));
    }
}

std::unique_ptr<StrategyTable> StrategyTable::Build(const std::atomic<bool>* stop,
                                                    int most_open_boxes) {
    StrategyTableBuilder builder(most_open_boxes);
    // One card per call, so that a stop is noticed after a single card's work.
    while (!builder.Advance(1))
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) return nullptr;
    return builder.Finish();
}

StrategyTableBuilder::StrategyTableBuilder(int most_open_boxes)
    : most_open_boxes_(most_open_boxes),
      table_(new StrategyTable),
      stages_(std::make_unique<TurnStages<kLanes>>()) {
    table_->values_.reserve(300000);
    table_->values_.push_back(0.0);  // the full card
}

StrategyTableBuilder::~StrategyTableBuilder() = default;

bool StrategyTableBuilder::Advance(int cards) {
    // Removing a box makes the number smaller, so every card after an entry is solved
    // before the card it follows.
    for (; cards > 0 && !Done(); --cards) SolveCard(next_open_++);
    return Done();
}

std::unique_ptr<StrategyTable> StrategyTableBuilder::Finish() {
    // The table is moved out while Done stays true, so a second call returns null and a later
    // Advance solves nothing.
    if (!Done()) return nullptr;
    stages_.reset();
    return std::move(table_);
}

void StrategyTableBuilder::SolveCard(int open) {
    StrategyTable& table = *table_;
    // A card over the limit gets one NaN, and its lowest and highest stay 0, so Value clamps
    // whatever sum it is given to that slot. Solved cards never read it: an entry leaves one open
    // box fewer, which is within the limit.
    if (std::popcount(static_cast<unsigned>(open)) > most_open_boxes_) {
        table.first_[open] = static_cast<std::int32_t>(table.values_.size());
        table.values_.push_back(std::numeric_limits<double>::quiet_NaN());
        return;
    }
    int lowest = 0;
    int highest = 0;
    StrategyTable::UpperRange(open, lowest, highest);
    table.first_[open] = static_cast<std::int32_t>(table.values_.size());
    table.lowest_[open] = static_cast<std::uint8_t>(lowest);
    table.highest_[open] = static_cast<std::uint8_t>(highest);
    table.values_.resize(table.values_.size() + static_cast<std::size_t>(highest - lowest + 1));
    // The last block repeats the highest sum to fill its lanes. For sums 0 to 10 the second block
    // holds 8, 9 and then 10 six times, and only its first three values are stored.
    for (int base = lowest; base <= highest; base += kLanes) {
        std::array<int, kLanes> upper{};
        for (int j = 0; j < kLanes; ++j) upper[j] = std::min(highest, base + j);
        table.FillBestEntries<kLanes>(open, upper, *stages_);
        stages_->Run();
        const std::array<double, kLanes> value = stages_->StartValue();
        for (int j = 0; j < kLanes && base + j <= highest; ++j)
            table.values_[table.first_[open] + base + j - lowest] = value[j];
    }
}

}  // namespace quintok
