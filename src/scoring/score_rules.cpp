/*
 * Looks up the slot's rule and works out the points from the dice alone, without touching the
 * card. What a slot's size means depends on its rule: a face, a number of equal dice or a chain
 * length.
 */
#include "scoring/score_rules.hpp"

#include "state/dice_values.hpp"

namespace quintok {

namespace {

int Sum(const DiceValues& dice) {
    return dice[1] + dice[2] + dice[3] + dice[4] + dice[5];
}

}  // namespace

int ScoreCategory(int category, const DiceValues& dice) {
    if (category < 1 || category > kSlots) return 0;
    const SlotInfo& box = SlotInfoOf(category);
    switch (box.rule) {
        case Rule::kFace:
            return box.size * CountOf(dice, box.size);
        case Rule::kKind:
            // The points are the sum of all five dice, not just the equal ones: 3 3 3 1 4 as three
            // of a kind is 14.
            for (int face = 1; face <= 6; ++face)
                if (CountOf(dice, face) >= box.size) return Sum(dice);
            return 0;
        case Rule::kFullHouse: {
            bool pair = false;
            bool triple = false;
            for (int face = 1; face <= 6; ++face) {
                const int count = CountOf(dice, face);
                // Five alike count as pair and triple at once, so they make a full house; four and
                // one make neither.
                pair = pair || count == 2 || count == 5;
                triple = triple || count == 3 || count == 5;
            }
            return pair && triple ? box.points : 0;
        }
        case Rule::kStraight:
            for (int n = 1; n <= 5; ++n)
                if (ChainLength(dice, dice[n]) >= box.size) return box.points;
            return 0;
        case Rule::kAllAlike:
        case Rule::kAllAlikeBonus:
            return CountOf(dice, dice[1]) == 5 ? box.points : 0;
        case Rule::kChance:
            return Sum(dice);
        // These slots are filled from other slots, not from dice.
        case Rule::kUpperBonus:
        case Rule::kUpperTotal:
        case Rule::kLowerTotal:
        case Rule::kTotal:
            return 0;
    }
    return 0;
}

}  // namespace quintok
