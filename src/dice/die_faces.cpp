/*
 * Draws a die as three rows of pips and marks its screen cells with the die they belong to.
 * DrawDie and DrawToggledDie differ only in body colour and mark; both go through DrawFace, which
 * takes its text from PipRow. A face outside 1 to 6 has no pip text, so its cells are not marked.
 */
#include "dice/die_faces.hpp"

#include "console/cp437.hpp"

namespace quintok {

namespace {

constexpr auto kNone = "     "_cp437;
constexpr auto kMiddle = "  ■  "_cp437;
constexpr auto kRight = "    ■"_cp437;
constexpr auto kLeft = "■    "_cp437;
constexpr auto kBoth = "■   ■"_cp437;
constexpr auto kThree = "■ ■ ■"_cp437;

// A die's place is four rows (the row above it and its three) from its label's
// column to its right edge: a click anywhere there means that die.
constexpr int kPlaceFirstColumn = 3;
// Columns 3 to 10, ending where the body (6 to 10) ends.
constexpr int kPlaceWidth = 8;
constexpr int kBodyColumn = 6;
constexpr int kBodyWidth = 5;

void DrawFace(Console& con, int die, int face, Colour body_colour, Mark mark) {
    con.SetColour(kBrightWhite, body_colour);
    // Die 2 gives top 5: its place covers rows 5 to 8 and its pips rows 6 to 8.
    const int top = 4 * (die - 1) + 1;
    for (int r = 1; r <= 3; ++r) con.PrintAt(top + r, kBodyColumn, kBrightWhite, PipRow(face, r));
    con.SetColour(kBrightWhite, kBlue);
    if (PipRow(face, 1).empty()) return;  // no face, no die
    for (int row = top; row <= top + 3; ++row)
        con.Publish(row, kPlaceFirstColumn, kPlaceWidth, CellMeaning::ForDie(die));
    // Published after the whole place, so the body's cells end up with the mark as well as the
    // die.
    for (int r = 1; r <= 3; ++r)
        con.Publish(top + r, kBodyColumn, kBodyWidth, CellMeaning::ForDie(die, mark));
}

}  // namespace

std::string_view PipRow(int face, int row) {
    static constexpr std::string_view kFaces[7][3] = {
        {},
        {kNone, kMiddle, kNone},
        {kRight, kNone, kLeft},
        {kRight, kMiddle, kLeft},
        {kBoth, kNone, kBoth},
        {kBoth, kMiddle, kBoth},
        {kThree, kNone, kThree},
    };
    if (face < 1 || face > 6 || row < 1 || row > 3) return {};
    return kFaces[face][row - 1];
}

void DrawDie(Console& con, int die, int face) {
    DrawFace(con, die, face, kRed, Mark::kHeldDie);
}
void DrawToggledDie(Console& con, int die, int face) {
    DrawFace(con, die, face, kBlack, Mark::kToggledDie);
}

void PublishDieLabel(Console& con, int die, int row, int column) {
    con.Publish(row, column, 1, CellMeaning::ForDie(die));
}

}  // namespace quintok
