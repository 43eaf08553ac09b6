#pragma once
// The best level: every decision maximises the expected final score, read from the
// strategy engine's table.

#include "opponents/move_chooser.hpp"
#include "strategy/table_source.hpp"

namespace quintok {

class BestChooser : public MoveChooser {
  public:
    // The table is computed elsewhere (started at program start); until it is
    // ready the chooser is not.
    explicit BestChooser(const StrategyTableSource& table) : table_(table) {}

    bool Ready() const override { return table_.TryGet() != nullptr; }
    int ChooseReroll(const GameState& state, int player) override;
    int ChooseBox(const GameState& state, int player) override;

  private:
    const StrategyTableSource& table_;
};

}  // namespace quintok
