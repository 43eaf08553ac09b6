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

// The label of each card row that holds a slot; the others are frame lines.
constexpr std::string_view kLabels[kRows + 1] = {"",
                                                 "",
                                                 "",
                                                 "",
                                                 "Ones",
                                                 "Twos",
                                                 "Threes",
                                                 "Fours",
                                                 "Fives",
                                                 "Sixes",
                                                 "",
                                                 "63 Bonus",
                                                 "Upper Total",
                                                 "",
                                                 "Three of a Kind",
                                                 "Four of a Kind",
                                                 "Full House",
                                                 "Small Straight",
                                                 "Large Straight",
                                                 "Quintok",
                                                 "Chance",
                                                 "Quintok Bonus",
                                                 "",
                                                 "Lower Total",
                                                 "Total Score"};

std::string SlotLine(std::string_view label) {
    std::string line(kBar.view());
    line += ' ';
    line += label;
    line.resize(1 + 21, ' ');
    line += kCells.view();
    return line;
}

}  // namespace

std::string_view BoxName(int box) {
    static const GameState rows = [] {
        GameState state;
        state.LoadCategoryRows();
        return state;
    }();
    return box >= 1 && box <= slot::kLastBox ? kLabels[rows.CategoryRow[box]] : std::string_view();
}

std::string CardValue(int value) {
    return value == EmptySlot ? std::string(4, ' ') : PadLeft(value, " ", 4);
}

void DrawScoreCard(Console& con) {
    con.SetColour(kBlack, kLightGrey);
    for (int row = 1; row <= kRows; ++row) {
        switch (row) {
            case 1:
                con.PrintAt(row, 37, kBlack, kTop);
                break;
            case 2:
                con.PrintAt(row, 37, kBlack, kHead);
                break;
            case 3:
            case 10:
            case 13:
            case 22:
                con.PrintAt(row, 37, kBlack, kSeparator);
                break;
            case 25:
                con.PrintAt(row, 37, kBlack, kBottom);
                break;
            default:
                con.PrintAt(row, 37, kBlack, SlotLine(kLabels[row]));
                break;
        }
    }
    con.SetColour(kYellow, kBlue, kBlue);
}

void RedrawPlayerColumn(Game& game) {
    const GameState& state = game.state;
    const int p = state.CurrentPlayer;
    game.con.SetColour(kBlack, kLightGrey);
    for (int s = 1; s <= kSlots; ++s) {
        const int row = state.CategoryRow[s];
        game.con.PrintAt(row, ValueCellColumn(p), kBlack, "    ");
        if (state.Score(s, p) != EmptySlot)
            game.con.PrintAt(row, ValueCellColumn(p), kBlack, CardValue(state.Score(s, p)));
    }
    game.con.SetColour(kYellow, kBlue);
}

}  // namespace quintok
