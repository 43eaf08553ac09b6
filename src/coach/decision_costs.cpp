/*
 * Prices a decision by building a lookahead for its card and rolls left, then subtracting the best
 * value found there from the value of what was chosen. Decisions with no rolls left are valued as
 * boxes and the others as rerolls, and the wording follows the same split. ReviewOf adds up and
 * sorts by the cost stored in each decision without working it out, so CostOf has to have filled
 * it in first.
 */
#include "coach/decision_costs.hpp"

#include <algorithm>
#include <bit>

#include "coach/coach_words.hpp"
#include "strategy/turn_lookahead.hpp"

namespace quintok {

double CostOf(const StrategyTable& table, const JudgedDecision& decision) {
    const TurnLookahead lookahead(table, decision.card, decision.rolls_left);
    if (decision.IsEntry())
        return lookahead.BoxValue(decision.dice, decision.choice) -
               lookahead.BestBox(decision.dice).value;
    return lookahead.RerollValue(decision.dice, decision.choice) -
           lookahead.BestReroll(decision.dice).value;
}

int BestChoice(const StrategyTable& table, const JudgedDecision& decision) {
    const TurnLookahead lookahead(table, decision.card, decision.rolls_left);
    if (decision.IsEntry()) return lookahead.BestBox(decision.dice).box;
    return lookahead.BestReroll(decision.dice).reroll;
}

std::string ChoiceText(const JudgedDecision& decision, int choice, bool short_form) {
    if (!decision.IsEntry()) return RerollText(decision.dice, choice);
    return short_form ? ShortEntryText(decision.dice, choice, decision.card)
                      : EntryText(decision.dice, choice, decision.card);
}

std::string BestText(const StrategyTable& table, const JudgedDecision& decision) {
    return ChoiceText(decision, BestChoice(table, decision));
}

std::string DoneText(const JudgedDecision& decision) {
    return ChoiceText(decision, decision.choice);
}

int RoundOfCard(const CardState& card) {
    // The round follows from the open boxes: with all 13 open it is 13 + 1 - 13 = 1, with one left
    // it is 13.
    return kBoxes + 1 - std::popcount(static_cast<unsigned>(card.open));
}

ReviewLine ReviewOf(const StrategyTable& table, const std::string& initials, int total,
                    const std::vector<JudgedDecision>& judged, bool computer) {
    ReviewLine line{initials, total, table.Value(CardState{}), 0.0, {}, computer};
    std::vector<const JudgedDecision*> costly;
    for (const JudgedDecision& decision : judged) {
        // Costs are zero or negative, so subtracting them adds up a positive loss: -1.5 and -0.5
        // give 2.0.
        line.lost -= decision.cost;
        if (!IsBest(decision.cost)) costly.push_back(&decision);
    }
    // Counted before the list is cut below, so the figure covers the decisions that are not shown
    // too.
    line.costly = static_cast<int>(costly.size());
    // The most negative cost comes first; a stable sort keeps equal costs in play order.
    std::stable_sort(
        costly.begin(), costly.end(),
        [](const JudgedDecision* a, const JudgedDecision* b) { return a->cost < b->cost; });
    if (costly.size() > kCostliestShown) costly.resize(kCostliestShown);
    // Two rolls left means the first roll, as 3 - 2 = 1, and an entry shows as roll 3.
    for (const JudgedDecision* d : costly)
        line.costliest.push_back({RoundOfCard(d->card), 3 - d->rolls_left, FacesText(d->dice),
                                  ChoiceText(*d, d->choice, true),
                                  ChoiceText(*d, BestChoice(table, *d), true), -d->cost});
    return line;
}

}  // namespace quintok
