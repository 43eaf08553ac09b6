#include "strategy/sliced_table.hpp"

#include <algorithm>
#include <chrono>
#include <new>

#include "strategy/dice_sets.hpp"
#include "strategy/entry_gains.hpp"

namespace quintok {

SlicedStrategyTable::SlicedStrategyTable(std::function<void()> give_way,
                                         std::function<void()> when_done, double slice_seconds,
                                         int most_open_boxes)
    : give_way_(std::move(give_way)),
      when_done_(std::move(when_done)),
      slice_seconds_(slice_seconds),
      most_open_boxes_(most_open_boxes) {}

SlicedStrategyTable::~SlicedStrategyTable() = default;

void SlicedStrategyTable::Start() {
    if (started_) return;
    started_ = true;
    try {
        builder_ = std::make_unique<StrategyTableBuilder>(most_open_boxes_);
    } catch (const std::bad_alloc&) {
        failure_ = kTableOutOfMemory;
        if (when_done_) when_done_();
    }
}

bool SlicedStrategyTable::Slice(double at_most_seconds) {
    if (builder_ == nullptr) return false;
    using Clock = std::chrono::steady_clock;
    const auto end =
        Clock::now() + std::chrono::duration<double>(std::min(slice_seconds_, at_most_seconds));
    try {
        // The sets of dice and the gains of every entry are worked out once, before
        // the first card, each in one piece (about 1.5 and 6.5 ms natively, 6 and 6
        // in the page): each is a slice of its own.
        if (warmed_ < 2) {
            if (warmed_++ == 0)
                DiceSets::Get();
            else
                EntryGains::Get();
            return true;
        }
        // A card takes well under a millisecond: the clock is read after each one.
        while (!builder_->Advance(1))
            if (Clock::now() >= end) return true;
        table_ = builder_->Finish();
    } catch (const std::bad_alloc&) {
        failure_ = kTableOutOfMemory;
    }
    builder_.reset();
    if (when_done_) when_done_();
    return false;
}

const StrategyTable* SlicedStrategyTable::Wait() {
    Start();
    while (Slice()) give_way_();
    return table_.get();
}

}  // namespace quintok
