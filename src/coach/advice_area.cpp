#include "coach/advice_area.hpp"

#include <cstdio>

#include "console/colours.hpp"
#include "console/cp437.hpp"

namespace quintok {

namespace {
constexpr auto kMark = "◄ roll"_cp437;
}

SavedCells SaveAdviceArea(const Console& con) {
    SavedCells saved;
    saved.Save(con, kHeadlineRow, kAdviceColumn, kAdviceWidth);
    saved.Save(con, kTotalRow, kAdviceColumn, kAdviceWidth);
    for (int die = 1; die <= 5; ++die)
        saved.Save(con, MarkRow(die), kAdviceColumn,
                   static_cast<int>(std::string_view(kMark).size()));
    return saved;
}

void PrintAdvice(Console& con, int row, int colour, const std::string& text) {
    con.SetColour(colour, kBlue);
    std::string line = text;
    line.resize(kAdviceWidth, ' ');
    con.PrintAt(row, kAdviceColumn, colour, line);
}

void MarkDieToRollAgain(Console& con, int die) {
    con.SetColour(kYellow, kBlue);
    con.PrintAt(MarkRow(die), kAdviceColumn, kYellow, kMark);
}

std::string OneDecimal(double value, bool with_sign) {
    char text[32];
    std::snprintf(text, sizeof text, with_sign ? "%+.1f" : "%.1f", value);
    return text;
}

}  // namespace quintok
