#include "game/results_table.hpp"

#include <array>
#include <string>

#include "console/cp437.hpp"
#include "console/prompts.hpp"

namespace quintok {

namespace {

constexpr auto kTitle = "Quintok Game Results:";
constexpr auto kTopLine =
    "┌─┬───┬──┬──┬──┬──┬──┬──┬──┬──┬──┬──┬──┬──┬──┬───┬──┬───┬───┬────┐"_cp437;
constexpr auto kHeadsLine =
    "│#│Int│1S│2S│3S│4S│5S│6S│3K│4K│FH│SS│LS│QK│CH│Q B│63│ UT│ LT│ GT │"_cp437;
constexpr auto kSeparatorLine =
    "├─┼───┼──┼──┼──┼──┼──┼──┼──┼──┼──┼──┼──┼──┼──┼───┼──┼───┼───┼────┤"_cp437;
constexpr auto kBottomLine =
    "└─┴───┴──┴──┴──┴──┴──┴──┴──┴──┴──┴──┴──┴──┴──┴───┴──┴───┴───┴────┘"_cp437;
constexpr auto kBar = "│"_cp437;

// Width of each slot's column, slots 1 to 18.
constexpr std::array<int, kSlots + 1> kSlotWidth = {0, 2, 2, 2, 2, 2, 2, 2, 2, 2,
                                                    2, 2, 2, 2, 3, 2, 3, 3, 4};

std::string PlayerRow(const GameState& state, int player) {
    std::string row(kBar);
    row += static_cast<char>('0' + player);
    row += kBar;
    // Initials are aligned as they are, not trimmed: a space is a valid initial.
    row += PadLeft(state.PlayerInitials[player], " ", 3, Trim::kNone);
    row += kBar;
    for (int s = 1; s <= kSlots; ++s) {
        // Values wider than their column keep only their rightmost digits.
        row += PadLeft(state.Score(s, player), " ", kSlotWidth[s]);
        row += kBar;
    }
    return row;
}

}  // namespace

void ShowResultsTable(Game& game) {
    Console& con = game.con;
    GameState& state = game.state;
    con.PrintAt(1, 0, kBrightWhite, kTitle);
    con.PrintAt(3, 0, kBrightWhite, kTopLine);
    con.PrintAt(4, 0, kBrightWhite, kHeadsLine);
    con.PrintAt(5, 0, kBrightWhite, kSeparatorLine);
    for (int p = 1; p <= state.NumPlayers; ++p) {
        for (int s = 1; s <= kSlots; ++s)
            if (state.Score(s, p) == EmptySlot) state.Score(s, p) = 0;
        con.PrintAt(2 * p + 4, 0, kBrightWhite, PlayerRow(state, p));
        con.PrintAt(2 * p + 5, 0, kBrightWhite,
                    p < state.NumPlayers ? kSeparatorLine : kBottomLine);
    }
    if (game.practice) {
        const int row = 2 * state.NumPlayers + 7;
        con.PrintAt(row, 0, kYellow, "Practice");
        con.PrintAt(row + 1, 0, kBrightWhite,
                    "Decisions were taken back: this game is not entered in the top 100.");
    }
}

}  // namespace quintok
