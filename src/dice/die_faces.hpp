#pragma once
// Die pictures: 5 columns by 3 rows, white pips on red (held) or black (toggled).

#include <string_view>

#include "console/console.hpp"

namespace quintok {

// The five-character text of one row (1-3) of a face, or empty for any other face or row.
std::string_view PipRow(int face, int row);
void DrawDie(Console& con, int die, int face);
void DrawToggledDie(Console& con, int die, int face);
// The die's label at (row, column), drawn over its place, belongs to it too.
void PublishDieLabel(Console& con, int die, int row, int column);

}  // namespace quintok
