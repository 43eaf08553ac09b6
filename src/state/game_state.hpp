#pragma once
// The game-wide values that every screen of a game reads and changes. Tables are
// counted from 1, with a spare element 0, so that slot and player numbers are
// used as they are everywhere else in the game.

#include <array>
#include <string>

namespace quintok {

inline constexpr int EmptySlot = -1;
inline constexpr int RollMarker = -7;
inline constexpr int kMaxPlayers = 4;
inline constexpr int kSlots = 18;

// Slot numbers of the score table.
namespace slot {
inline constexpr int kOnes = 1;
inline constexpr int kSixes = 6;
inline constexpr int kThreeOfAKind = 7;
inline constexpr int kFourOfAKind = 8;
inline constexpr int kFullHouse = 9;
inline constexpr int kSmallStraight = 10;
inline constexpr int kLargeStraight = 11;
inline constexpr int kQuintok = 12;
inline constexpr int kChance = 13;
inline constexpr int kQuintokBonus = 14;
inline constexpr int kBonus63 = 15;
inline constexpr int kUpperTotal = 16;
inline constexpr int kLowerTotal = 17;
inline constexpr int kTotalScore = 18;
inline constexpr int kLastBox = kChance;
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
    std::array<int, kSlots + 1> CategoryRow{};
    std::array<std::string, kMaxPlayers + 1> PlayerInitials{};
    std::array<int, kMaxPlayers + 1> PlayerPlace{};

    int& Score(int slot_number, int player) { return ScoreTable[slot_number][player]; }
    int Score(int slot_number, int player) const { return ScoreTable[slot_number][player]; }

    // A fresh score table, initials and places for n players; every column is
    // cleared, so nothing of a former player survives.
    void ResetPlayers(int n);
    // Slots 1 to 15 of every player empty, the three totals 0.
    void ResetScoreTable();
    void LoadCategoryRows();
};

}  // namespace quintok
