#pragma once
// The game-wide values that every screen of a game reads and changes. Tables are
// counted from 1, with a spare element 0, so that slot and player numbers are
// used as they are everywhere else in the game.

#include <array>
#include <string>

#include "state/slot_table.hpp"

namespace quintok {

inline constexpr int EmptySlot = -1;
inline constexpr int RollMarker = -7;
inline constexpr int kMaxPlayers = 4;

// Slot numbers of the score table, found in the slot table by their rules.
namespace slot {
inline constexpr int kOnes = SlotWith(Rule::kFace, 1);
inline constexpr int kSixes = SlotWith(Rule::kFace, 6);
inline constexpr int kThreeOfAKind = SlotWith(Rule::kKind, 3);
inline constexpr int kFourOfAKind = SlotWith(Rule::kKind, 4);
inline constexpr int kFullHouse = SlotWith(Rule::kFullHouse);
inline constexpr int kSmallStraight = SlotWith(Rule::kStraight, 4);
inline constexpr int kLargeStraight = SlotWith(Rule::kStraight, 5);
inline constexpr int kQuintok = SlotWith(Rule::kAllAlike);
inline constexpr int kChance = SlotWith(Rule::kChance);
inline constexpr int kQuintokBonus = SlotWith(Rule::kAllAlikeBonus);
inline constexpr int kBonus63 = SlotWith(Rule::kUpperBonus);
inline constexpr int kUpperTotal = SlotWith(Rule::kUpperTotal);
inline constexpr int kLowerTotal = SlotWith(Rule::kLowerTotal);
inline constexpr int kTotalScore = SlotWith(Rule::kTotal);
inline constexpr int kLastBox = LastBox();
}  // namespace slot

using DiceValues = std::array<int, 6>;  // dice 1 to 5

struct GameState {
    int NumPlayers = 0;
    int CurrentPlayer = 0;
    int RollCount = 0;
    int QuitChoice = 0;
    DiceValues Dice{};
    // ScoreTable[slot][player]
    std::array<std::array<int, kMaxPlayers + 1>, kSlots + 1> ScoreTable{};
    // The card row of every slot; the same in every game.
    static constexpr std::array<int, kSlots + 1> CategoryRow = [] {
        std::array<int, kSlots + 1> rows{};
        for (const SlotInfo& info : kSlotTable)
            rows[static_cast<std::size_t>(info.slot)] = info.row;
        return rows;
    }();
    std::array<std::string, kMaxPlayers + 1> PlayerInitials{};
    std::array<int, kMaxPlayers + 1> PlayerPlace{};

    int& Score(int slot_number, int player) { return ScoreTable[slot_number][player]; }
    int Score(int slot_number, int player) const { return ScoreTable[slot_number][player]; }

    // A fresh score table, initials and places for n players; every column is
    // cleared, so nothing of a former player survives.
    void ResetPlayers(int n);
    // The boxes and bonuses of every player empty, the three totals 0.
    void ResetScoreTable();
};

}  // namespace quintok
