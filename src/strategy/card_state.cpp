/*
 * Reduces a player's scores to the open boxes and the capped upper sum.
 */
#include "strategy/card_state.hpp"

#include <algorithm>

namespace quintok {

CardState CardStateOf(const GameState& state, int player) {
    CardState card{0, 0};
    for (int box = 1; box <= kBoxes; ++box) {
        const int score = state.Score(box, player);
        if (score == EmptySlot)
            card.open |= 1 << (box - 1);
        else if (box <= slot::kSixes)
            card.upper += score;
    }
    // Sums past the bonus threshold count alike: 70 becomes 63, so such cards share one state.
    card.upper = std::min(card.upper, kUpperSumForBonus);
    return card;
}

int PointsOnCard(const GameState& state, int player) {
    return state.Score(slot::kTotalScore, player);
}

}  // namespace quintok
