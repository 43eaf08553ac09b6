/*
 * Stores one box and brings the player's bonuses and totals up to date. The sums are made anew
 * from the whole table at each entry, not added to.
 */
#include "scoring/score_entry.hpp"

#include "scoring/score_rules.hpp"

namespace quintok {

void EnterScore(GameState& state, int p, int box) {
    state.Score(box, p) = ScoreCategory(box, state.Dice);
    const int five_alike_bonus = ScoreCategory(slot::kQuintokBonus, state.Dice);
    // Five alike entered in any box but Quintok earn the bonus, which adds up over the game.
    if (five_alike_bonus > 0 && box != slot::kQuintok) {
        int& bonus = state.Score(slot::kQuintokBonus, p);
        bonus = bonus == EmptySlot ? five_alike_bonus : bonus + five_alike_bonus;
    }
    int faces = 0;
    int lower = 0;
    for (const SlotInfo& info : kSlotTable) {
        const int score = state.Score(info.slot, p);
        // The empty marker is no score and must stay out of the sums.
        if (score == EmptySlot) continue;
        if (info.rule == Rule::kFace)
            faces += score;
        else if (SectionOf(info.rule) == Section::kLower)
            lower += score;
    }
    const SlotInfo& upper_bonus = SlotInfoOf(slot::kBonus63);
    // Three of each face make 3 + 6 + 9 + 12 + 15 + 18 = 63.
    const bool bonus_won = faces >= upper_bonus.size;
    state.Score(slot::kBonus63, p) = bonus_won ? upper_bonus.points : EmptySlot;
    const int upper = faces + (bonus_won ? upper_bonus.points : 0);
    state.Score(slot::kUpperTotal, p) = upper;
    state.Score(slot::kLowerTotal, p) = lower;
    state.Score(slot::kTotalScore, p) = upper + lower;
}

}  // namespace quintok
