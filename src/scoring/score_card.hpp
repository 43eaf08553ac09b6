#pragma once
// The score card in columns 37 to 79: frame, labels and one value column a player.

#include <string>

#include "state/game.hpp"

namespace quintok {

// First column of player p's four-column value cell.
constexpr int ValueCellColumn(int player) {
    return 60 + 5 * (player - 1);
}
// Column of player p's initials in the card's head, one in from the value cell.
constexpr int HeadInitialsColumn(int player) {
    return ValueCellColumn(player) + 1;
}
// A stored value as the card shows it: four spaces when empty, else right-aligned.
std::string CardValue(int value);

// The name of box 1 to 13 as its row on the card shows it: "Fours", "Chance".
std::string_view BoxName(int box);

// The empty card; leaves the colours at yellow on blue with a blue border.
void DrawScoreCard(Console& con);
// Rewrites the 18 value cells of the current player from the score table.
void RedrawPlayerColumn(Game& game);

}  // namespace quintok
