#include "strategy/entry_gains.hpp"

#include "scoring/score_entry.hpp"
#include "scoring/score_rules.hpp"

namespace quintok {

namespace {

// The total of a card with the upper sum held in one upper box other than box,
// before and after the hand is entered in box.
int GainOnCard(int box, const DiceValues& hand, int upper) {
    GameState card;
    card.ResetScoreTable();
    if (upper > 0) card.Score(box == slot::kOnes ? slot::kOnes + 1 : slot::kOnes, 1) = upper;
    GameState before = card;
    before.Dice = {0, 1, 2,
                   3, 4, 6};  // no score in the Quintok box, no bonus: the totals as they stand
    EnterScore(before, 1, slot::kQuintok);
    card.Dice = hand;
    EnterScore(card, 1, box);
    return card.Score(slot::kTotalScore, 1) - before.Score(slot::kTotalScore, 1);
}

}  // namespace

const EntryGains& EntryGains::Get() {
    static const EntryGains gains;
    return gains;
}

EntryGains::EntryGains() {
    const DiceSets& sets = DiceSets::Get();
    for (int h = 0; h < DiceSets::kHands; ++h) {
        const DiceValues& hand = sets.Faces(DiceSets::kFirstHand + h);
        for (int box = 1; box <= kBoxes; ++box) {
            if (box > slot::kSixes) {
                lower_gain_[box][h] = static_cast<short>(GainOnCard(box, hand, 0));
                continue;
            }
            upper_score_[box][h] = static_cast<short>(ScoreCategory(box, hand));
            for (int upper = 0; upper <= kUpperSumForBonus; ++upper)
                upper_gain_[box][h][upper] = static_cast<short>(GainOnCard(box, hand, upper));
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
