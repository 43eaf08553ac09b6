#pragma once
// Where the hint, the coach and the computer players get the strategy table: the
// program's entry hands in a source fit for its platform (a thread of its own in
// the terminal), so that the screen can say "thinking" and go on reading keys
// until the table is ready.

#include <optional>
#include <string_view>

#include "strategy/strategy_table.hpp"

namespace quintok {

// Why a table never came, as the hint area says it after "the coach is not
// available: ".
inline constexpr std::string_view kTableOutOfMemory = "out of memory";
inline constexpr std::string_view kTableOutOfThreads = "out of threads";

class StrategyTableSource {
  public:
    virtual ~StrategyTableSource() = default;

    // Starts the computation; later calls do nothing.
    virtual void Start() = 0;
    virtual bool Started() const = 0;
    // The table once it is ready, else null; never waits.
    virtual const StrategyTable* TryGet() const = 0;
    // Starts if need be and waits for the table; null when it could not be built.
    virtual const StrategyTable* Wait() = 0;
    // Why the table will never come ("out of memory"), once that is known; the
    // game goes on without it. Never waits.
    virtual std::optional<std::string_view> Failure() const { return std::nullopt; }
};

}  // namespace quintok
