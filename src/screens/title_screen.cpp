#include "screens/title_screen.hpp"

#include <string_view>

namespace quintok {

namespace {

struct TitleLine {
    int row;
    int colour;
    std::string_view text;
};

// Rows 12 to 17 stay free for the player-count and initials prompts.
constexpr TitleLine kTitleLines[] = {
    {2, 15, "Kiv Quintok 1.24"},
    {4, 9, "Quintok is written by the Quintok developers."},
    {5, 9, "Its boss screen imitates the look of a disk utility."},
    {6, 9, "Built with C++20, CMake and ncursesw."},
    {8, 14, "Free software under the MIT licence."},
    {9, 14, "If you enjoy it, please pass it on to your friends."},
    {19, 15, "Quintok"},
    {20, 15, "A dice game for one to four players"},
    {21, 15, "sharing one keyboard"},
    {23, 15, "Esc at the first question leaves the game"},
};

}  // namespace

void TitleScreen(Console& con) {
    for (const TitleLine& line : kTitleLines) con.PrintAt(line.row, 0, line.colour, line.text);
}

}  // namespace quintok
