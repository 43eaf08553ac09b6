/*
 * Answers both decisions of a turn from the strategy table through a lookahead built anew for each
 * call, and passes the question to the easy level while there is no table.
 */
#include "opponents/best_chooser.hpp"

#include "strategy/turn_lookahead.hpp"

namespace quintok {

int BestChooser::ChooseReroll(const GameState& state, int player) {
    const StrategyTable* table = table_.TryGet();
    if (table == nullptr) return fallback_.ChooseReroll(state, player);
    // Rolls left: 2 after roll 1, 1 after roll 2.
    const TurnLookahead lookahead(*table, CardStateOf(state, player), 3 - state.RollCount);
    return lookahead.BestReroll(state.Dice).reroll;
}

int BestChooser::ChooseBox(const GameState& state, int player) {
    const StrategyTable* table = table_.TryGet();
    if (table == nullptr) return fallback_.ChooseBox(state, player);
    const TurnLookahead lookahead(*table, CardStateOf(state, player), 0);
    return lookahead.BestBox(state.Dice).box;
}

}  // namespace quintok
