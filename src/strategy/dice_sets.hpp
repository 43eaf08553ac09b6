#pragma once
// The dice of a turn as multisets: the order of the dice never matters to a score,
// so the look-ahead works over the 462 multisets of 0 to 5 faces (the dice kept)
// of which 252 are a full hand of five.

#include <array>

#include "state/game_state.hpp"

namespace quintok {

class DiceSets {
  public:
    static constexpr int kKeeps = 462;
    static constexpr int kFirstHand = 210;  // multisets of five come last, from here
    static constexpr int kHands = kKeeps - kFirstHand;

    static const DiceSets& Get();

    // The multiset of dice 1 to 5 (toggled ones by their face) but those in
    // leave_out_mask (bit n - 1 for die n).
    int IndexOfFaces(const DiceValues& dice, int leave_out_mask = 0) const;

    // The multiset with one more die showing face, for keeps of fewer than five.
    int With(int keep, int face) const { return with_[keep][face]; }
    // The multiset with one die of face less, or -1 when it has none.
    int Without(int keep, int face) const { return without_[keep][face]; }
    // The chance of a hand of five when five dice are rolled.
    double Chance(int hand) const { return chance_[hand]; }
    // One order of the faces of a hand, as the scoring rules take them.
    const DiceValues& Faces(int hand) const { return faces_[hand]; }

  private:
    DiceSets();

    std::array<int, kKeeps> size_{};
    std::array<std::array<int, 7>, kKeeps> count_{};
    std::array<std::array<int, 7>, kKeeps> with_{};
    std::array<std::array<int, 7>, kKeeps> without_{};
    std::array<double, kKeeps> chance_{};
    std::array<DiceValues, kKeeps> faces_{};
    std::array<short, 46656> index_{};  // by the counts as a number in base 6
};

}  // namespace quintok
