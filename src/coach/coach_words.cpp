#include "coach/coach_words.hpp"

#include <bit>
#include <cstdio>
#include <utility>

#include "coach/advice_area.hpp"
#include "scoring/score_card.hpp"
#include "scoring/score_rules.hpp"
#include "state/dice_values.hpp"

namespace quintok {

namespace {

// The faces of the dice not rolled again, in die order.
std::string KeptFaces(const DiceValues& dice, int reroll) {
    const DiceValues faces = FacesOf(dice);
    std::string text;
    for (int n = 1; n <= 5; ++n) {
        if ((reroll >> (n - 1) & 1) != 0) continue;
        if (!text.empty()) text += ' ';
        text += std::to_string(faces[n]);
    }
    return text;
}

// A small cost with as many decimals as it takes to show it, at least two: -0.03.
std::string SmallCost(double cost) {
    char text[32];
    for (int decimals = 2;; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, cost);
        if (decimals == 6 ||
            std::string_view(text).find_first_of("123456789") != std::string_view::npos)
            return text;
    }
}

// A text ending in " for 23" as two phrases, so that a break falls before "for".
std::pair<std::string, std::string> SplitAtFor(const std::string& text) {
    const std::size_t at = text.rfind(" for ");
    if (at == std::string::npos) return {text, ""};
    return {text.substr(0, at), text.substr(at + 1)};
}

}  // namespace

std::string FacesText(const DiceValues& dice) {
    return KeptFaces(dice, 0);
}

std::string RerollText(const DiceValues& dice, int reroll) {
    if (reroll == 0) return "keep all";
    if (reroll == 0x1F) return "roll all 5 dice";
    return "keep " + KeptFaces(dice, reroll);
}

std::string EntryText(const DiceValues& dice, int box) {
    return std::string(BoxName(box)) + " for " + std::to_string(ScoreCategory(box, FacesOf(dice)));
}

std::vector<std::string> BestRerollLines(const DiceValues& dice, int reroll) {
    if (reroll == 0)
        return AdviceLines({"Best: keep all,", "press R with no dice toggled and score"});
    if (reroll == 0x1F) return AdviceLines({"Best: roll all 5 dice"});
    const int rolled = std::popcount(static_cast<unsigned>(reroll));
    return AdviceLines({"Best: " + RerollText(dice, reroll) + ",",
                        rolled == 1 ? "roll 1 die" : "roll " + std::to_string(rolled) + " dice"});
}

std::vector<std::string> BestEntryLines(const DiceValues& dice, int box) {
    const auto [name, points] = SplitAtFor(EntryText(dice, box));
    return AdviceLines({"Best: " + name, points});
}

std::vector<std::string> AverageLines(double total) {
    return AdviceLines({"With best play you", "average " + OneDecimal(total) + " from here"});
}

bool IsBest(double cost) {
    return cost > -kSameValue;
}

bool IsNearlyBest(double cost) {
    return cost > -0.05;
}

std::vector<std::string> CostLines(const std::string& initials, bool entry, double cost,
                                   const std::string& best) {
    const std::string who = initials + (entry ? "'s entry" : "'s roll");
    if (IsBest(cost)) return AdviceLines({who + ": best"});
    if (IsNearlyBest(cost))
        return AdviceLines({who + ": nearly best", "(" + SmallCost(cost) + ")"});
    const auto [choice, points] = SplitAtFor(best);
    if (points.empty())
        return AdviceLines(
            {who + " lost " + OneDecimal(-cost), "points on average", "(best: " + choice + ")"});
    return AdviceLines({who + " lost " + OneDecimal(-cost), "points on average", "(best: " + choice,
                        points + ")"});
}

}  // namespace quintok
