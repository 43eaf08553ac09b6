#pragma once
// The coach's advice read back as the player reads it, from any screen that gives
// its text by row and column: the headless console's or a real terminal's.

#include <string>

namespace quintok::testing {

// Rows 1 to 5 from column 12, the mark rows left out, as one text.
template <class ShownScreen>
std::string AdviceText(const ShownScreen& screen) {
    std::string text;
    for (int row = 1; row <= 5; ++row) {
        std::string line = screen.TextAt(row, 12, 25);
        if (line.starts_with("◄ roll")) continue;
        line.erase(line.find_last_not_of(' ') + 1);
        if (line.empty()) continue;
        if (!text.empty()) text += ' ';
        text += line;
    }
    return text;
}

// The dice marked to be rolled again: bit n - 1 for die n.
template <class ShownScreen>
int MarkedDice(const ShownScreen& screen) {
    int marked = 0;
    for (int die = 1; die <= 5; ++die)
        if (screen.TextAt(4 * die - 1, 12, 6) == "◄ roll") marked |= 1 << (die - 1);
    return marked;
}

}  // namespace quintok::testing
