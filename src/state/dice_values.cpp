/*
 * Reads the dice from an array in which a negative value marks a toggled die. CountFaces goes
 * through FacesOf and so includes toggled dice, while ChainLength relies on CountOf, which
 * compares the signed values and passes them over.
 */
#include "state/dice_values.hpp"

namespace quintok {

DiceValues FacesOf(const DiceValues& dice) {
    DiceValues faces{};
    for (int n = 1; n <= 5; ++n) faces[n] = dice[n] < 0 ? -dice[n] : dice[n];
    return faces;
}

int ToggledDice(const DiceValues& dice) {
    int toggled = 0;
    // Dice 2 and 5 toggled give 2 + 16 = 18.
    for (int n = 1; n <= 5; ++n)
        if (dice[n] < 0) toggled |= 1 << (n - 1);
    return toggled;
}

FaceCounts CountFaces(const DiceValues& dice) {
    const DiceValues faces = FacesOf(dice);
    FaceCounts counts{};
    for (int n = 1; n <= 5; ++n) ++counts[faces[n]];
    return counts;
}

int CountOf(const DiceValues& dice, int face) {
    int count = 0;
    for (int n = 1; n <= 5; ++n) count += dice[n] == face;
    return count;
}

// Whether start itself is held is not checked, so the result is at least 1. Held dice 2 3 4 6 give
// 3 from 2.
int ChainLength(const DiceValues& dice, int start) {
    int length = 1;
    while (start + length <= 6 && CountOf(dice, start + length) > 0) ++length;
    return length;
}

}  // namespace quintok
