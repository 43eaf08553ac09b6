/*
 * Prices the moves open to a player in the middle of a turn. The constructor fills the stages once
 * for the one card, and RerollValue then merely looks up the dice that are kept; BoxValue needs no
 * stages and adds an entry's gain to the table's value of the card after it. The table is held by
 * reference and has to outlive the object.
 */
#include "strategy/turn_lookahead.hpp"

#include <bit>

#include "strategy/entry_gains.hpp"

namespace quintok {

namespace {
constexpr double kSameValue = 1e-9;
}

TurnLookahead::TurnLookahead(const StrategyTable& table, CardState card, int rolls_left)
    : table_(table),
      card_(card),
      rolls_left_(rolls_left),
      stages_(std::make_unique<TurnStages<1>>()) {
    // With no rolls left the stages stay unfilled, so RerollValue and BestReroll must not be asked
    // then.
    if (rolls_left_ == 0) return;
    table_.FillBestEntries<1>(card_.open, {card_.upper}, *stages_);
    stages_->Run();
}

double TurnLookahead::RerollValue(const DiceValues& dice, int reroll) const {
    const int keep = DiceSets::Get().IndexOfFaces(dice, reroll);
    return (rolls_left_ == 1 ? stages_->one_roll_left : stages_->two_rolls_left)[keep][0];
}

RerollChoice TurnLookahead::BestReroll(const DiceValues& dice) const {
    RerollChoice best{0, RerollValue(dice, 0)};
    // The masks 1 to 31 cover each choice of dice to roll again; 5, for example, rolls the first
    // and the third.
    for (int reroll = 1; reroll < 32; ++reroll) {
        const double value = RerollValue(dice, reroll);
        const bool fewer = std::popcount(static_cast<unsigned>(reroll)) <
                           std::popcount(static_cast<unsigned>(best.reroll));
        // Values within kSameValue count as equal, so rounding noise cannot make a player roll
        // more dice for nothing.
        if (value > best.value + kSameValue || (value > best.value - kSameValue && fewer))
            best = {reroll, value};
    }
    return best;
}

double TurnLookahead::BoxValue(const DiceValues& dice, int box) const {
    const EntryGains& gains = EntryGains::Get();
    const int hand = DiceSets::Get().IndexOfFaces(dice);
    const CardState after{card_.open & ~(1 << (box - 1)), gains.UpperAfter(box, hand, card_.upper)};
    return gains.Gain(box, hand, card_.upper) + table_.Value(after);
}

BoxChoice TurnLookahead::BestBox(const DiceValues& dice) const {
    BoxChoice best;
    for (int box = 1; box <= kBoxes; ++box) {
        if (!card_.IsOpen(box)) continue;
        const double value = BoxValue(dice, box);
        // Box 0 marks that nothing is chosen yet, so the first open box is taken whatever its
        // value; with no open box the result keeps 0.
        if (best.box == 0 || value > best.value + kSameValue) best = {box, value};
    }
    return best;
}

}  // namespace quintok
