#pragma once
// What entering a hand of five into a box earns, for every box, hand and upper sum,
// taken once from the scoring phase's own entry of a score.

#include <array>
#include <cstdint>

#include "strategy/card_state.hpp"
#include "strategy/dice_sets.hpp"

namespace quintok {

class EntryGains {
  public:
    static const EntryGains& Get();

    // The points the card gains: the box's score, the Quintok bonus and the 63 bonus
    // when the entry reaches it.
    int Gain(int box, int hand, int upper) const {
        return box <= slot::kSixes ? upper_gain_[box][hand - DiceSets::kFirstHand][upper]
                                   : lower_gain_[box][hand - DiceSets::kFirstHand];
    }
    // The upper sum after the entry, at most 63.
    int UpperAfter(int box, int hand, int upper) const {
        if (box > slot::kSixes) return upper;
        const int sum = upper + upper_score_[box][hand - DiceSets::kFirstHand];
        return sum < kUpperSumForBonus ? sum : kUpperSumForBonus;
    }

    // The hands that an upper box treats alike (the same score and the same bonus
    // whatever the upper sum), numbered from 0, and one hand of each kind.
    int UpperKind(int box, int hand) const { return upper_kind_[box][hand - DiceSets::kFirstHand]; }
    int UpperKinds(int box) const { return upper_kinds_[box]; }
    int UpperKindHand(int box, int kind) const { return upper_kind_hand_[box][kind]; }

  private:
    static constexpr int kMostUpperKinds = DiceSets::kHands;
    EntryGains();

    std::array<std::array<std::array<short, kUpperSumForBonus + 1>, DiceSets::kHands>,
               slot::kSixes + 1>
        upper_gain_{};
    std::array<std::array<short, DiceSets::kHands>, kBoxes + 1> lower_gain_{};
    std::array<std::array<short, DiceSets::kHands>, slot::kSixes + 1> upper_score_{};
    std::array<std::array<std::uint8_t, DiceSets::kHands>, slot::kSixes + 1> upper_kind_{};
    std::array<int, slot::kSixes + 1> upper_kinds_{};
    std::array<std::array<short, kMostUpperKinds>, slot::kSixes + 1> upper_kind_hand_{};
};

}  // namespace quintok
