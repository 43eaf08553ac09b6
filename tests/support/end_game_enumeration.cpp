/*
 * Values a card by functions that call each other: the card's value averages over its first rolls,
 * the dice seen take their best reroll or, with no rolls left, their best box, and an entry leads
 * to the value of the card with that box closed. The recursion ends because a reroll uses up a
 * roll and an entry closes a box. Both hands and cards are remembered, so that the many paths to
 * the same position share one calculation.
 */
#include "support/end_game_enumeration.hpp"

#include "support/expected_scores.hpp"

namespace quintok::testing {
namespace {

// The same number for the same faces in any order: the count of each face as a
// digit in base 6.
int HandKey(const DiceValues& dice) {
    // A face occurs at most five times, so no digit carries: 6 6 2 6 3 gives 3 * 7776 + 6 + 36 =
    // 23370, and keys stay below 46656.
    static constexpr int kDigit[] = {0, 1, 6, 36, 216, 1296, 7776};
    int key = 0;
    for (int n = 1; n <= 5; ++n) key += kDigit[dice[n]];
    return key;
}

}  // namespace

EndGameEnumeration::Memo& EndGameEnumeration::MemoOf(int open, int upper) {
    if ((open & 63) == 0) upper = 0;  // with no upper box open the sum no longer counts
    auto [found, fresh] = memos_.try_emplace({open, upper});
    // No real value is negative, so -1 marks a hand not yet worked out.
    if (fresh) found->second.assign(3, std::vector<double>(46656, -1.0));
    return found->second;
}

double EndGameEnumeration::CardValue(int open, int upper) {
    if (open == 0) return 0.0;
    if ((open & 63) == 0) upper = 0;
    const auto key = std::make_pair(open, upper);
    if (const auto found = cards_.find(key); found != cards_.end()) return found->second;
    double total = 0.0;
    DiceValues dice{};
    for (int roll = 0; roll < 7776; ++roll) {
        for (int n = 1, rest = roll; n <= 5; ++n, rest /= 6) dice[n] = rest % 6 + 1;
        total += AfterRoll(dice, 2, open, upper);
    }
    return cards_[key] = total / 7776.0;
}

double EndGameEnumeration::EntryValue(const DiceValues& dice, int box, int open, int upper) {
    const int score = ExpectedScore(box, dice);
    int points = score;
    if (ExpectedScore(slot::kQuintokBonus, dice) == 100 && box != slot::kQuintok) points += 100;
    int new_upper = upper;
    if (box <= 6) {
        // The bonus is paid only on crossing 63: from 60, a score of 6 earns 6 + 35, and the
        // stored 63 prevents a second payment.
        if (upper < 63 && upper + score >= 63) points += 35;
        new_upper = std::min(63, upper + score);
    }
    return points + CardValue(open & ~Box(box), new_upper);
}

double EndGameEnumeration::RerollValue(const DiceValues& dice, int reroll, int rolls_left, int open,
                                       int upper) {
    int thrown[5];
    int count = 0;
    for (int n = 1; n <= 5; ++n)
        if ((reroll >> (n - 1) & 1) != 0) thrown[count++] = n;
    // With no dice thrown there is one outcome, the dice as they are, with one roll fewer left.
    int outcomes = 1;
    for (int c = 0; c < count; ++c) outcomes *= 6;
    double total = 0.0;
    for (int outcome = 0; outcome < outcomes; ++outcome) {
        DiceValues next = dice;
        for (int c = 0, rest = outcome; c < count; ++c, rest /= 6) next[thrown[c]] = rest % 6 + 1;
        total += AfterRoll(next, rolls_left - 1, open, upper);
    }
    return total / outcomes;
}

double EndGameEnumeration::AfterRoll(const DiceValues& dice, int rolls_left, int open, int upper) {
    // This reference outlives the recursive calls below, which may add other cards: inserting into
    // a std::map leaves its existing elements in place.
    double& remembered = MemoOf(open, upper)[rolls_left][HandKey(dice)];
    if (remembered >= 0.0) return remembered;
    double best = -1.0;
    if (rolls_left == 0) {
        for (int box = 1; box <= 13; ++box)
            if ((open & Box(box)) != 0) best = std::max(best, EntryValue(dice, box, open, upper));
    } else {
        for (int reroll = 0; reroll < 32; ++reroll)
            best = std::max(best, RerollValue(dice, reroll, rolls_left, open, upper));
    }
    return remembered = best;
}

}  // namespace quintok::testing
