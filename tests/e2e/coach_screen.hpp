#pragma once
// The play screen read back as the player reads the coach: the dice by their
// pips, the advice beside them, the marks of the dice to roll again, the card of
// player 1, and the coach's words for a choice written out a second time.

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "e2e/tmux_session.hpp"
#include "state/game_state.hpp"
#include "support/advice_reading.hpp"
#include "support/card_geometry.hpp"

namespace quintok::e2e {

// The faces of the five dice, counted from their pips.
inline DiceValues DiceOnScreen(const TerminalScreen& s) {
    DiceValues dice{};
    for (int die = 1; die <= 5; ++die)
        for (int row = 4 * die - 2; row <= 4 * die; ++row)
            for (int column = 6; column <= 10; ++column)
                dice[die] += s.At(row, column).glyph == "■";
    return dice;
}

using testing::AdviceText;
using testing::MarkedDice;

inline constexpr std::array<const char*, 14> kBoxNames = {"",
                                                          "Ones",
                                                          "Twos",
                                                          "Threes",
                                                          "Fours",
                                                          "Fives",
                                                          "Sixes",
                                                          "Three of a Kind",
                                                          "Four of a Kind",
                                                          "Full House",
                                                          "Small Straight",
                                                          "Large Straight",
                                                          "Quintok",
                                                          "Chance"};

inline int BoxNamed(const std::string& name) {
    for (int box = 1; box <= 13; ++box)
        if (name == kBoxNames[box]) return box;
    return 0;
}

// Player 1's column: the open boxes (blank, or under the magenta cursor), the sum
// of the filled upper boxes and the total.
struct CardOnScreen {
    int open = 0;  // bit b - 1 for box b
    int upper = 0;
    int total = 0;
};

inline CardOnScreen CardOf(const TerminalScreen& s) {
    constexpr int kMagentaBackground = 127;
    CardOnScreen card;
    for (int box = 1; box <= 13; ++box) {
        const int row = testing::kSlotRow[box];
        const std::string cell = s.TextAt(row, 60, 4);
        if (cell == "    " || s.At(row, 60).background == kMagentaBackground) {
            card.open |= 1 << (box - 1);
        } else if (box <= 6) {
            card.upper += std::stoi(cell);
        }
    }
    card.total = std::stoi(s.TextAt(testing::kSlotRow[slot::kTotalScore], 60, 4));
    return card;
}

// The faces of the dice not in reroll, in die order: "6 6 1".
inline std::string KeptFaces(const DiceValues& dice, int reroll) {
    std::string text;
    for (int die = 1; die <= 5; ++die) {
        if ((reroll >> (die - 1) & 1) != 0) continue;
        if (!text.empty()) text += ' ';
        text += std::to_string(dice[die]);
    }
    return text;
}

// A choice of dice to roll again as the coach names it.
inline std::string RerollWords(const DiceValues& dice, int reroll) {
    if (reroll == 0) return "keep all";
    if (reroll == 0x1F) return "roll all 5 dice";
    return "keep " + KeptFaces(dice, reroll);
}

// The headline of a hint between rolls that marks these dice, on the dice of roll
// rolls_made (1 or 2).
inline std::string RerollHeadline(const DiceValues& dice, int reroll, int rolls_made) {
    if (reroll == 0)
        return std::string("Best: keep all, press R ") + (rolls_made == 1 ? "twice " : "") +
               "with no die toggled and choose a box";
    if (reroll == 0x1F) return "Best: roll all 5 dice";
    const int rolled = __builtin_popcount(static_cast<unsigned>(reroll));
    return "Best: " + RerollWords(dice, reroll) + ", roll " +
           (rolled == 1 ? std::string("1 die") : std::to_string(rolled) + " dice");
}

inline constexpr std::string_view kAverageWords = " With best play your final score averages ";

// The final score a hint says best play averages, as printed; empty if none.
inline std::string AverageOf(const std::string& advice) {
    const std::size_t at = advice.find(kAverageWords);
    if (at == std::string::npos) return "";
    return advice.substr(at + kAverageWords.size());
}

// "Best: Fours for 12 ...": the box and its points, or {0, -1}.
inline std::pair<int, int> BestEntryOf(const std::string& advice) {
    const std::size_t for_at = advice.find(" for ");
    if (!advice.starts_with("Best: ") || for_at == std::string::npos) return {0, -1};
    const std::size_t points_end = advice.find_first_of(" ,", for_at + 5);
    return {BoxNamed(advice.substr(6, for_at - 6)),
            std::stoi(advice.substr(for_at + 5, points_end - for_at - 5))};
}

// "AB's keep lost 4.0 points of your expected final score: keep 6 5 4 was best":
// the figure and the best choice's words, or empty ones when the line reads otherwise.
struct CostLine {
    std::string lost;
    std::string best;
};
inline CostLine CostOf(const std::string& line, const std::string& who) {
    const std::string head = who + " lost ";
    const std::string middle = " points of your expected final score: ";
    const std::string tail = " was best";
    const std::size_t at = line.find(middle);
    if (!line.starts_with(head) || at == std::string::npos || !line.ends_with(tail)) return {};
    return {line.substr(head.size(), at - head.size()),
            line.substr(at + middle.size(), line.size() - tail.size() - at - middle.size())};
}

// The Downs that take the scoring cursor from where it starts, the first open
// box, to box: one for each open box above it.
inline int DownsTo(int open, int box) {
    int downs = 0;
    for (int b = 1; b < box; ++b) downs += (open >> (b - 1) & 1) != 0;
    return downs;
}

// The dice to roll again that a choice in words keeps, or -1 when the words keep
// no dice that are there.
inline int RerollOfWords(const DiceValues& dice, const std::string& words) {
    if (words == "keep all") return 0;
    if (words == "roll all 5 dice") return 0x1F;
    if (!words.starts_with("keep ")) return -1;
    int reroll = 0x1F;
    for (std::size_t at = 5; at < words.size(); at += 2) {
        const int face = words[at] - '0';
        int die = 1;
        while (die <= 5 && !((reroll >> (die - 1) & 1) != 0 && dice[die] == face)) ++die;
        if (die > 5) return -1;
        reroll &= ~(1 << (die - 1));
    }
    return reroll;
}

inline std::string Decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// A number the coach printed with one decimal agrees with an exact value.
inline bool SameToOneDecimal(const std::string& printed, double value) {
    try {
        return std::abs(std::stod(printed) - value) <= 0.0501;
    } catch (...) {
        return false;
    }
}

}  // namespace quintok::e2e
