#pragma once
// Where the coach writes: the free blue stretch between the dice (columns 3 to 10)
// and the score card (from column 37), rows 1 to 5. A hint or the cost of the last
// decision is written there in lines of 25 characters; the dice to roll again are
// marked on the middle row of each die, and a line skips a row that carries a mark.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "coach/saved_cells.hpp"

namespace quintok {

inline constexpr int kAdviceColumn = 12;
inline constexpr int kAdviceWidth = 25;  // to column 36
inline constexpr int kHeadlineRow = 1;
inline constexpr int kAdviceRows = 5;

// The row of die n's middle line, where its mark goes.
constexpr int MarkRow(int die) {
    return 4 * die - 1;
}

// The cells a hint may cover, remembered so that they can be put back.
SavedCells SaveAdviceArea(const Console& con);
// One line of the area, padded to its width.
void PrintAdvice(Console& con, int row, int colour, const std::string& text);
// The area's rows, from the top, filled with the lines and the rest blanked;
// marked (bit n - 1 for die n) names the dice whose mark row is to be skipped.
void PrintAdviceLines(Console& con, int colour, const std::vector<std::string>& lines,
                      int marked = 0);
void MarkDieToRollAgain(Console& con, int die);

// Phrases set in lines of the area's width, read as one text with a space between
// phrases: a phrase goes on the line when it fits there, else it begins the next;
// one longer than a line is broken at its spaces.
std::vector<std::string> AdviceLines(std::initializer_list<std::string_view> phrases);
std::vector<std::string> AdviceLines(const std::vector<std::string>& phrases);

// "254.3", "-3.2", "+0.5": one decimal.
std::string OneDecimal(double value, bool with_sign = false);

}  // namespace quintok
