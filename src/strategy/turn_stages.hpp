#pragma once
// The look-ahead over one turn, for W cards at once (the table computes a block of
// upper sums together; a hint computes one). Values are the expected points still
// to come, this turn's entry included.

#include <algorithm>
#include <array>

#include "strategy/dice_sets.hpp"

namespace quintok {

template <int W>
using KeepValues = std::array<std::array<double, W>, DiceSets::kKeeps>;

// From the values of the hands of five (already in place) the value of every
// smaller keep: its missing dice are rolled one at a time.
template <int W>
void AverageOverRolls(KeepValues<W>& values) {
    const DiceSets& sets = DiceSets::Get();
    for (int keep = DiceSets::kFirstHand - 1; keep >= 0; --keep) {
        std::array<double, W> sum{};
        for (int face = 1; face <= 6; ++face) {
            const auto& larger = values[sets.With(keep, face)];
            for (int j = 0; j < W; ++j) sum[j] += larger[j];
        }
        for (int j = 0; j < W; ++j) values[keep][j] = sum[j] * (1.0 / 6.0);
    }
}

// The best that can be kept out of every multiset: a player may roll any of its
// dice again, and rolling none is a keep-all.
template <int W>
void BestOfSubKeeps(const KeepValues<W>& keep_values, KeepValues<W>& best) {
    const DiceSets& sets = DiceSets::Get();
    for (int keep = 0; keep < DiceSets::kKeeps; ++keep) {
        std::array<double, W> most =
            keep_values[keep];  // a local, so that the lanes go in parallel
        for (int face = 1; face <= 6; ++face) {
            const int smaller = sets.Without(keep, face);
            if (smaller < 0) continue;
            for (int j = 0; j < W; ++j) most[j] = std::max(most[j], best[smaller][j]);
        }
        best[keep] = most;
    }
}

// The stages of a turn, from the end. Fill the hands (from kFirstHand) of
// one_roll_left with the value of the best entry of each hand, then Run: after it
// one_roll_left holds the value of every keep before the third roll and
// two_rolls_left before the second.
template <int W>
struct TurnStages {
    KeepValues<W> one_roll_left;
    KeepValues<W> two_rolls_left;
    KeepValues<W> after_first_roll;

    void Run() {
        AverageOverRolls<W>(one_roll_left);
        BestOfSubKeeps<W>(one_roll_left, two_rolls_left);  // the hands seen after the second roll
        AverageOverRolls<W>(two_rolls_left);
    }

    // The value of the turn before its first roll; after Run.
    std::array<double, W> StartValue() {
        const DiceSets& sets = DiceSets::Get();
        BestOfSubKeeps<W>(two_rolls_left, after_first_roll);
        std::array<double, W> value{};
        for (int hand = DiceSets::kFirstHand; hand < DiceSets::kKeeps; ++hand)
            for (int j = 0; j < W; ++j) value[j] += sets.Chance(hand) * after_first_roll[hand][j];
        return value;
    }
};

}  // namespace quintok
