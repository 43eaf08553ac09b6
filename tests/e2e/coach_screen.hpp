#pragma once
// The play screen read back as the player reads the coach: the dice by their
// pips, the advice beside them, the marks of the dice to roll again, the card of
// player 1, and the coach's words for a choice written out a second time.

#include <array>
#include <string>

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

// The headline of a hint between rolls that marks these dice.
inline std::string RerollHeadline(const DiceValues& dice, int reroll) {
    if (reroll == 0) return "Best: keep all, press R with no dice toggled and score";
    if (reroll == 0x1F) return "Best: roll all 5 dice";
    const int rolled = __builtin_popcount(static_cast<unsigned>(reroll));
    return "Best: " + RerollWords(dice, reroll) + ", roll " +
           (rolled == 1 ? std::string("1 die") : std::to_string(rolled) + " dice");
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
