#pragma once
// Where the hint, the coach and the computer players get the strategy table: the
// program's entry hands in a source fit for its platform (a thread of its own in
// the terminal), so that the screen can say "thinking" and go on reading keys
// until the table is ready.

#include "strategy/strategy_table.hpp"

namespace quintok {

class StrategyTableSource {
  public:
    virtual ~StrategyTableSource() = default;

    // Starts the computation; later calls do nothing.
    virtual void Start() = 0;
    virtual bool Started() const = 0;
    // The table once it is ready, else null; never waits.
    virtual const StrategyTable* TryGet() const = 0;
    // Starts if need be and waits for the table.
    virtual const StrategyTable& Wait() = 0;
};

}  // namespace quintok
