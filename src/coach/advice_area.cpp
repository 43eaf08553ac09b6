/*
 * Lays out the coach's phrases in lines and prints them beside the dice, around the marks of dice
 * to roll again. AdviceLines turns phrases into lines, and PrintAdviceLines spreads these over the
 * area's rows. Callers take SaveAdviceArea's copy before anything is drawn, so that a hint can be
 * removed again. Widths are counted in bytes, which works because the text has one byte per screen
 * cell.
 */
#include "coach/advice_area.hpp"

#include <cstdio>

#include "console/colours.hpp"
#include "console/cp437.hpp"

namespace quintok {

namespace {

constexpr auto kMark = "◄ roll"_cp437;

// Appends a word or phrase to the lines, on the last one when it fits there.
void Place(std::vector<std::string>& lines, std::string_view text) {
    // The 1 is the joining space: after 18 characters a word of 6 just fills the 25, and one of 7
    // begins a new line.
    if (!lines.empty() && lines.back().size() + 1 + text.size() <= kAdviceWidth) {
        lines.back() += ' ';
        lines.back() += text;
    } else {
        lines.emplace_back(text);
    }
}

}  // namespace

SavedCells SaveAdviceArea(const Console& con) {
    SavedCells saved;
    for (int row = kHeadlineRow; row < kHeadlineRow + kAdviceRows; ++row)
        saved.Save(con, row, kAdviceColumn, kAdviceWidth);
    // Die 1's mark row, 3, is among the rows saved above. Rows 7, 11, 15 and 19 lie below them and
    // are saved only as wide as the mark.
    for (int die = 1; die <= 5; ++die)
        if (MarkRow(die) >= kHeadlineRow + kAdviceRows)
            saved.Save(con, MarkRow(die), kAdviceColumn,
                       static_cast<int>(std::string_view(kMark).size()));
    return saved;
}

void PrintAdvice(Console& con, int row, int colour, const std::string& text) {
    con.SetColour(colour, kBlue);
    std::string line = text;
    // This pads a short text, wiping what stood there before, and cuts one longer than the width.
    line.resize(kAdviceWidth, ' ');
    con.PrintAt(row, kAdviceColumn, colour, line);
}

void PrintAdviceLines(Console& con, int colour, const std::vector<std::string>& lines, int marked) {
    auto line = lines.begin();
    for (int row = kHeadlineRow; row < kHeadlineRow + kAdviceRows; ++row) {
        // Rows 1 and 2 give die 0, whose mark row is -1. The comparison then fails first, so the
        // shift by die - 1 is never done with a negative count.
        const int die = (row + 1) / 4;
        if (row == MarkRow(die) && (marked >> (die - 1) & 1) != 0) {
            // The mark stays; what an earlier line left beside it goes.
            const int mark = static_cast<int>(std::string_view(kMark).size());
            con.SetColour(colour, kBlue);
            con.PrintAt(row, kAdviceColumn + mark, colour, std::string(kAdviceWidth - mark, ' '));
            continue;
        }
        // A skipped row uses up no line, so with die 1 marked four lines fit instead of five.
        // Lines left over after the last row are not shown.
        PrintAdvice(con, row, colour, line != lines.end() ? *line++ : std::string());
    }
}

// PrintAdviceLines only leaves room for the mark, so each die it is told to skip needs this call
// as well.
void MarkDieToRollAgain(Console& con, int die) {
    con.SetColour(kYellow, kBlue);
    con.PrintAt(MarkRow(die), kAdviceColumn, kYellow, kMark);
}

std::vector<std::string> AdviceLines(std::initializer_list<std::string_view> phrases) {
    return AdviceLines(std::vector<std::string>(phrases.begin(), phrases.end()));
}

std::vector<std::string> AdviceLines(const std::vector<std::string>& phrases) {
    std::vector<std::string> lines;
    for (std::string_view phrase : phrases) {
        if (phrase.empty()) continue;
        if (phrase.size() <= kAdviceWidth) {
            Place(lines, phrase);
            continue;
        }
        if (!lines.empty()) lines.emplace_back();  // a long phrase begins a line of its own
        bool first = true;
        while (!phrase.empty()) {
            const std::size_t space = phrase.find(' ');
            const std::string_view word = phrase.substr(0, space);
            // The first word replaces the empty line added above; Place would put a space in front
            // of it. A single word longer than the width stays whole on its own line.
            if (first && !lines.empty() && lines.back().empty())
                lines.back() = word;
            else
                Place(lines, word);
            first = false;
            // The last word needs its own case: npos + 1 wraps to 0, so substr would return the
            // same word and the loop would never end.
            phrase =
                space == std::string_view::npos ? std::string_view() : phrase.substr(space + 1);
        }
    }
    return lines;
}

std::string OneDecimal(double value, bool with_sign) {
    char text[32];
    std::snprintf(text, sizeof text, with_sign ? "%+.1f" : "%.1f", value);
    return text;
}

}  // namespace quintok
