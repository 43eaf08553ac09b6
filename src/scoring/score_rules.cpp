#include "scoring/score_rules.hpp"

#include "state/dice_values.hpp"

namespace quintok {

namespace {

int Sum(const DiceValues& dice) {
    return dice[1] + dice[2] + dice[3] + dice[4] + dice[5];
}

}  // namespace

int ScoreCategory(int category, const DiceValues& dice) {
    switch (category) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
            return category * CountOf(dice, category);
        case slot::kThreeOfAKind:
        case slot::kFourOfAKind:
            for (int face = 1; face <= 6; ++face)
                if (CountOf(dice, face) > category - 5) return Sum(dice);
            return 0;
        case slot::kFullHouse: {
            bool pair = false;
            bool triple = false;
            for (int face = 1; face <= 6; ++face) {
                const int count = CountOf(dice, face);
                pair = pair || count == 2 || count == 5;
                triple = triple || count == 3 || count == 5;
            }
            return pair && triple ? 25 : 0;
        }
        case slot::kSmallStraight:
            for (int n = 1; n <= 5; ++n)
                if (ChainLength(dice, dice[n]) >= 4) return 30;
            return 0;
        case slot::kLargeStraight: {
            int lowest = dice[1];
            for (int n = 2; n <= 5; ++n)
                if (dice[n] < lowest) lowest = dice[n];
            return ChainLength(dice, lowest) == 5 ? 40 : 0;
        }
        case slot::kQuintok:
            return CountOf(dice, dice[1]) == 5 ? 50 : 0;
        case slot::kChance:
            return Sum(dice);
        case slot::kQuintokBonus:
            return ScoreCategory(slot::kQuintok, dice) == 50 ? 100 : 0;
        default:
            return 0;
    }
}

}  // namespace quintok
