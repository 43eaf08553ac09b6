/*
 * Draws the empty score card and writes the current player's values into it. The rows come from
 * kSlotTable: a row between head and bottom that belongs to no slot becomes a separator.
 * DrawScoreCard paints frame and labels without values, so RedrawPlayerColumn has to come after
 * it.
 */
#include "scoring/score_card.hpp"

#include "console/cp437.hpp"
#include "console/prompts.hpp"

namespace quintok {

namespace {

constexpr auto kTop = "┌─────────────────────┬────┬────┬────┬────┐"_cp437;
constexpr auto kHead = "│ Quintok Score Card  │    │    │    │    │"_cp437;
constexpr auto kSeparator = "├─────────────────────┼────┼────┼────┼────┤"_cp437;
constexpr auto kBottom = "└─────────────────────┴────┴────┴────┴────┘"_cp437;
constexpr auto kBar = "│"_cp437;
constexpr auto kCells = "│    │    │    │    │"_cp437;

std::string SlotLine(std::string_view label) {
    std::string line(kBar.view());
    line += ' ';
    line += label;
    // The bar is one byte in code page 437, so the label field is exactly 21 columns wide and the
    // cells line up with the frame.
    line.resize(1 + 21, ' ');
    line += kCells.view();
    return line;
}

// The card's line of a row: the head, a slot's label, or a separator between the
// groups of slots.
std::string CardLine(int row) {
    if (row == 1) return kTop.str();
    if (row == 2) return kHead.str();
    if (row == kRows) return kBottom.str();
    for (const SlotInfo& info : kSlotTable)
        if (info.row == row) return SlotLine(info.label);
    return kSeparator.str();
}

}  // namespace

std::string_view BoxName(int box) {
    // Any number outside the 13 boxes gives an empty name, bonuses and totals included.
    return box >= 1 && box <= slot::kLastBox ? SlotInfoOf(box).label : std::string_view();
}

std::string CardValue(int value) {
    return value == EmptySlot ? std::string(4, ' ') : PadLeft(value, " ", 4);
}

void DrawScoreCard(Console& con) {
    con.SetColour(kBlack, kLightGrey);
    for (int row = 1; row <= kRows; ++row) con.PrintAt(row, 37, kBlack, CardLine(row));
    con.SetColour(kYellow, kBlue, kBlue);
}

void RedrawPlayerColumn(Game& game) {
    const GameState& state = game.state;
    const int p = state.CurrentPlayer;
    game.con.SetColour(kBlack, kLightGrey);
    for (int s = 1; s <= kSlots; ++s) {
        const int row = state.CategoryRow[s];
        // Blanks go first, so that a slot still empty in the table also loses a preview or
        // suggestion drawn there.
        game.con.PrintAt(row, ValueCellColumn(p), kBlack, "    ");
        if (state.Score(s, p) != EmptySlot)
            game.con.PrintAt(row, ValueCellColumn(p), kBlack, CardValue(state.Score(s, p)));
    }
    game.con.SetColour(kYellow, kBlue);
}

}  // namespace quintok
