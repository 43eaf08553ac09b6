#pragma once
// What the five dice show, apart from how they are drawn: their faces, how many
// dice show each face, the runs of faces in a row and which dice are toggled. The
// rules, the dice, the strategy engine, the coach and the computer players all
// count with these, none of them with a console.

#include <array>

#include "state/game_state.hpp"

namespace quintok {

// The faces of the five dice, with the toggles taken off.
DiceValues FacesOf(const DiceValues& dice);
// The toggled dice as a set: bit n - 1 for die n.
int ToggledDice(const DiceValues& dice);

// How many dice show each face 1 to 6, toggled ones by their face.
using FaceCounts = std::array<int, 7>;
FaceCounts CountFaces(const DiceValues& dice);
// How many held dice show this face.
int CountOf(const DiceValues& dice, int face);
// Length of the run of faces in a row among the held dice, from start (counted as
// one of them) up.
int ChainLength(const DiceValues& dice, int start);

}  // namespace quintok
