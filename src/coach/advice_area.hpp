#pragma once
// Where the coach writes: the free blue stretch between the dice (columns 3 to 10)
// and the score card (from column 37). The first two rows carry the hint's
// headline and expected total, or the cost of the last decision; the dice to roll
// again are marked on the middle row of each die.

#include <string>

#include "coach/saved_cells.hpp"

namespace quintok {

inline constexpr int kAdviceColumn = 12;
inline constexpr int kAdviceWidth = 25;  // to column 36
inline constexpr int kHeadlineRow = 1;
inline constexpr int kTotalRow = 2;

// The row of die n's middle line, where its mark goes.
constexpr int MarkRow(int die) {
    return 4 * die - 1;
}

// The cells a hint may cover, remembered so that they can be put back.
SavedCells SaveAdviceArea(const Console& con);
// One line of the area, padded to its width.
void PrintAdvice(Console& con, int row, int colour, const std::string& text);
void MarkDieToRollAgain(Console& con, int die);

// "254.3", "-3.2", "+0.5": one decimal.
std::string OneDecimal(double value, bool with_sign = false);

}  // namespace quintok
