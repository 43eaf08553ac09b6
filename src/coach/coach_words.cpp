#include "coach/coach_words.hpp"

#include <bit>
#include <cstdio>
#include <string_view>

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

// A small cost with as many decimals as it takes to show it, at least two: 0.03.
std::string SmallCost(double lost) {
    char text[32];
    for (int decimals = 2;; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, lost);
        if (decimals == 6 ||
            std::string_view(text).find_first_of("123456789") != std::string_view::npos)
            return text;
    }
}

// The bonuses an entry brings, which can make a box worth more than its points.
struct Bonuses {
    bool quintok = false;     // five of a kind outside the Quintok box: 100
    bool in_quintok = false;  // five of a kind in the Quintok box: none
    bool upper = false;       // the entry lifts the upper boxes to 63: 35
};

Bonuses BonusesOf(const DiceValues& dice, int box, const CardState& card) {
    const DiceValues faces = FacesOf(dice);
    const bool five_of_a_kind = ScoreCategory(slot::kQuintokBonus, faces) > 0;
    Bonuses bonuses;
    bonuses.quintok = five_of_a_kind && box != slot::kQuintok;
    bonuses.in_quintok = five_of_a_kind && box == slot::kQuintok;
    bonuses.upper = box <= slot::kSixes && card.upper < kUpperSumForBonus &&
                    card.upper + ScoreCategory(box, faces) >= kUpperSumForBonus;
    return bonuses;
}

// The words after the points, or none.
std::string BonusWords(const Bonuses& bonuses) {
    if (bonuses.quintok && bonuses.upper) return " + 100 and 35 bonuses";
    if (bonuses.quintok) return " + 100 bonus";
    if (bonuses.upper) return ", which wins the 35 bonus";
    if (bonuses.in_quintok) return " (no bonus in the Quintok box)";
    return "";
}

std::string ShortBonusWords(const Bonuses& bonuses) {
    if (bonuses.quintok && bonuses.upper) return " +100 +35";
    if (bonuses.quintok) return " +100";
    if (bonuses.upper) return " +35";
    if (bonuses.in_quintok) return ", no bonus";
    return "";
}

// The words of a text, to be set one by one on the coach's lines.
void AppendWords(std::vector<std::string>& phrases, std::string_view text) {
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        if (space != 0) phrases.emplace_back(text.substr(0, space));
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    }
}

// An entry's text as phrases: the box's name after prefix, its points ("for 23")
// and the bonus words one by one, so that a line breaks before "for" when the
// name and the points do not fit together. A text without points goes word by word.
void AppendEntry(std::vector<std::string>& phrases, const std::string& prefix,
                 const std::string& text) {
    const std::size_t at = text.find(" for ");
    if (at == std::string::npos) return AppendWords(phrases, prefix + text);
    phrases.push_back(prefix + text.substr(0, at));
    std::size_t points_end = text.find_first_of(" ,", at + 5);
    if (points_end == std::string::npos) points_end = text.size();
    phrases.push_back(text.substr(at + 1, points_end - at - 1));
    AppendWords(phrases, std::string_view(text).substr(points_end));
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

std::string EntryText(const DiceValues& dice, int box, const CardState& card) {
    return std::string(BoxName(box)) + " for " + std::to_string(ScoreCategory(box, FacesOf(dice))) +
           BonusWords(BonusesOf(dice, box, card));
}

std::string ShortEntryText(const DiceValues& dice, int box, const CardState& card) {
    return std::string(BoxName(box)) + " " + std::to_string(ScoreCategory(box, FacesOf(dice))) +
           ShortBonusWords(BonusesOf(dice, box, card));
}

std::vector<std::string> BestRerollLines(const DiceValues& dice, int reroll, int rolls_made) {
    if (reroll == 0)
        return AdviceLines({"Best: keep all, press R",
                            rolls_made == 1 ? "twice with no die toggled" : "with no die toggled",
                            "and choose a box"});
    if (reroll == 0x1F) return AdviceLines({"Best: roll all 5 dice"});
    const int rolled = std::popcount(static_cast<unsigned>(reroll));
    return AdviceLines({"Best: " + RerollText(dice, reroll) + ",",
                        rolled == 1 ? "roll 1 die" : "roll " + std::to_string(rolled) + " dice"});
}

std::vector<std::string> BestEntryLines(const DiceValues& dice, int box, const CardState& card,
                                        bool on_cursor) {
    std::vector<std::string> phrases;
    AppendEntry(phrases, "Best: ", EntryText(dice, box, card));
    std::vector<std::string> lines = AdviceLines(phrases);
    lines.emplace_back(on_cursor ? "Enter now takes it" : "(your cursor comes back)");
    return lines;
}

std::vector<std::string> AverageLines(double total) {
    return AdviceLines({"With best play your final", "score averages " + OneDecimal(total)});
}

bool IsBest(double cost) {
    return cost > -kSameValue;
}

bool IsNearlyBest(double cost) {
    return cost > -0.05;
}

std::string CostFigure(double cost) {
    if (IsBest(cost)) return "best";
    return IsNearlyBest(cost) ? SmallCost(cost) : OneDecimal(cost);
}

std::vector<std::string> CostLines(const std::string& initials, bool entry, double cost,
                                   const std::string& best, bool computer) {
    const std::string who = initials + (entry ? "'s entry" : "'s keep");
    if (IsBest(cost)) return AdviceLines({who + ": best"});
    if (IsNearlyBest(cost))
        return AdviceLines({who + ": nearly best", "(" + SmallCost(-cost) + " points less)"});
    std::vector<std::string> phrases{
        who + " lost " + OneDecimal(-cost),
        computer ? "points of its expected" : "points of your expected", "final score:"};
    AppendEntry(phrases, "", best);
    phrases.emplace_back("was best");
    return AdviceLines(phrases);
}

}  // namespace quintok
