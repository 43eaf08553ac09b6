#include "strategy/entry_gains.hpp"

#include <array>

#include "scoring/score_entry.hpp"
#include "scoring/score_rules.hpp"

namespace quintok {

namespace {

// A card with the upper sum held in one upper box other than box.
GameState CardWithUpperSum(int box, int upper) {
    GameState card;
    card.ResetScoreTable();
    if (upper > 0) card.Score(box == slot::kOnes ? slot::kOnes + 1 : slot::kOnes, 1) = upper;
    return card;
}

// The total of that card as it stands, before any entry in box.
int TotalBefore(int box, int upper) {
    GameState before = CardWithUpperSum(box, upper);
    before.Dice = {0, 1, 2,
                   3, 4, 6};  // no score in the Quintok box, no bonus: the totals as they stand
    EnterScore(before, 1, slot::kQuintok);
    return before.Score(slot::kTotalScore, 1);
}

// What entering the hand in box adds to the total of that card.
int GainOnCard(int box, const DiceValues& hand, int upper, int total_before) {
    GameState card = CardWithUpperSum(box, upper);
    card.Dice = hand;
    EnterScore(card, 1, box);
    return card.Score(slot::kTotalScore, 1) - total_before;
}

}  // namespace

const EntryGains& EntryGains::Get() {
    static const EntryGains gains;
    return gains;
}

EntryGains::EntryGains() {
    const DiceSets& sets = DiceSets::Get();
    // The totals before an entry depend on the box and the upper sum alone.
    std::array<std::array<int, kUpperSumForBonus + 1>, kBoxes + 1> before{};
    for (int box = 1; box <= kBoxes; ++box)
        for (int upper = 0; upper <= (box > slot::kSixes ? 0 : kUpperSumForBonus); ++upper)
            before[box][upper] = TotalBefore(box, upper);
    for (int h = 0; h < DiceSets::kHands; ++h) {
        const DiceValues& hand = sets.Faces(DiceSets::kFirstHand + h);
        for (int box = 1; box <= kBoxes; ++box) {
            if (box > slot::kSixes) {
                lower_gain_[box][h] = static_cast<short>(GainOnCard(box, hand, 0, before[box][0]));
                continue;
            }
            upper_score_[box][h] = static_cast<short>(ScoreCategory(box, hand));
            for (int upper = 0; upper <= kUpperSumForBonus; ++upper)
                upper_gain_[box][h][upper] =
                    static_cast<short>(GainOnCard(box, hand, upper, before[box][upper]));
        }
    }
    for (int box = 1; box <= slot::kSixes; ++box) {
        for (int h = 0; h < DiceSets::kHands; ++h) {
            int kind = 0;
            while (kind < upper_kinds_[box] &&
                   (upper_score_[box][upper_kind_hand_[box][kind]] != upper_score_[box][h] ||
                    upper_gain_[box][upper_kind_hand_[box][kind]] != upper_gain_[box][h]))
                ++kind;
            if (kind == upper_kinds_[box])
                upper_kind_hand_[box][upper_kinds_[box]++] = static_cast<short>(h);
            upper_kind_[box][h] = static_cast<std::uint8_t>(kind);
        }
        for (int kind = 0; kind < upper_kinds_[box]; ++kind)
            upper_kind_hand_[box][kind] += DiceSets::kFirstHand;
    }
}

}  // namespace quintok
