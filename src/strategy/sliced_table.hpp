#pragma once
// The table computed in slices between the waits of the game, for a platform
// without threads (the web page): the program's wait runs Slice whenever it has
// time, and no slice holds the caller for longer than its budget.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "strategy/table_source.hpp"

namespace quintok {

class SlicedStrategyTable : public StrategyTableSource {
  public:
    // give_way lets the platform do its other work between two slices of Wait;
    // when_done is called once the table is ready or has failed, so that the screen
    // can wake to show what waited for it.
    explicit SlicedStrategyTable(std::function<void()> give_way,
                                 std::function<void()> when_done = {}, double slice_seconds = 0.02,
                                 int most_open_boxes = kBoxes);
    ~SlicedStrategyTable() override;

    void Start() override;
    bool Started() const override { return started_; }
    const StrategyTable* TryGet() const override { return table_.get(); }
    // Slices until the table is ready, giving way between them; null when it
    // could not be built.
    const StrategyTable* Wait() override;
    std::optional<std::string_view> Failure() const override { return failure_; }

    // Computes for about the slice's time (or the seconds given, if fewer), if a
    // computation is under way; true while work remains after it.
    bool Slice(double at_most_seconds = 1e9);
    // A computation is under way: Slice has work to do.
    bool Busy() const { return builder_ != nullptr; }

  private:
    std::function<void()> give_way_;
    std::function<void()> when_done_;
    double slice_seconds_;
    int most_open_boxes_;
    std::unique_ptr<StrategyTableBuilder> builder_;
    std::unique_ptr<StrategyTable> table_;
    bool started_ = false;
    int warmed_ = 0;  // the tables that every card reads, built so far
    std::optional<std::string_view> failure_;
};

}  // namespace quintok
