#pragma once
// The best level: every decision maximises the expected final score, read from the
// strategy engine's table. Should the table never come (no memory, no thread),
// the easy level decides instead and the game goes on.

#include "opponents/easy_chooser.hpp"
#include "opponents/move_chooser.hpp"
#include "strategy/table_source.hpp"

namespace quintok {

class BestChooser : public MoveChooser {
  public:
    // The table is computed elsewhere (started at program start); until it is
    // ready, or has failed, the chooser is not.
    explicit BestChooser(const StrategyTableSource& table) : table_(table) {}

    bool Ready() const override { return table_.TryGet() != nullptr || table_.Failure(); }
    int ChooseReroll(const GameState& state, int player) override;
    int ChooseBox(const GameState& state, int player) override;

  private:
    const StrategyTableSource& table_;
    EasyChooser fallback_;
};

}  // namespace quintok
