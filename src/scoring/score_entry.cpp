#include "scoring/score_entry.hpp"

#include "scoring/score_rules.hpp"

namespace quintok {

void EnterScore(GameState& state, int p, int box) {
    state.Score(box, p) = ScoreCategory(box, state.Dice);
    if (ScoreCategory(slot::kQuintokBonus, state.Dice) == 100 && box != slot::kQuintok) {
        int& bonus = state.Score(slot::kQuintokBonus, p);
        bonus = bonus == EmptySlot ? 100 : bonus + 100;
    }
    int upper = 0;
    for (int s = slot::kOnes; s <= slot::kSixes; ++s)
        if (state.Score(s, p) != EmptySlot) upper += state.Score(s, p);
    state.Score(slot::kBonus63, p) = EmptySlot;
    if (upper > 62) {
        state.Score(slot::kBonus63, p) = 35;
        upper += 35;
    }
    int lower = 0;
    for (int s = slot::kThreeOfAKind; s <= slot::kQuintokBonus; ++s)
        if (state.Score(s, p) != EmptySlot) lower += state.Score(s, p);
    state.Score(slot::kUpperTotal, p) = upper;
    state.Score(slot::kLowerTotal, p) = lower;
    state.Score(slot::kTotalScore, p) = upper + lower;
}

}  // namespace quintok
