#include "opponents/best_chooser.hpp"

#include "strategy/turn_lookahead.hpp"

namespace quintok {

int BestChooser::ChooseReroll(const GameState& state, int player) {
    const TurnLookahead lookahead(*table_.TryGet(), CardStateOf(state, player),
                                  3 - state.RollCount);
    return lookahead.BestReroll(state.Dice).reroll;
}

int BestChooser::ChooseBox(const GameState& state, int player) {
    const TurnLookahead lookahead(*table_.TryGet(), CardStateOf(state, player), 0);
    return lookahead.BestBox(state.Dice).box;
}

}  // namespace quintok
