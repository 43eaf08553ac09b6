#include "game/results_table.hpp"

#include <cstddef>
#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "console/prompts.hpp"

namespace quintok {

namespace {

constexpr auto kTitle = "Quintok Game Results:";
constexpr auto kBar = "│"_cp437;
constexpr auto kLine = "─"_cp437;

// The columns before the slots': the player's number and the initials.
constexpr std::string_view kNumberHead = "#";
constexpr std::string_view kInitialsHead = "Int";

// A line of the table's frame: a rule as wide as every column, joined by the
// given corners and crossings.
std::string FrameLine(std::string_view left, std::string_view joint, std::string_view right) {
    std::string line(left);
    auto column = [&](std::size_t width, std::string_view after) {
        for (std::size_t n = 0; n < width; ++n) line += kLine.view();
        line += after;
    };
    column(kNumberHead.size(), joint);
    column(kInitialsHead.size(), joint);
    for (int s = 1; s <= kSlots; ++s) column(SlotInfoOf(s).head.size(), s < kSlots ? joint : right);
    return line;
}

std::string HeadsLine() {
    std::string line(kBar);
    for (std::string_view head : {kNumberHead, kInitialsHead}) {
        line += head;
        line += kBar;
    }
    for (const SlotInfo& info : kSlotTable) {
        line += info.head;
        line += kBar;
    }
    return line;
}

std::string PlayerRow(const GameState& state, int player) {
    std::string row(kBar);
    row += static_cast<char>('0' + player);
    row += kBar;
    // Initials are aligned as they are, not trimmed: a space is a valid initial.
    row += PadLeft(state.PlayerInitials[player], " ", 3, Trim::kNone);
    row += kBar;
    for (int s = 1; s <= kSlots; ++s) {
        // Values wider than their column keep only their rightmost digits.
        row += PadLeft(state.Score(s, player), " ", static_cast<int>(SlotInfoOf(s).head.size()));
        row += kBar;
    }
    return row;
}

}  // namespace

void ShowResultsTable(Game& game) {
    Console& con = game.con;
    GameState& state = game.state;
    con.PrintAt(1, 0, kBrightWhite, kTitle);
    const std::string separator = FrameLine("├"_cp437, "┼"_cp437, "┤"_cp437);
    con.PrintAt(3, 0, kBrightWhite, FrameLine("┌"_cp437, "┬"_cp437, "┐"_cp437));
    con.PrintAt(4, 0, kBrightWhite, HeadsLine());
    con.PrintAt(5, 0, kBrightWhite, separator);
    for (int p = 1; p <= state.NumPlayers; ++p) {
        for (int s = 1; s <= kSlots; ++s)
            if (state.Score(s, p) == EmptySlot) state.Score(s, p) = 0;
        con.PrintAt(2 * p + 4, 0, kBrightWhite, PlayerRow(state, p));
        con.PrintAt(2 * p + 5, 0, kBrightWhite,
                    p < state.NumPlayers ? separator : FrameLine("└"_cp437, "┴"_cp437, "┘"_cp437));
    }
    if (game.practice) {
        const int row = 2 * state.NumPlayers + 7;
        con.PrintAt(row, 0, kYellow, "Practice");
        con.PrintAt(row + 1, 0, kBrightWhite,
                    "Decisions were taken back: this game is not entered in the top 100.");
    }
}

}  // namespace quintok
